#include "Screen.h"

#include "PlayError.h"
#include "display/DisplayStage.h"
#include "game/core/Config.h"
#include "host/overlay/Overlay.h"
#include "host/overlay/TextField.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/control/GroupUIControl.h"
#include "ui/control/NestedView.h"
#include "ui/displaylist/FlashFramework.h"
#include "ui/displaylist/FlashGroup.h"
#include "ui/displaylist/FlashStage.h"
#include "ui/list/ListControl.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace duzeva::play {

namespace {

constexpr std::size_t MAX_LISTED = 12;

// The engine's elements and the display list's objects, seen alike.

const zentile::GUIElement* asElement(const Object* drawn) {
    return dynamic_cast<const zentile::GUIElement*>(drawn);
}

const display::DisplayNode* asNode(const Object* drawn) {
    return dynamic_cast<const display::DisplayNode*>(drawn);
}

Ref<Object> parentOf(const Object* drawn) {
    if (const auto* element = asElement(drawn)) {
        return element->parent();
    }
    if (const auto* node = asNode(drawn)) {
        return node->parent();
    }
    return nullptr;
}

/// What the element or the display object draws for: a control, or anything else.
Ref<Object> ownerOfDrawn(const Object* drawn) {
    if (const auto* element = asElement(drawn)) {
        return element->owner.lock();
    }
    if (const auto* node = asNode(drawn)) {
        return node->owner.lock();
    }
    return nullptr;
}

ui::UIControl* controlOf(const Object* drawn) {
    return dynamic_cast<ui::UIControl*>(ownerOfDrawn(drawn).get());
}

bool isVisible(const Object* drawn) {
    if (const auto* element = asElement(drawn)) {
        return element->visible();
    }
    const auto* node = asNode(drawn);
    return node && node->visible && !node->isMask();
}

/// The display list's group whose display group this is, for itself or for the composite control that it draws.
const ui::FlashGroup* groupDrawnBy(const Object* drawn) {
    const ui::UIControl* control = controlOf(drawn);
    const auto* group = dynamic_cast<const ui::FlashGroup*>(control);
    if (const auto* composite = dynamic_cast<const ui::GroupUIControl*>(control)) {
        group = dynamic_cast<const ui::FlashGroup*>(composite->container().get());
    }
    return group && group->displayRoot().get() == drawn ? group : nullptr;
}

/// From back to front.
std::vector<Ref<Object>> childrenOf(const Object* drawn) {
    std::vector<Ref<Object>> children;
    if (const auto* element = asElement(drawn)) {
        for (const auto& child : element->children()) {
            children.emplace_back(child);
        }
    } else if (const auto* group = dynamic_cast<const display::DisplayGroup*>(drawn)) {
        // A group's skin is an image of its own, drawn below its children: part of the group, as in the engine.
        const ui::FlashGroup* owner = groupDrawnBy(drawn);
        const std::size_t first = owner ? owner->internalOffset() : 0;
        for (std::size_t i = first; i < group->children().size(); ++i) {
            children.emplace_back(group->children()[i]);
        }
    }
    return children;
}

bool isInside(const Object* drawn, const Object* ancestor) {
    for (Ref<Object> at(const_cast<Object*>(drawn)); at; at = parentOf(at)) {
        if (at.get() == ancestor) {
            return true;
        }
    }
    return false;
}

/// From back to front, as they are drawn.
void collectGuis(zentile::GNode* node, std::vector<Ref<zentile::GUIElement>>& roots) {
    if (!node->isActive() || !node->visible()) {
        return;
    }
    if (const auto gui = as<zentile::GUI>(node->getComponent(classOf<zentile::GUI>()))) {
        roots.emplace_back(gui->root);
    }
    for (int i = 0; i < node->childCount(); ++i) {
        collectGuis(node->getChildAt(i), roots);
    }
}

bool contains(const zentile::GUIElement& element, double x, double y, bool withPadding) {
    const double padLeft = withPadding ? element.mousePaddingLeft() : 0;
    const double padRight = withPadding ? element.mousePaddingRight() : 0;
    const double padTop = withPadding ? element.mousePaddingTop() : 0;
    const double padBottom = withPadding ? element.mousePaddingBottom() : 0;
    return x > element.z2d_worldLeft - padLeft && x < element.z2d_worldRight + padRight &&
           y > element.z2d_worldTop - padTop && y < element.z2d_worldBottom + padBottom;
}

/// The element that takes a press at a point of its GUI, as the engine decides it: the front child first, then the
/// element itself if it has a skin and takes the mouse.
zentile::GUIElement* engineTakerAt(zentile::GUIElement* element, double x, double y) {
    if (!element->visible()) {
        return nullptr;
    }
    if (element->mouseChildren && !(element->useMask && !contains(*element, x, y, false))) {
        const auto& children = element->children();
        for (std::size_t i = children.size(); i-- > 0;) {
            if (zentile::GUIElement* taker = engineTakerAt(children[i], x, y)) {
                return taker;
            }
        }
    }
    if (element->mouseEnabled && element->skin() && contains(*element, x, y, true)) {
        return element;
    }
    return nullptr;
}

double scaleOf(const zentile::GUIElement* root) {
    // Every control of one GUI belongs to the same framework, so the first one tells the scale.
    std::vector<const Object*> open{root};
    while (!open.empty()) {
        const Object* drawn = open.back();
        open.pop_back();
        if (const ui::UIControl* control = controlOf(drawn)) {
            return control->framework()->deviceScale();
        }
        for (const auto& child : childrenOf(drawn)) {
            open.push_back(child.get());
        }
    }
    return 1;
}

/// In window pixels: the engine lays its elements out in world units of the GUI, at the device scale.
struct Rectangle {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

Rectangle engineRectangle(const zentile::GUIElement& element, double scale) {
    return {element.z2d_worldLeft * scale, element.z2d_worldTop * scale,
            (element.z2d_worldRight - element.z2d_worldLeft) * scale,
            (element.z2d_worldBottom - element.z2d_worldTop) * scale};
}

/// A display object is in stage pixels, which are the window's, from its own space; a control's size is in the space
/// of the object that draws it. A group is as large as the engine makes its element: its size while it has a skin
/// or clips its content, and otherwise none, as what it shows is its children's.
Rectangle displayRectangle(const display::DisplayNode& node, const ui::UIControl& control) {
    if (const ui::FlashGroup* group = groupDrawnBy(&node); group && !group->skin() && !group->clipContent()) {
        return {};
    }
    const double width = control.width();
    const double height = control.height();
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = std::numeric_limits<double>::lowest();
    double bottom = right;
    for (const display::Point corner : {display::Point{0, 0}, {width, 0}, {0, height}, {width, height}}) {
        const display::Point global = node.localToGlobal(corner);
        left = std::min(left, global.x);
        top = std::min(top, global.y);
        right = std::max(right, global.x);
        bottom = std::max(bottom, global.y);
    }
    return {left, top, right - left, bottom - top};
}

struct Walk {
    std::vector<ShownControl>& shown;
    /// The paths of the text-entry controls whose host fields do not stand over them.
    std::vector<std::string>& unplacedFields;
    /// Of the engine's GUI that is walked; the display list's controls bring their own.
    double scale = 1;
    /// The row that each shown row view of a list stands for, by what draws the view.
    std::map<const Object*, int> rows;

    void visit(Object* drawn, const std::string& path, bool enabled) {
        // Each object is told apart once here: the walk takes every object on screen after each line of a script.
        const zentile::GUIElement* element = asElement(drawn);
        const display::DisplayNode* node = element ? nullptr : asNode(drawn);
        const Ref<Object> owner = element ? element->owner.lock() : node ? node->owner.lock() : nullptr;
        ui::UIControl* control = dynamic_cast<ui::UIControl*>(owner.get());
        // What a control draws beside its own native part, such as an image's bitmap, belongs to it.
        const bool drawsControl = control && control->nativePart().get() == drawn;
        const bool visible = element ? element->visible() : node && node->visible && !node->isMask();
        if (!visible) {
            if (drawsControl) {
                visitField(drawn, *control, path, enabled);
            }
            return;
        }
        std::string named;
        const std::string* own = &path;
        if (const auto row = rows.find(drawn); row != rows.end()) {
            named = path + "[" + std::to_string(row->second) + "]";
            own = &named;
        } else if (drawsControl && !control->id().empty()) {
            named = path.empty() ? control->id() : path + "/" + control->id();
            own = &named;
        }
        if (drawsControl) {
            enabled = enabled && control->enabled();
            noteRows(control);
            const Rectangle box = element ? engineRectangle(*element, scale) : displayRectangle(*node, *control);
            // A text field floats above the game at its control's place, which may have no height of its own.
            const bool isField = as<ui::TextInput>(control) != nullptr;
            if (box.width > 0 && (box.height > 0 || isField)) {
                shown.push_back({.path = *own,
                                 .named = own != &path,
                                 .control = control,
                                 .drawn = drawn,
                                 .left = box.left,
                                 .top = box.top,
                                 .width = box.width,
                                 .height = box.height,
                                 .enabled = enabled});
            }
        }
        if (element) {
            // By index, as the walk only reads: what it reaches stays alive to the end of the frame.
            const auto& children = element->children();
            for (std::size_t i = 0; i < children.size(); ++i) {
                visit(children[i], *own, enabled);
            }
            return;
        }
        visitChildren(drawn, *own, enabled);
    }

    Rectangle rectangleOf(const Object* drawn, const ui::UIControl& control) const {
        if (const auto* element = asElement(drawn)) {
            return engineRectangle(*element, scale);
        }
        return displayRectangle(*asNode(drawn), control);
    }

    /// A text-entry control that a field of the host covers is hidden, and shows as that field. The field stands at
    /// its control's left edge and over its top; another form's field may cover that corner too, but not from there.
    void visitField(Object* drawn, ui::UIControl& control, const std::string& path, bool enabled) {
        host::Overlay* overlay = host::findService<host::Overlay>();
        if (control.id().empty() || !as<ui::TextInput>(&control) || !overlay) {
            return;
        }
        const std::string own = path.empty() ? control.id() : path + "/" + control.id();
        const Rectangle box = rectangleOf(drawn, control);
        const host::Vector2 corner{static_cast<float>(box.left), static_cast<float>(box.top)};
        for (const auto& field : overlay->textFields()) {
            const host::Rect& bounds = field->bounds();
            if (field->isVisible() && bounds.contains({corner.x + 1, corner.y + 1}) &&
                std::abs(bounds.x - corner.x) <= 1) {
                shown.push_back({.path = own,
                                 .control = &control,
                                 .drawn = drawn,
                                 .left = bounds.x,
                                 .top = bounds.y,
                                 .width = bounds.width,
                                 .height = bounds.height,
                                 .enabled = enabled && field->isEnabled(),
                                 .field = field});
                return;
            }
        }
        unplacedFields.push_back(own);
    }

    void visitChildren(const Object* drawn, const std::string& path, bool enabled) {
        for (const auto& child : childrenOf(drawn)) {
            visit(child, path, enabled);
        }
    }

    void noteRows(ui::UIControl* control) {
        const auto list = as<ui::ListControl>(control);
        if (!list) {
            return;
        }
        for (const auto& renderer : list->getRendererPool()) {
            if (renderer->view() && renderer->index() >= 0) {
                rows[renderer->view()->nativePart().get()] = renderer->index();
            }
        }
    }
};

bool pathMatches(const std::string& full, const std::string& wanted) {
    return full == wanted ||
           (full.ends_with(wanted) && full.size() > wanted.size() && full[full.size() - wanted.size() - 1] == '/');
}

} // namespace

std::string ShownControl::kind() const {
    std::string name = control->getClass().name();
    if (const auto dot = name.find_last_of(".:"); dot != std::string::npos) {
        name = name.substr(dot + 1);
    }
    // Each backend's own controls go by the kind that they are, so that a script's report reads alike on both.
    for (const std::string_view backend : {"Zentile", "Flash"}) {
        if (name.size() > backend.size() && name.starts_with(backend) &&
            std::isupper(static_cast<unsigned char>(name[backend.size()]))) {
            return name.substr(backend.size());
        }
    }
    return name;
}

std::string ShownControl::listedPath() const {
    if (named) {
        return path;
    }
    return path.empty() ? "-" : path + "/-";
}

std::string ShownControl::describe() const {
    constexpr std::size_t SHORT_TEXT = 40;
    if (named) {
        return "\"" + path + "\"";
    }
    std::string shown = text();
    if (const std::u32string points = text::codePoints(shown); points.size() > SHORT_TEXT) {
        shown = text::fromCodePoints(std::u32string_view(points).substr(0, SHORT_TEXT)) + "...";
    }
    return fmt::format("{} \"{}\"{}", kind(), shown, path.empty() ? "" : " in \"" + path + "\"");
}

std::string ShownControl::text() const {
    // A password is shown as the screen shows it.
    const auto masked = [](const std::string& secret) { return std::string(text::codePointCount(secret), '*'); };
    if (field) {
        return field->isPassword() ? masked(field->text()) : field->text();
    }
    if (const auto input = as<ui::TextInput>(control); input && input->displayAsPassword()) {
        return masked(input->text());
    }
    if (const auto own = as<ui::IHaveText>(control)) {
        return own->text();
    }
    std::vector<std::string> texts;
    std::vector<const Object*> open{drawn.get()};
    while (!open.empty()) {
        const Object* at = open.back();
        open.pop_back();
        if (!isVisible(at)) {
            continue;
        }
        if (const auto label = as<ui::IHaveText>(ownerOfDrawn(at)); label && !label->text().empty()) {
            texts.push_back(label->text());
            continue;
        }
        const std::vector<Ref<Object>> children = childrenOf(at);
        for (std::size_t i = children.size(); i-- > 0;) {
            open.push_back(children[i].get());
        }
    }
    return text::join(texts, " ");
}

Screen::Screen() {
    const auto engine = zentile::Zentile2D::getInstance();
    if (engine && engine->root()) {
        collectGuis(engine->root(), _roots);
    }
    for (const auto& root : _roots) {
        Walk{.shown = _controls, .unplacedFields = _unplacedFields, .scale = scaleOf(root)}.visitChildren(root, "",
                                                                                                          true);
    }
    // The display stage draws above the engine, each interface's root group directly on its root.
    if (engine && game::Config::UI_BACKEND == game::Config::UI_BACKEND_DISPLAY_LIST) {
        _stage = ui::flashStage();
        for (const auto& root : _stage->root()->children()) {
            if (root->visible) {
                Walk{.shown = _controls, .unplacedFields = _unplacedFields}.visitChildren(root, "", true);
            }
        }
    }
}

bool Screen::shows(const std::string& path) const {
    return std::ranges::any_of(_controls,
                               [&](const ShownControl& shown) { return shown.named && pathMatches(shown.path, path); });
}

const ShownControl& Screen::find(const std::string& path) const {
    if (const auto at = path.rfind('@'); at != std::string::npos) {
        const std::string wanted = path.substr(0, at);
        const std::optional<std::int64_t> index = parseInt(path.substr(at + 1));
        if (wanted.empty() || !index || *index < 0) {
            throw PlayError(fmt::format("\"{}\" is no path and index", path));
        }
        std::vector<const ShownControl*> found;
        for (const auto& shown : _controls) {
            if (pathMatches(shown.listedPath(), wanted)) {
                found.push_back(&shown);
            }
        }
        if (static_cast<std::size_t>(*index) >= found.size()) {
            throw PlayError(
                fmt::format("\"{}\" names {} shown controls, so none is number {}", wanted, found.size(), *index));
        }
        return *found[static_cast<std::size_t>(*index)];
    }
    std::vector<const ShownControl*> found;
    for (const auto& shown : _controls) {
        if (shown.named && pathMatches(shown.path, path)) {
            found.push_back(&shown);
        }
    }
    if (found.size() == 1) {
        return *found.front();
    }
    if (found.empty()) {
        throw PlayError(fmt::format("no control \"{}\" is shown", path));
    }
    // A dialog's button may share its id with the buttons of the rows behind it: the whole path names it alone.
    const auto whole = [&](const ShownControl* shown) { return shown->path == path; };
    if (std::ranges::count_if(found, whole) == 1) {
        return **std::ranges::find_if(found, whole);
    }
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < found.size() && i < MAX_LISTED; ++i) {
        paths.push_back(found[i]->path);
    }
    throw PlayError(fmt::format("\"{}\" names {} shown controls: {}", path, found.size(), text::join(paths, ", ")));
}

bool Screen::awaitsField(const std::string& path) const {
    return std::ranges::any_of(_unplacedFields, [&path](const std::string& field) { return pathMatches(field, path); });
}

void Screen::checkTappable(const ShownControl& shown) const {
    if (shown.field) {
        if (!shown.enabled) {
            throw PlayError(fmt::format("\"{}\" is disabled", shown.path));
        }
        return;
    }
    const Ref<Object> taker = takerAt(shown.centerX(), shown.centerY());
    if (taker && !isInside(taker, shown.drawn)) {
        const ShownControl* cover = ownerOf(taker);
        throw PlayError(fmt::format("\"{}\" is covered by {}", shown.path,
                                    cover ? cover->describe() : "an element that no control draws"));
    }
    if (!shown.enabled) {
        throw PlayError(fmt::format("\"{}\" is disabled", shown.path));
    }
    if (!taker) {
        throw PlayError(fmt::format("\"{}\" does not take taps", shown.path));
    }
}

Ref<Object> Screen::takerAt(double x, double y) const {
    // The display stage is offered the pointer before the engine.
    if (_stage) {
        if (Ref<display::DisplayNode> target = _stage->targetAt({x, y})) {
            return target;
        }
    }
    for (std::size_t i = _roots.size(); i-- > 0;) {
        const double scale = scaleOf(_roots[i]);
        if (zentile::GUIElement* taker = engineTakerAt(_roots[i], x / scale, y / scale)) {
            return Ref<Object>(taker);
        }
    }
    return nullptr;
}

const ShownControl* Screen::ownerOf(const Object* drawn) const {
    const ShownControl* nearest = nullptr;
    for (const auto& shown : _controls) {
        if (isInside(drawn, shown.drawn) && (!nearest || isInside(shown.drawn, nearest->drawn))) {
            nearest = &shown;
        }
    }
    return nearest;
}

std::string Screen::dump() const {
    std::string lines;
    for (const auto& shown : _controls) {
        lines +=
            fmt::format("{} {} {:.0f},{:.0f} {:.0f}x{:.0f} \"{}\"{}\n", shown.listedPath(), shown.kind(), shown.left,
                        shown.top, shown.width, shown.height, shown.text(), shown.enabled ? "" : " disabled");
    }
    return lines;
}

namespace {

/// Whether the text holds a text key that was not found, "[%KEY%]", whose key holds neither "%" nor "]". Looked for in
/// every text after each line of a script, so by hand rather than by a regular expression.
bool holdsMissingKey(std::string_view text) {
    for (std::size_t open = text.find("[%"); open != std::string_view::npos; open = text.find("[%", open + 1)) {
        const std::size_t end = text.find_first_of("%]", open + 2);
        if (end != std::string_view::npos && text[end] == '%' && end + 1 < text.size() && text[end + 1] == ']') {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<std::string> Screen::missingTexts() const {
    std::vector<std::string> missing;
    for (const auto& shown : _controls) {
        if (const auto label = as<ui::IHaveText>(shown.control)) {
            if (std::string text = label->text(); holdsMissingKey(text)) {
                missing.push_back(std::move(text));
            }
        }
    }
    return missing;
}

} // namespace duzeva::play
