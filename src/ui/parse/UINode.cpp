/*
 * Files attributes, merges styles into nodes and copies trees. Two tables pair the names of
 * special attributes with member pointers, and both `addAttribute` and `clone` run over them, so a
 * new entry is handled by both. Merging only fills gaps, and it clones the style children it adds,
 * so that later changes to a node leave the style as it was.
 */
#include "ui/parse/UINode.h"

#include "runtime/Number.h"

#include <algorithm>

namespace duzeva::ui {

namespace {

struct TextAttribute {
    std::string_view name;
    std::optional<std::string> UINode::* field;
};

constexpr TextAttribute TEXT_ATTRIBUTES[] = {
    {"id", &UINode::id},
    {"style", &UINode::style},
    {"class", &UINode::clsName},
    {"recursiveOnChildren", &UINode::recursiveOnChildren},
};

constexpr UINode::AnimationAttribute ANIMATION_ATTRIBUTES[] = {
    {"animationStart", &UINode::animationStart}, {"animationDown", &UINode::animationDown},
    {"animationUp", &UINode::animationUp},       {"animationOver", &UINode::animationOver},
    {"animationOut", &UINode::animationOut},
};

// Null for a plain attribute, and also for "animateParent", whose field is an int and does not fit
// the tables.
std::optional<std::string> UINode::* specialField(std::string_view attributeName) {
    for (const auto& [name, field] : TEXT_ATTRIBUTES) {
        if (name == attributeName) {
            return field;
        }
    }
    for (const auto& [name, field] : ANIMATION_ATTRIBUTES) {
        if (name == attributeName) {
            return field;
        }
    }
    return nullptr;
}

} // namespace

std::span<const UINode::AnimationAttribute> UINode::animationAttributes() {
    return ANIMATION_ATTRIBUTES;
}

void UINode::addAttribute(std::string_view attributeName, std::string_view value) {
    if (const auto field = specialField(attributeName)) {
        this->*field = value;
    } else if (attributeName == "animateParent") {
        animateParent = toInt(static_cast<double>(parseLeadingInt(value).value_or(0)));
    } else {
        attributes.push_back({std::string(attributeName), std::string(value)});
    }
}

// The node's own values win: with width=10 here and width=20, height=5 offered, the result is
// width=10, height=5. Text and special fields of the style node are not merged; they arrive only
// within a cloned child.
void UINode::apply(const UINode& styleNode) {
    for (const Attribute& offered : styleNode.attributes) {
        if (std::ranges::find(attributes, offered.name, &Attribute::name) == attributes.end()) {
            attributes.push_back(offered);
        }
    }
    for (const auto& offered : styleNode.children) {
        // The search sees children added by this loop, so a second style child of the same name
        // merges into the clone of the first.
        if (const Ref child = findChild(offered->name)) {
            child->apply(*offered);
        } else {
            children.push_back(offered->clone());
        }
    }
}

Ref<UINode> UINode::findChild(std::string_view childName) const {
    const auto found = std::ranges::find_if(children, [&](const auto& child) { return child->name == childName; });
    return found == children.end() ? nullptr : *found;
}

// A deep copy. A field outside the two tables has to be copied here by name, as `animateParent`
// is.
Ref<UINode> UINode::clone() const {
    const Ref copy = make<UINode>(name);
    copy->text = text;
    for (const TextAttribute& attribute : TEXT_ATTRIBUTES) {
        (*copy).*attribute.field = this->*attribute.field;
    }
    for (const AnimationAttribute& attribute : ANIMATION_ATTRIBUTES) {
        (*copy).*attribute.field = this->*attribute.field;
    }
    copy->animateParent = animateParent;
    copy->attributes = attributes;
    for (const auto& child : children) {
        copy->children.push_back(child->clone());
    }
    return copy;
}

} // namespace duzeva::ui
