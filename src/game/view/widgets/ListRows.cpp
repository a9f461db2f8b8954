/*
 * Moves the list control itself, measuring from `left` each time, so repeated calls do not add up.
 */
#include "game/view/widgets/ListRows.h"

#include "runtime/Number.h"
#include "ui/list/ListControl.h"

#include <algorithm>

namespace duzeva::game {

void centreShortRow(ui::ListControl* list, double left) {
    const auto& provider = list->dataProvider();
    const bool onePage = provider && provider->length() <= list->itemsPerPage();
    const double rowWidth = list->lastPageSize();
    // A list 500 wide with a row of 300 leaves 200, so x becomes left + 100.
    const double room = onePage && rowWidth > 0 ? std::max(list->width() - rowWidth, 0.0) : 0;
    list->setX(left + roundHalfUp(room / 2));
}

} // namespace duzeva::game
