#include "perf/Figures.h"

#include <gmock/gmock.h>

namespace duzeva::perf {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The benchmark takes the row whose menu offers a ride by what it shows, trying the lowest rows first.
TEST(RowsShowingTest, GivesTheListsRowsThatShowTheControlFromTheLowestUp) {
    const std::vector<std::string> shown = {
        "trainManagement/listTrains[24]/btnRightArrow",
        "trainManagement/listTrains[25]/lblTrainSubstate",
        "trainManagement/listTrains[27]/btnRightArrow",
        "trainManagement/listTrains[9]/btnRightArrow",
        "trainManagement/listTrains[27]/btnRightArrow",
        // Not a row of that list, not that control, or a control below it.
        "listDestinations[30]/btnRightArrow",
        "oldlistTrains[31]/btnRightArrow",
        "listTrains[32]/btnRightArrowed",
        "listTrains[33]/scTrainMenu/btnRightArrow",
        "listTrains[x]/btnRightArrow",
        "listTrains[34]x/btnRightArrow",
    };
    EXPECT_THAT(rowsShowing(shown, "listTrains", "btnRightArrow"),
                ElementsAre("listTrains[27]", "listTrains[24]", "listTrains[9]"));
    EXPECT_THAT(rowsShowing(shown, "listTrains", "scTrainMenu/btnRightArrow"), ElementsAre("listTrains[33]"));
    EXPECT_THAT(rowsShowing(shown, "listFriends", "btnRightArrow"), IsEmpty());
}

} // namespace
} // namespace duzeva::perf
