#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace duzeva::bench {

/// A part of the picture that a frame of a pan moved: a run of squares of 8 pixels in one row of them, counted from
/// the bottom left.
struct PanRun {
    std::uint8_t row = 0;
    /// The run's first square, and the one past its last.
    std::uint8_t left = 0;
    std::uint8_t right = 0;
};

/// Runs of the same squares in rows one above another: from row `bottom` to the one before `top`.
struct PanBox {
    std::uint8_t bottom = 0;
    std::uint8_t top = 0;
    std::uint8_t left = 0;
    std::uint8_t right = 0;

    bool operator==(const PanBox&) const = default;
};

/// A frame of a pan: the offset by which it moved the picture, and the boxes of squares that it moved, as those of an
/// earlier frame (`like`) less the ones that it left and with the ones that it moved instead.
struct PanFrame {
    int dx = 0;
    int dy = 0;
    /// The earlier frame's place in `PAN_FRAMES`, or -1 where `added` are all of this frame's boxes.
    int like = -1;
    std::span<const PanBox> added;
    std::span<const PanBox> dropped;
};

namespace pan {

/// The boxes of the first frame to the right.
inline constexpr PanBox RIGHT[] = {
    {14, 15, 1, 160},   {15, 22, 1, 105},   {15, 22, 133, 160}, {22, 23, 1, 160},   {23, 25, 1, 103},
    {23, 25, 114, 160}, {25, 30, 1, 101},   {25, 28, 119, 160}, {28, 30, 120, 160}, {30, 34, 1, 42},
    {30, 34, 48, 50},   {30, 34, 56, 57},   {30, 34, 63, 64},   {30, 34, 76, 79},   {30, 34, 91, 93},
    {30, 31, 99, 100},  {30, 31, 122, 160}, {31, 37, 124, 160}, {34, 37, 1, 99},    {37, 40, 1, 29},
    {37, 40, 34, 37},   {37, 40, 43, 44},   {37, 40, 49, 52},   {37, 40, 57, 58},   {37, 40, 64, 67},
    {37, 40, 72, 73},   {37, 40, 78, 80},   {37, 40, 85, 86},   {37, 40, 92, 95},   {37, 38, 128, 160},
    {38, 40, 129, 160}, {40, 44, 1, 100},   {40, 44, 130, 160}, {44, 47, 1, 45},    {44, 47, 50, 52},
    {44, 47, 57, 58},   {44, 47, 64, 66},   {44, 47, 72, 73},   {44, 47, 79, 81},   {44, 47, 86, 87},
    {44, 47, 93, 95},   {44, 45, 132, 160}, {45, 53, 134, 160}, {47, 51, 1, 105},   {51, 52, 1, 111},
    {52, 59, 1, 2},     {52, 56, 36, 111},  {53, 54, 130, 160}, {54, 61, 139, 160}, {56, 59, 36, 113},
    {59, 61, 1, 113},   {61, 69, 1, 2},     {61, 66, 18, 160},  {66, 71, 19, 119},  {66, 67, 144, 146},
    {66, 70, 159, 160}, {69, 70, 1, 13},    {70, 78, 1, 2},     {71, 72, 18, 119},  {72, 75, 18, 134},
    {75, 78, 18, 24},   {75, 78, 25, 33},   {75, 80, 34, 41},   {75, 80, 42, 49},   {75, 80, 50, 57},
    {75, 80, 59, 66},   {75, 80, 67, 74},   {75, 80, 75, 82},   {75, 78, 84, 99},   {75, 80, 100, 107},
    {75, 80, 109, 116}, {75, 80, 117, 124}, {75, 80, 125, 132}, {75, 78, 159, 160}, {78, 80, 1, 8},
    {78, 80, 9, 16},    {78, 80, 17, 24},   {78, 80, 26, 32},   {78, 80, 84, 91},   {78, 80, 92, 99},
    {78, 80, 134, 141}, {78, 80, 142, 160}};

/// The boxes of the first frame to the left.
inline constexpr PanBox LEFT[] = {
    {14, 15, 0, 159},   {15, 17, 0, 104},   {15, 19, 132, 159}, {17, 19, 0, 80},    {17, 22, 82, 104},
    {19, 50, 0, 14},    {19, 50, 15, 47},   {19, 30, 48, 80},   {19, 22, 132, 147}, {19, 30, 148, 159},
    {22, 30, 82, 114},  {22, 23, 115, 147}, {23, 25, 115, 131}, {23, 25, 142, 147}, {25, 30, 115, 128},
    {30, 34, 48, 70},   {30, 34, 76, 78},   {30, 34, 84, 85},   {30, 34, 90, 92},   {30, 34, 97, 98},
    {30, 34, 104, 106}, {30, 34, 112, 113}, {30, 34, 119, 121}, {30, 31, 149, 159}, {31, 37, 151, 159},
    {34, 37, 48, 80},   {34, 37, 82, 114},  {34, 37, 115, 126}, {37, 40, 48, 57},   {37, 40, 62, 65},
    {37, 40, 70, 72},   {37, 40, 77, 79},   {37, 40, 85, 86},   {37, 40, 91, 94},   {37, 40, 100, 101},
    {37, 40, 106, 108}, {37, 40, 113, 114}, {37, 40, 119, 122}, {37, 38, 155, 159}, {38, 43, 156, 159},
    {40, 43, 48, 114},  {40, 44, 115, 128}, {43, 44, 48, 80},   {43, 44, 82, 114},  {43, 44, 157, 159},
    {44, 47, 48, 72},   {44, 47, 78, 79},   {44, 47, 85, 86},   {44, 47, 91, 94},   {44, 47, 106, 108},
    {44, 47, 120, 123}, {47, 49, 48, 114},  {47, 49, 115, 132}, {49, 50, 48, 80},   {49, 50, 82, 114},
    {49, 50, 115, 140}, {54, 59, 0, 1},     {54, 59, 35, 47},   {54, 56, 48, 80},   {54, 56, 82, 114},
    {54, 56, 115, 140}, {56, 59, 48, 140},  {59, 61, 0, 14},    {59, 61, 15, 47},   {59, 62, 48, 80},
    {59, 62, 82, 114},  {59, 61, 115, 140}, {61, 62, 0, 1},     {61, 62, 17, 47},   {61, 62, 115, 147},
    {61, 62, 148, 159}, {68, 72, 66, 79},   {68, 72, 83, 96},   {68, 72, 99, 113},  {68, 72, 116, 129},
    {72, 75, 0, 1},     {72, 75, 17, 22},   {72, 75, 23, 30},   {72, 75, 31, 38},   {72, 75, 40, 47},
    {72, 75, 48, 55},   {72, 75, 56, 63},   {72, 73, 65, 80},   {72, 73, 81, 97},   {72, 73, 98, 113},
    {72, 73, 115, 130}, {72, 75, 131, 133}, {72, 75, 158, 159}, {73, 75, 65, 72},   {73, 75, 73, 80},
    {73, 75, 81, 88},   {73, 75, 90, 97},   {73, 75, 98, 105},  {73, 75, 106, 113}, {73, 75, 115, 122},
    {73, 75, 123, 130}};

/// The later frames, each as the boxes that it adds to the first frame the same way and those of that frame that it
/// drops.
inline constexpr PanBox SECOND_RIGHT_ADDED[] = {
    {25, 26, 1, 101},   {25, 30, 119, 160}, {26, 29, 1, 100}, {29, 30, 1, 99},  {38, 41, 129, 160}, {40, 43, 1, 99},
    {41, 44, 130, 160}, {43, 44, 1, 100},   {47, 51, 1, 103}, {51, 52, 1, 108}, {52, 57, 36, 108},  {57, 59, 36, 113}};
inline constexpr PanBox SECOND_RIGHT_DROPPED[] = {
    {25, 28, 119, 160}, {25, 30, 1, 101}, {28, 30, 120, 160}, {30, 31, 99, 100}, {38, 40, 129, 160}, {40, 44, 1, 100},
    {40, 44, 130, 160}, {47, 51, 1, 105}, {51, 52, 1, 111},   {52, 56, 36, 111}, {56, 59, 36, 113}};

inline constexpr PanBox SECOND_LEFT_ADDED[] = {{25, 26, 115, 129}, {25, 30, 146, 147}, {26, 29, 115, 128},
                                               {29, 30, 115, 126}, {38, 44, 156, 159}, {40, 44, 115, 126},
                                               {49, 50, 115, 134}, {54, 56, 115, 138}};
inline constexpr PanBox SECOND_LEFT_DROPPED[] = {{25, 30, 115, 128}, {38, 43, 156, 159}, {40, 44, 115, 128},
                                                 {43, 44, 157, 159}, {49, 50, 115, 140}, {54, 56, 115, 140}};

inline constexpr PanBox THIRD_RIGHT_ADDED[] = {
    {25, 27, 1, 101}, {25, 27, 119, 160}, {27, 30, 1, 100},  {27, 30, 120, 160}, {38, 44, 129, 160},
    {47, 50, 1, 104}, {50, 52, 1, 109},   {52, 58, 36, 109}, {53, 54, 129, 160}, {58, 59, 36, 113}};
inline constexpr PanBox THIRD_RIGHT_DROPPED[] = {
    {25, 28, 119, 160}, {25, 30, 1, 101}, {28, 30, 120, 160}, {38, 40, 129, 160}, {40, 44, 130, 160},
    {47, 51, 1, 105},   {51, 52, 1, 111}, {52, 56, 36, 111},  {53, 54, 130, 160}, {56, 59, 36, 113}};

inline constexpr PanBox THIRD_LEFT_ADDED[] = {
    {19, 43, 0, 14},    {19, 43, 15, 47},  {25, 26, 115, 129}, {25, 28, 146, 147}, {26, 30, 115, 128},
    {38, 44, 156, 159}, {43, 50, 0, 1},    {43, 50, 35, 47},   {47, 50, 115, 131}, {54, 56, 115, 139},
    {54, 59, 27, 47},   {56, 57, 48, 139}, {57, 59, 48, 140}};
inline constexpr PanBox THIRD_LEFT_DROPPED[] = {
    {19, 50, 0, 14},    {19, 50, 15, 47},   {25, 30, 115, 128}, {38, 43, 156, 159}, {43, 44, 157, 159},
    {47, 49, 115, 132}, {49, 50, 115, 140}, {54, 56, 115, 140}, {54, 59, 35, 47},   {56, 59, 48, 140}};

} // namespace pan

/// Six frames of a pan of the late-game station at 1280x720, three to the right and three to the left, as the damage
/// tracking gave them. A frame moves nearly what the first frame the same way moved, so it is given as that frame's
/// boxes and the few that differ.
inline constexpr std::array<PanFrame, 6> PAN_FRAMES = {{
    {6, 0, -1, pan::RIGHT, {}},
    {-6, 0, -1, pan::LEFT, {}},
    {6, 0, 0, pan::SECOND_RIGHT_ADDED, pan::SECOND_RIGHT_DROPPED},
    {-6, 0, 1, pan::SECOND_LEFT_ADDED, pan::SECOND_LEFT_DROPPED},
    {6, 0, 0, pan::THIRD_RIGHT_ADDED, pan::THIRD_RIGHT_DROPPED},
    {-6, 0, 1, pan::THIRD_LEFT_ADDED, pan::THIRD_LEFT_DROPPED},
}};

/// The boxes of squares that `frame` moved.
inline std::vector<PanBox> panBoxesOf(const PanFrame& frame) {
    std::vector<PanBox> boxes;
    if (frame.like >= 0) {
        boxes = panBoxesOf(PAN_FRAMES[static_cast<std::size_t>(frame.like)]);
    }
    std::erase_if(boxes,
                  [&](const PanBox& box) { return std::ranges::find(frame.dropped, box) != frame.dropped.end(); });
    boxes.insert(boxes.end(), frame.added.begin(), frame.added.end());
    return boxes;
}

/// The runs that `frame` moved, as the damage tracking gave them: one row after another from the bottom, each row
/// from the left.
inline std::vector<PanRun> panRunsOf(const PanFrame& frame) {
    std::vector<PanRun> runs;
    for (const PanBox& box : panBoxesOf(frame)) {
        for (std::uint8_t row = box.bottom; row < box.top; ++row) {
            runs.push_back({row, box.left, box.right});
        }
    }
    std::ranges::sort(runs, {}, [](const PanRun& run) { return std::pair(run.row, run.left); });
    return runs;
}

/// The boxes of squares that `frame` drew again between the runs that it moved, as far as a pan shows them: a square
/// of the panning scene that a frame did not move, between two that it did, is one in which something else changed
/// too, and is drawn again after the move. Each row's gaps between its runs, grown upwards over the same gaps of the
/// rows above, as the damage tracking grows its runs to draw again. None lies in the still bars above and below the
/// scene, which no move reaches.
inline std::vector<PanBox> panRedrawnBetweenRunsOf(const PanFrame& frame) {
    const std::vector<PanRun> runs = panRunsOf(frame);
    std::vector<PanBox> open;
    std::vector<PanBox> boxes;
    std::size_t first = 0;
    while (first < runs.size()) {
        const std::uint8_t row = runs[first].row;
        std::size_t end = first + 1;
        std::vector<PanBox> gaps;
        for (; end < runs.size() && runs[end].row == row; ++end) {
            if (runs[end].left > runs[end - 1].right) {
                gaps.push_back({row, static_cast<std::uint8_t>(row + 1), runs[end - 1].right, runs[end].left});
            }
        }
        for (PanBox& gap : gaps) {
            const auto below = std::ranges::find_if(open, [&](const PanBox& box) {
                return box.top == row && box.left == gap.left && box.right == gap.right;
            });
            if (below != open.end()) {
                below->top = gap.top;
                gap = {};
            }
        }
        for (const PanBox& box : open) {
            if (box.top <= row) {
                boxes.push_back(box);
            }
        }
        std::erase_if(open, [&](const PanBox& box) { return box.top <= row; });
        for (const PanBox& gap : gaps) {
            if (gap.top != 0) {
                open.push_back(gap);
            }
        }
        first = end;
    }
    boxes.insert(boxes.end(), open.begin(), open.end());
    return boxes;
}

} // namespace duzeva::bench
