#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// One node of a view model or a style file, as it was written.
class UINode final : public virtual Object {
public:
    struct Attribute {
        std::string name;
        std::string value;

        bool operator==(const Attribute&) const = default;
    };

    /// An attribute that names an animation, and the field that keeps it.
    struct AnimationAttribute {
        const char* name;
        std::optional<std::string> UINode::* field;
    };

    static std::span<const AnimationAttribute> animationAttributes();

    explicit UINode(std::string name = {}) : name(std::move(name)) {}

    /// Sets the field of a special attribute, or appends any other one to `attributes`.
    void addAttribute(std::string_view attributeName, std::string_view value);

    /// Takes over the plain attributes of `style` that this node lacks. Each child of the style is merged into the
    /// first child of the same name, or else copied. The style itself never changes.
    void apply(const UINode& style);

    /// The class of the control or value that the node describes.
    const std::string& className() const { return clsName ? *clsName : name; }
    /// The first child of that name, or null.
    Ref<UINode> findChild(std::string_view childName) const;

    /// A control class, a property, a style id, or one of "states", "state", "set" and "config".
    std::string name;
    std::optional<std::string> text;

    std::optional<std::string> clsName;
    /// Component ids, separated by commas.
    std::optional<std::string> id;
    /// Style ids, separated by commas.
    std::optional<std::string> style;
    std::optional<std::string> animationStart;
    std::optional<std::string> animationDown;
    std::optional<std::string> animationUp;
    std::optional<std::string> animationOver;
    std::optional<std::string> animationOut;
    int animateParent = 0;
    std::optional<std::string> recursiveOnChildren;

    /// All other attributes in the order read, repeated ones included.
    std::vector<Attribute> attributes;
    std::vector<Ref<UINode>> children;

private:
    Ref<UINode> clone() const;
};

} // namespace duzeva::ui
