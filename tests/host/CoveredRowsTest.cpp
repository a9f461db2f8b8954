/*
 * Runs CoveredRows over tables of covers and compares what is left to draw with columns worked out
 * by hand. Each case starts every step at the whole box and calls cut, which narrows the steps in
 * place. The first test then reads the steps' parts and limitsOf, the second forEachShowing. Both
 * reuse one CoveredRows for all cases, so state left from an earlier cut could show up as a
 * mismatch.
 */
#include "host/processor/CoveredRows.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace duzeva::host {
namespace {

// Sixteen columns by sixteen rows, given as left, bottom, right, top, with right and top
// exclusive.
constexpr PixelBox BOX{10, 20, 26, 36};

/// What a step of the ground under the covers comes out as: its part, and for each of its rows the columns left, when
/// they differ from row to row.
struct Cut {
    PixelBox part;
    // One entry per row from the part's bottom up: the first column and the one past the last.
    // Empty means that limitsOf must give null.
    std::vector<std::pair<int, int>> rows;
};

struct Case {
    const char* name;
    /// The covers of the draws after the ground's (rank 0), each drawn in the whole box: by rank, and by pair.
    std::vector<ScreenDamage::Cover> covers;
    Cut ground;
    /// The draws whose pair 0 is hidden, by rank.
    std::vector<std::size_t> hiddenRanks = {};
};

std::string textOf(const PixelBox& box) {
    return fmt::format("{} {} {} {}", box.left, box.bottom, box.right, box.top);
}

/// `count` draws, of which those of `hiddenRanks` have their pair 0 hidden.
std::vector<ScreenDamage::Operation> drawsHiding(std::size_t count, const std::vector<std::size_t>& hiddenRanks) {
    std::vector<ScreenDamage::Operation> operations(count);
    for (const std::size_t rank : hiddenRanks) {
        operations[rank].hidden = {true, true};
        operations[rank].hiddenCount = 2;
    }
    return operations;
}

TEST(CoveredRows, CutsADrawToTheRowsAndTheEndsOfRowsThatTheCoversAfterItLeaveTogether) {
    // Spells out runs of equal rows: {4, {14, 26}} becomes four entries. The counts must add up to
    // the part's height, as 4 + 4 + 8 = 16 for BOX.
    const auto rows = [](std::initializer_list<std::pair<int, std::pair<int, int>>> runs) {
        std::vector<std::pair<int, int>> all;
        for (const auto& [count, columns] : runs) {
            all.insert(all.end(), static_cast<std::size_t>(count), columns);
        }
        return all;
    };
    // In the first case the two covers together hide rows 20 to 27, and the rows above all keep
    // columns 18 to 26, so a smaller part is enough. In the second the rows differ but together
    // still span 10 to 26, so the part stays BOX and limits are needed.
    const std::vector<Case> cases = {
        {"two covers side by side hide its bottom half, one its left side above",
         {{.rank = 1, .box = {10, 20, 18, 36}}, {.rank = 2, .box = {18, 20, 26, 28}}},
         {{18, 28, 26, 36}, {}}},
        {"covers at either end leave each row its own columns",
         {{.rank = 1, .box = {10, 20, 14, 28}}, {.rank = 2, .box = {22, 24, 26, 36}}},
         {BOX, rows({{4, {14, 26}}, {4, {14, 22}}, {8, {10, 22}}})}},
        {"a cover amid its rows leaves them whole", {{.rank = 1, .box = {14, 20, 22, 36}}}, {BOX, {}}},
        {"covers that hide all of it leave nothing",
         {{.rank = 1, .box = {10, 20, 26, 30}}, {.rank = 2, .pair = 1, .box = {10, 30, 26, 36}}},
         {{}, {}}},
        {"a hidden pair's cover hides nothing, as it is not drawn",
         {{.rank = 1, .box = {10, 20, 26, 36}}},
         {BOX, {}},
         {1}},
        {"a cover of a draw past the steps hides nothing", {{.rank = 3, .box = {10, 20, 26, 36}}}, {BOX, {}}},
    };
    CoveredRows cut;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<ScreenDamage::Operation> operations = drawsHiding(4, each.hiddenRanks);
        // Three steps for four draws, which makes rank 3 the draw past the steps.
        std::vector<KeptFrame::RedrawStep> steps = {{0, BOX}, {1, BOX}, {2, BOX}};
        cut.cut(operations, each.covers, BOX, steps);
        EXPECT_EQ(textOf(steps[0].part), textOf(each.ground.part));
        const RowLimits* limits = cut.limitsOf(0);
        ASSERT_EQ(limits != nullptr, !each.ground.rows.empty());
        if (limits) {
            // Must hold before the loop, which indexes the expected rows by the limits' height.
            ASSERT_EQ(limits->top - limits->bottom, static_cast<int>(each.ground.rows.size()));
            EXPECT_EQ(limits->bottom, each.ground.part.bottom);
            for (int y = limits->bottom; y < limits->top; ++y) {
                const auto& [from, past] = each.ground.rows[static_cast<std::size_t>(y - limits->bottom)];
                // Columns lie flat, two per row: row 24 of the second case is at indexes 8 and 9,
                // holding 14 and 22.
                EXPECT_EQ(limits->columns[2 * (y - limits->bottom)], from) << "row " << y;
                EXPECT_EQ(limits->columns[2 * (y - limits->bottom) + 1], past) << "row " << y;
            }
        }
        // The last draw has nothing after it.
        EXPECT_EQ(textOf(steps[2].part), textOf(BOX));
        EXPECT_EQ(cut.limitsOf(2), nullptr);
    }
}

TEST(CoveredRows, GivesTheRunsOfEachRowOfWhatLiesUnderTheStepsThatTheirCoversLeaveShowing) {
    // Wide enough for a covered stretch of a line of pixels or more between two runs.
    constexpr PixelBox WIDE{0, 0, 80, 4};
    struct Runs {
        const char* name;
        std::vector<ScreenDamage::Cover> covers;
        /// Each row's runs, from the bottom row.
        std::vector<std::vector<std::pair<int, int>>> rows;
        std::vector<std::size_t> hiddenRanks = {};
    };
    const std::vector<std::pair<int, int>> whole = {{0, 80}};
    // Covers of rank 0 count here, as what is asked for lies under every step. Row 1 of the second
    // case loses 20 to 50 and 70 to 80, which leaves two runs; the 15 columns covered in the third
    // are too few to split a row.
    const std::vector<Runs> cases = {
        {"nothing covered gives whole rows", {}, {whole, whole, whole, whole}},
        {"a wide cover amid a row splits it, one at its end cuts it",
         {{.rank = 0, .box = {20, 0, 50, 2}}, {.rank = 1, .box = {70, 1, 80, 4}}},
         {{{0, 20}, {50, 80}}, {{0, 20}, {50, 70}}, {{0, 70}}, {{0, 70}}}},
        {"a stretch narrower than a line is put with the runs around it",
         {{.rank = 0, .box = {30, 0, 45, 4}}},
         {whole, whole, whole, whole}},
        {"covers side by side hide whole rows together",
         {{.rank = 0, .box = {0, 0, 40, 2}}, {.rank = 1, .box = {40, 0, 80, 2}}},
         {{}, {}, whole, whole}},
        {"a hidden pair's cover hides nothing, as it is not drawn",
         {{.rank = 0, .box = {0, 0, 80, 4}}},
         {whole, whole, whole, whole},
         {0}},
    };
    CoveredRows cut;
    for (const Runs& each : cases) {
        SCOPED_TRACE(each.name);
        const std::vector<ScreenDamage::Operation> operations = drawsHiding(2, each.hiddenRanks);
        std::vector<KeptFrame::RedrawStep> steps = {{0, WIDE}, {1, WIDE}};
        cut.cut(operations, each.covers, WIDE, steps, WIDE);
        std::vector<std::vector<std::pair<int, int>>> rows(4);
        cut.forEachShowing(
            WIDE, [&](int left, int right, int y) { rows.at(static_cast<std::size_t>(y)).emplace_back(left, right); });
        EXPECT_EQ(rows, each.rows);
    }
}

} // namespace
} // namespace duzeva::host
