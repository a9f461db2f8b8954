#pragma once

#include "host/Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace duzeva::host {

/// Columns `left` to `right` and rows `bottom` to `top` of a picture, all four included.
struct TexelRange {
    int left = 0;
    int bottom = 0;
    int right = -1;
    int top = -1;

    bool isEmpty() const { return right < left || top < bottom; }
    long long area() const { return isEmpty() ? 0 : static_cast<long long>(right - left + 1) * (top - bottom + 1); }

    bool operator==(const TexelRange&) const = default;
};

/// Which texels of a picture are wholly opaque, so that a draw of them is known to hide whatever lies below it. Rows
/// count from the picture's BOTTOM, as texture coordinates do. Keeps a bit a texel only for a picture that is partly
/// opaque.
class OpaqueTexels {
public:
    class Finder;

    /// Knows of no opaque texel.
    OpaqueTexels() = default;
    explicit OpaqueTexels(const Image& image);

    /// Whether every texel is opaque.
    bool all() const { return _all; }

    /// Whether every texel in columns `left` to `right` and rows `bottom` to `top`, all four included, is opaque;
    /// false for a range that reaches outside the picture or is empty.
    bool covers(int left, int bottom, int right, int top) const;
    bool covers(const TexelRange& range) const { return covers(range.left, range.bottom, range.right, range.top); }

    /// Whether the texel in column `x` and row `y`, inside the picture, is opaque.
    bool isOpaque(int x, int y) const;
    /// The words of row `y`'s bits, a bit a column from the lowest of the first, set where the texel is opaque; only
    /// for a picture that keeps them (`id` is not 0), and `y` inside it.
    const std::uint64_t* opaqueRow(int y) const { return &_bits[static_cast<std::size_t>(y) * _wordsPerRow]; }

    /// The smallest range inside `within` that holds every texel of it that is not wholly clear: empty when all of
    /// them are, and all of `within` when the picture has no clear texel or `within` reaches outside it.
    TexelRange visibleWithin(const TexelRange& within) const;

    /// Whether every texel in `within` is wholly clear; false for a range that is empty or reaches outside the
    /// picture, and for a picture whose clear texels are not kept.
    bool clearWithin(const TexelRange& within) const;
    /// Whether `clearWithin` can tell: the picture is wholly clear, or has clear texels and others.
    bool knowsClear() const { return _allClear || !_visibleBits.empty(); }

    int width() const { return _width; }
    int height() const { return _height; }
    /// Tells these bits from those of every other picture of this process; 0 when none are kept.
    std::uint64_t id() const { return _id; }

private:
    int _width = 0;
    int _height = 0;
    bool _all = false;
    std::size_t _wordsPerRow = 0;
    std::vector<std::uint64_t> _bits;
    std::uint64_t _id = 0;
    /// A bit for each texel that is not wholly clear, kept only for a picture that has clear texels and others.
    std::vector<std::uint64_t> _visibleBits;
    bool _allClear = false;
};

/// Finds the opaque texels of a picture that comes a band of rows at a time, from the top, or in bands looked at on
/// several threads at once.
class OpaqueTexels::Finder {
public:
    /// What the rows of a band showed, for `addFound`.
    struct Found {
        int rows = 0;
        bool anyOpaque = false;
        bool allOpaque = true;
        bool anyClear = false;
        bool anyVisible = false;
    };

    Finder(int width, int height);

    /// The next whole rows.
    void add(std::span<const Pixel> rows) { addFound(look(_rowsAdded, rows)); }

    /// Looks at whole rows from the picture's row `firstRow` on, counted from the top, inside the picture: given in
    /// that order, or with `lastFirst` in the other, as a picture turned over is. Bands whose rows are apart may be
    /// looked at on several threads at once; each one's finding is then added once, on one.
    Found look(int firstRow, std::span<const Pixel> rows, bool lastFirst = false);
    void addFound(const Found& found);

    /// What the rows given so far found; the finder is then used up.
    OpaqueTexels take();

private:
    OpaqueTexels _found;
    int _rowsAdded = 0;
    bool _anyOpaque = false;
    bool _allOpaque = true;
    bool _anyClear = false;
    bool _anyVisible = false;
};

/// Finds the range of a picture inside a range that holds every texel of it that is not wholly clear
/// (`OpaqueTexels::visibleWithin`), and keeps its answers for the pictures and ranges asked of last, as the same
/// pieces of the same pictures are cut again in each box and each frame. A picture's texels never change under one id.
class VisibleRangeFinder {
public:
    VisibleRangeFinder();

    /// What `texels.visibleWithin(within)` gives.
    TexelRange find(const OpaqueTexels& texels, const TexelRange& within);

private:
    struct Answer {
        std::uint64_t picture = 0;
        TexelRange question;
        TexelRange range;
    };

    /// An answer a hash, replaced by the next question whose hash it is.
    std::vector<Answer> _answers;
};

/// Finds the largest opaque range of a picture inside a range, and keeps its answers for the pictures and ranges
/// asked of last, as a draw of the same part of a picture is asked about in frame after frame.
class OpaqueRangeFinder {
public:
    OpaqueRangeFinder();

    /// The largest range inside `within` whose every texel is opaque; empty when there is none. A range much larger
    /// than the pictures that a game draws gives none unless it is wholly opaque, as looking would cost more than it
    /// saves.
    TexelRange find(const OpaqueTexels& texels, const TexelRange& within);

    /// The largest opaque range inside each of `strips` strips of the columns of `within`, side by side, those that
    /// hold one: a hillside opaque below a slope, whose largest range leaves out all above its lowest point, is nearly
    /// all in the strips' ranges. Neighbouring strips share two columns, so that a bilinear sample between them reads
    /// the texels of one alone. Kept as `find`'s answers are, apart from them; valid until the next call.
    std::span<const TexelRange> findInStrips(const OpaqueTexels& texels, const TexelRange& within, int strips);

private:
    struct Answer {
        std::uint64_t picture = 0;
        TexelRange question;
        TexelRange range;
    };

    TexelRange search(const OpaqueTexels& texels, const TexelRange& within);
    /// Columns `start` to `end`, not included, of bars that are not 0, between bars of 0 or the range's edges.
    struct BarRun {
        int start = 0;
        int end = 0;
        int tallest = 0;
    };

    /// Raises or ends each bar of `columns` from column `left` on by one row of opaque bits, and notes their runs.
    void raiseBars(const std::uint64_t* row, int left, int columns);

    struct StripAnswer {
        std::uint64_t picture = 0;
        TexelRange question;
        int strips = 0;
        std::vector<TexelRange> ranges;
    };

    std::vector<Answer> _answers;
    std::vector<StripAnswer> _stripAnswers;
    /// Which answer of a full set of them is replaced next, of `_answers` and of `_stripAnswers`.
    std::size_t _nextReplaced = 0;
    std::size_t _nextStripsReplaced = 0;
    /// For the search: the height of each column's run of opaque texels up to the row looked at, and a stack of the
    /// columns whose runs rise.
    std::vector<int> _heights;
    std::vector<int> _rising;
    std::vector<BarRun> _runs;
};

} // namespace duzeva::host
