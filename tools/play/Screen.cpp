#include "Screen.h"

#include "PlayError.h"
#include "host/overlay/Overlay.h"
#include "host/overlay/TextField.h"
#include "runtime/Text.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/control/NestedView.h"
#include "ui/list/ListControl.h"
#include "ui/zentile/ZentileUIControl.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <regex>

namespace duzeva::play {

namespace {

constexpr std::size_t MAX_LISTED = 12;

ui::UIControl* controlOf(const zentile::GUIElement* element) {
    return dynamic_cast<ui::UIControl*>(element->owner.lock().get());
}

/// From back to front, as they are drawn.
void collectGuis(zentile::GNode* node, std::vector<Ref<zentile::GUIElement>>& roots) {
    if (!node->isActive() || !node->visible) {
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
    const double padLeft = withPadding ? element.mousePaddingLeft : 0;
    const double padRight = withPadding ? element.mousePaddingRight : 0;
    const double padTop = withPadding ? element.mousePaddingTop : 0;
    const double padBottom = withPadding ? element.mousePaddingBottom : 0;
    return x > element.z2d_worldLeft - padLeft && x < element.z2d_worldRight + padRight &&
           y > element.z2d_worldTop - padTop && y < element.z2d_worldBottom + padBottom;
}

/// The element that takes a press at a point of its GUI, as the engine decides it: the front child first, then the
/// element itself if it has a skin and takes the mouse.
zentile::GUIElement* takerAt(zentile::GUIElement* element, double x, double y) {
    if (!element->visible()) {
        return nullptr;
    }
    if (element->mouseChildren && !(element->useMask && !contains(*element, x, y, false))) {
        const auto& children = element->children();
        for (std::size_t i = children.size(); i-- > 0;) {
            if (zentile::GUIElement* taker = takerAt(children[i], x, y)) {
                return taker;
            }
        }
    }
    if (element->mouseEnabled && element->skin() && contains(*element, x, y, true)) {
        return element;
    }
    return nullptr;
}

bool isInside(const zentile::GUIElement* element, const zentile::GUIElement* ancestor) {
    for (auto at = Ref<zentile::GUIElement>(const_cast<zentile::GUIElement*>(element)); at; at = at->parent()) {
        if (at.get() == ancestor) {
            return true;
        }
    }
    return false;
}

double scaleOf(const zentile::GUIElement* root) {
    // Every control of one GUI belongs to the same framework, so the first one tells the scale.
    std::vector<const zentile::GUIElement*> open{root};
    while (!open.empty()) {
        const zentile::GUIElement* element = open.back();
        open.pop_back();
        if (const ui::UIControl* control = controlOf(element)) {
            return control->framework()->deviceScale();
        }
        for (const auto& child : element->children()) {
            open.push_back(child);
        }
    }
    return 1;
}

struct Walk {
    std::vector<ShownControl>& shown;
    double scale;
    /// The row that each shown row view of a list stands for.
    std::map<const zentile::GUIElement*, int> rows;

    void visit(zentile::GUIElement* element, const std::string& path, bool enabled) {
        if (!element->visible()) {
            visitField(element, path, enabled);
            return;
        }
        std::string own = path;
        bool named = true;
        ui::UIControl* control = controlOf(element);
        if (const auto row = rows.find(element); row != rows.end()) {
            own = path + "[" + std::to_string(row->second) + "]";
        } else if (control && !control->id().empty()) {
            own = path.empty() ? control->id() : path + "/" + control->id();
        } else {
            named = false;
        }
        if (control) {
            enabled = enabled && control->enabled();
            noteRows(control);
            // A text field floats above the game at its control's place, which may have no height of its own.
            const bool isField = as<ui::TextInput>(control) != nullptr;
            if (element->z2d_worldRight > element->z2d_worldLeft &&
                (element->z2d_worldBottom > element->z2d_worldTop || isField)) {
                shown.push_back({.path = own,
                                 .named = named,
                                 .control = control,
                                 .element = element,
                                 .left = element->z2d_worldLeft * scale,
                                 .top = element->z2d_worldTop * scale,
                                 .width = (element->z2d_worldRight - element->z2d_worldLeft) * scale,
                                 .height = (element->z2d_worldBottom - element->z2d_worldTop) * scale,
                                 .enabled = enabled});
            }
        }
        visitChildren(element, own, enabled);
    }

    /// A text-entry control that a field of the host covers is hidden, and shows as that field.
    void visitField(zentile::GUIElement* element, const std::string& path, bool enabled) {
        ui::UIControl* control = controlOf(element);
        host::Overlay* overlay = host::findService<host::Overlay>();
        if (!control || control->id().empty() || !as<ui::TextInput>(control) || !overlay) {
            return;
        }
        const host::Vector2 corner{static_cast<float>(element->z2d_worldLeft * scale),
                                   static_cast<float>(element->z2d_worldTop * scale)};
        for (const auto& field : overlay->textFields()) {
            const host::Rect& box = field->bounds();
            if (field->isVisible() && box.contains({corner.x + 1, corner.y + 1})) {
                shown.push_back({.path = path.empty() ? control->id() : path + "/" + control->id(),
                                 .control = control,
                                 .element = element,
                                 .left = box.x,
                                 .top = box.y,
                                 .width = box.width,
                                 .height = box.height,
                                 .enabled = enabled && field->isEnabled(),
                                 .field = field});
                return;
            }
        }
    }

    void visitChildren(zentile::GUIElement* element, const std::string& path, bool enabled) {
        for (const auto& child : element->children()) {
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
                rows[ui::elementOf(renderer->view()).get()] = renderer->index();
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
    const auto dot = name.find_last_of(".:");
    return dot == std::string::npos ? name : name.substr(dot + 1);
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
    std::vector<const zentile::GUIElement*> open{element.get()};
    while (!open.empty()) {
        const zentile::GUIElement* at = open.back();
        open.pop_back();
        if (!at->visible()) {
            continue;
        }
        if (const auto label = as<ui::IHaveText>(at->owner.lock()); label && !label->text().empty()) {
            texts.push_back(label->text());
            continue;
        }
        const auto& children = at->children();
        for (std::size_t i = children.size(); i-- > 0;) {
            open.push_back(children[i]);
        }
    }
    return text::join(texts, " ");
}

Screen::Screen() {
    if (const auto engine = zentile::Zentile2D::getInstance(); engine && engine->root()) {
        collectGuis(engine->root(), _roots);
    }
    for (const auto& root : _roots) {
        Walk{_controls, scaleOf(root)}.visitChildren(root, "", true);
    }
}

const ShownControl& Screen::find(const std::string& path) const {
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

void Screen::checkTappable(const ShownControl& shown) const {
    if (shown.field) {
        if (!shown.enabled) {
            throw PlayError(fmt::format("\"{}\" is disabled", shown.path));
        }
        return;
    }
    const Ref<zentile::GUIElement> taker = elementAt(shown.centerX(), shown.centerY());
    if (taker && !isInside(taker, shown.element)) {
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

Ref<zentile::GUIElement> Screen::elementAt(double x, double y) const {
    for (std::size_t i = _roots.size(); i-- > 0;) {
        const double scale = scaleOf(_roots[i]);
        if (zentile::GUIElement* taker = takerAt(_roots[i], x / scale, y / scale)) {
            return taker;
        }
    }
    return nullptr;
}

const ShownControl* Screen::ownerOf(const zentile::GUIElement* element) const {
    const ShownControl* nearest = nullptr;
    for (const auto& shown : _controls) {
        if (isInside(element, shown.element) && (!nearest || isInside(shown.element, nearest->element))) {
            nearest = &shown;
        }
    }
    return nearest;
}

std::string Screen::dump() const {
    std::string lines;
    for (const auto& shown : _controls) {
        const std::string path = shown.named ? shown.path : shown.path.empty() ? "-" : shown.path + "/-";
        lines += fmt::format("{} {} {:.0f},{:.0f} {:.0f}x{:.0f} \"{}\"{}\n", path, shown.kind(), shown.left, shown.top,
                             shown.width, shown.height, shown.text(), shown.enabled ? "" : " disabled");
    }
    return lines;
}

std::vector<std::string> Screen::missingTexts() const {
    static const std::regex KEY(R"(\[%[^%\]]*%\])");
    std::vector<std::string> missing;
    for (const auto& shown : _controls) {
        if (const auto label = as<ui::IHaveText>(shown.control)) {
            if (const std::string text = label->text(); std::regex_search(text, KEY)) {
                missing.push_back(text);
            }
        }
    }
    return missing;
}

} // namespace duzeva::play
