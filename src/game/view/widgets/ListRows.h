#pragma once

namespace duzeva::ui {
class ListControl;
}

namespace duzeva::game {

/// Keeps a short row in the middle of its list. The slots of a view start at the list's left, so a row of fewer items
/// than a page would stand off to one side; while the items fit on one page, the list moves right by half of the room
/// they leave. `left` is the list's own place in its view, where a full row stands.
void centreShortRow(ui::ListControl* list, double left);

} // namespace duzeva::game
