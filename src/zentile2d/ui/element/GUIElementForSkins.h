#pragma once

#include "runtime/Callback.h"

namespace duzeva::zentile {

class GUIElement;

// What a skin does with the element that shows it. These are defined with `GUIElement`, so that a skin knows of
// elements no more than this, while the element knows its skin whole.

/// Points back at `element` without keeping it alive.
Weak<GUIElement> weakElement(GUIElement* element);
/// Calls `listener` with the element whenever its model changes, until `stopFollowingModel`.
void followModel(GUIElement& element, const Callback<GUIElement*>& listener);
void stopFollowingModel(GUIElement& element, const Callback<GUIElement*>& listener);
/// Marks the element, and the elements that hold it, for layout.
void markForLayout(GUIElement& element);
/// Stamps the element, and the elements that hold it, with a change of what it draws.
void noteDrawChangeOf(GUIElement& element);

} // namespace duzeva::zentile
