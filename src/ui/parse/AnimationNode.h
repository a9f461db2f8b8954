#pragma once

#include "runtime/Xml.h"

#include <map>

namespace duzeva::ui {

/// One animation file: the "tweenSequence" element of each "animation" element, by its id.
class AnimationNode {
public:
    /// An animation without a sequence has a null handle.
    using Animations = std::map<std::string, Xml, std::less<>>;

    /// Throws `XmlError` for a text that is no XML document.
    explicit AnimationNode(std::string_view xmlText);

    const Animations& animation() const { return _animationsMap; }

private:
    Animations _animationsMap;
};

} // namespace duzeva::ui
