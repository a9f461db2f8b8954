#include "host/OpaqueTexels.h"

#include "host/Savings.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <limits>
#include <span>

namespace duzeva::host {

namespace {

constexpr int WORD_BITS = 64;
/// How many answers an `OpaqueRangeFinder` keeps, in sets of `ANSWERS_A_SET` that share a hash.
constexpr std::size_t KEPT_ANSWERS = 2048;
constexpr std::size_t ANSWERS_A_SET = 4;
/// How many answers of `findInStrips` it keeps: one for each piece of a picture that covers a change.
constexpr std::size_t KEPT_STRIP_ANSWERS = 256;
/// How many answers a `VisibleRangeFinder` keeps.
constexpr std::size_t KEPT_VISIBLE_ANSWERS = 1024;
/// The most texels that an `OpaqueRangeFinder` looks through: more than a picture of those that a game draws.
constexpr long long MOST_TEXELS_LOOKED_AT = 1LL << 18;

/// The bits of a word from `first` to `last`, both included.
std::uint64_t bitsBetween(int first, int last) {
    const std::uint64_t upToLast =
        last == WORD_BITS - 1 ? std::numeric_limits<std::uint64_t>::max() : (std::uint64_t{1} << (last + 1)) - 1;
    return upToLast & ~((std::uint64_t{1} << first) - 1);
}

/// Whether every bit of columns `left` to `right`, both included, of a row of bits is set.
bool allSetBetween(const std::uint64_t* row, int left, int right) {
    const int firstWord = left / WORD_BITS;
    const int lastWord = right / WORD_BITS;
    for (int word = firstWord; word <= lastWord; ++word) {
        const std::uint64_t wanted =
            bitsBetween(word == firstWord ? left % WORD_BITS : 0, word == lastWord ? right % WORD_BITS : WORD_BITS - 1);
        if ((row[word] & wanted) != wanted) {
            return false;
        }
    }
    return true;
}

/// Which of `sets` sets of kept answers the question of a range of a picture falls in, asked in `strips` strips or,
/// with 0, whole, with every bit of the range's sides mixed into it. The pieces of an atlas often lie on a grid of 64
/// texels or so, whose sides differ only in their high bits: a set taken from the low bits alone put hundreds of them
/// in a few sets, each sought again in every frame of a pan.
std::size_t answerSetOf(std::uint64_t picture, const TexelRange& range, int strips, std::size_t sets) {
    std::uint64_t key = picture;
    for (const int side : {range.left, range.bottom, range.right, range.top, strips}) {
        key = (key ^ static_cast<std::uint32_t>(side)) * 0x100000001B3ULL;
        key ^= key >> 29;
    }
    key ^= key >> 32;
    key *= 0x9E3779B97F4A7C15ULL;
    return static_cast<std::size_t>(key >> 32) % sets;
}

/// Whether a range is empty or reaches outside a picture of that size.
bool emptyOrOutside(const TexelRange& range, int width, int height) {
    return range.isEmpty() || range.left < 0 || range.bottom < 0 || range.right >= width || range.top >= height;
}

/// Walks the words of rows `bottom` to `top` of a picture's bits that hold columns `left` to `right`, all four
/// included and inside the picture, and calls `visit(y, word, bits, wanted)` with each word's bits for those columns
/// and the mask of them, until it returns false. False when it did.
template <typename Visit>
bool eachWordWithin(const std::vector<std::uint64_t>& bits, std::size_t wordsPerRow, const TexelRange& within,
                    Visit visit) {
    const int firstWord = within.left / WORD_BITS;
    const int lastWord = within.right / WORD_BITS;
    for (int y = within.bottom; y <= within.top; ++y) {
        const std::uint64_t* row = &bits[static_cast<std::size_t>(y) * wordsPerRow];
        for (int word = firstWord; word <= lastWord; ++word) {
            const int first = word == firstWord ? within.left % WORD_BITS : 0;
            const int last = word == lastWord ? within.right % WORD_BITS : WORD_BITS - 1;
            const std::uint64_t wanted = bitsBetween(first, last);
            if (!visit(y, word, row[word] & wanted, wanted)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

OpaqueTexels::OpaqueTexels(const Image& image) {
    Finder finder(image.width(), image.height());
    finder.add(image.pixels());
    *this = finder.take();
}

OpaqueTexels::Finder::Finder(int width, int height) {
    _found._width = width;
    _found._height = height;
    _found._wordsPerRow = (static_cast<std::size_t>(width) + WORD_BITS - 1) / WORD_BITS;
    _found._bits.assign(_found._wordsPerRow * static_cast<std::size_t>(height), 0);
    _found._visibleBits.assign(_found._wordsPerRow * static_cast<std::size_t>(height), 0);
}

OpaqueTexels::Finder::Found OpaqueTexels::Finder::look(int firstRow, std::span<const Pixel> rows, bool lastFirst) {
    const auto rowPixels = static_cast<std::size_t>(_found._width);
    const int given = std::min(static_cast<int>(rows.size() / rowPixels), _found._height - firstRow);
    // The flags are kept apart from the members while a row is looked at, so that the loop need not write them back
    // at each texel.
    Found found;
    for (std::size_t first = 0; found.rows < given; first += rowPixels) {
        // The picture's first row is the top one; its bits' first row is the bottom one.
        const int row = firstRow + (lastFirst ? given - 1 - found.rows : found.rows);
        const std::size_t rowStart = static_cast<std::size_t>(_found._height - 1 - row) * _found._wordsPerRow;
        std::uint64_t* bits = &_found._bits[rowStart];
        std::uint64_t* visibleBits = &_found._visibleBits[rowStart];
        const Pixel* texels = rows.data() + first;
        for (std::size_t word = 0; word * WORD_BITS < rowPixels; ++word) {
            const std::size_t end = std::min(rowPixels, (word + 1) * WORD_BITS);
            std::uint64_t opaque = 0;
            std::uint64_t visible = 0;
            for (std::size_t x = word * WORD_BITS; x < end; ++x) {
                opaque |= std::uint64_t{texels[x].alpha == UINT8_MAX} << (x % WORD_BITS);
                visible |= std::uint64_t{texels[x].alpha != 0} << (x % WORD_BITS);
            }
            const std::uint64_t all = bitsBetween(0, static_cast<int>(end - 1 - word * WORD_BITS));
            bits[word] |= opaque;
            visibleBits[word] |= visible;
            found.anyOpaque = found.anyOpaque || opaque != 0;
            found.allOpaque = found.allOpaque && opaque == all;
            found.anyClear = found.anyClear || visible != all;
            found.anyVisible = found.anyVisible || visible != 0;
        }
        ++found.rows;
    }
    return found;
}

void OpaqueTexels::Finder::addFound(const Found& found) {
    _rowsAdded += found.rows;
    _anyOpaque = _anyOpaque || found.anyOpaque;
    _allOpaque = _allOpaque && found.allOpaque;
    _anyClear = _anyClear || found.anyClear;
    _anyVisible = _anyVisible || found.anyVisible;
}

bool OpaqueTexels::isOpaque(int x, int y) const {
    if (_bits.empty()) {
        return _all;
    }
    const std::uint64_t word =
        _bits[static_cast<std::size_t>(y) * _wordsPerRow + static_cast<std::size_t>(x / WORD_BITS)];
    return ((word >> (x % WORD_BITS)) & 1U) != 0;
}

OpaqueTexels OpaqueTexels::Finder::take() {
    OpaqueTexels found = std::move(_found);
    found._all = _allOpaque && _rowsAdded == found._height;
    found._allClear = !_anyVisible && _rowsAdded == found._height;
    if (!(_anyClear && _anyVisible && _rowsAdded == found._height)) {
        found._visibleBits = {};
    }
    if (found._all || !_anyOpaque) {
        found._bits = {};
    } else {
        static std::atomic<std::uint64_t> lastId = 0;
        found._id = ++lastId;
    }
    return found;
}

bool OpaqueTexels::covers(int left, int bottom, int right, int top) const {
    const TexelRange range{left, bottom, right, top};
    if (emptyOrOutside(range, _width, _height)) {
        return false;
    }
    if (_all || _bits.empty()) {
        return _all;
    }
    return eachWordWithin(_bits, _wordsPerRow, range,
                          [](int, int, std::uint64_t opaque, std::uint64_t wanted) { return opaque == wanted; });
}

TexelRange OpaqueTexels::visibleWithin(const TexelRange& within) const {
    if (emptyOrOutside(within, _width, _height) || !knowsClear()) {
        return within;
    }
    if (_allClear) {
        return {};
    }
    // The words of a row that hold the range's columns, and the bits of them, found once for all its rows.
    const int firstWord = within.left / WORD_BITS;
    const int lastWord = within.right / WORD_BITS;
    const std::uint64_t firstBits =
        bitsBetween(within.left % WORD_BITS, firstWord == lastWord ? within.right % WORD_BITS : WORD_BITS - 1);
    const std::uint64_t lastBits = bitsBetween(0, within.right % WORD_BITS);
    const auto bitsOf = [&](int word) {
        return word == firstWord ? firstBits : word == lastWord ? lastBits : ~std::uint64_t{0};
    };
    const auto anyIn = [&](int y) {
        const std::uint64_t* row = &_visibleBits[static_cast<std::size_t>(y) * _wordsPerRow];
        std::uint64_t any = 0;
        for (int word = firstWord; word <= lastWord; ++word) {
            any |= row[word] & bitsOf(word);
        }
        return any != 0;
    };
    int bottom = within.bottom;
    while (bottom <= within.top && !anyIn(bottom)) {
        ++bottom;
    }
    if (bottom > within.top) {
        return {};
    }
    int top = within.top;
    while (top > bottom && !anyIn(top)) {
        --top;
    }
    // The columns are found a word at a time down the rows, which costs a read of a word a row rather than a search
    // of each row, and stops at the range's own edge, past which nothing is looked for.
    const auto columnBits = [&](int word, std::uint64_t enough) {
        const std::uint64_t* at = &_visibleBits[static_cast<std::size_t>(bottom) * _wordsPerRow + word];
        std::uint64_t bits = 0;
        for (int y = bottom; y <= top && (bits & enough) != enough; ++y, at += _wordsPerRow) {
            bits |= *at;
        }
        return bits & bitsOf(word);
    };
    const auto lowest = [](std::uint64_t bits) { return bits & (~bits + 1); };
    const auto highest = [](std::uint64_t bits) {
        return std::uint64_t{1} << (WORD_BITS - 1 - std::countl_zero(bits));
    };
    if (firstWord == lastWord) {
        const std::uint64_t bits = columnBits(firstWord, lowest(firstBits) | highest(firstBits));
        return {.left = firstWord * WORD_BITS + std::countr_zero(bits),
                .bottom = bottom,
                .right = firstWord * WORD_BITS + WORD_BITS - 1 - std::countl_zero(bits),
                .top = top};
    }
    // A row between `bottom` and `top` holds a bit, so both searches end on one.
    TexelRange found{.left = 0, .bottom = bottom, .right = 0, .top = top};
    int leftWord = firstWord;
    for (; leftWord <= lastWord; ++leftWord) {
        if (const std::uint64_t bits = columnBits(leftWord, lowest(bitsOf(leftWord))); bits != 0) {
            found.left = leftWord * WORD_BITS + std::countr_zero(bits);
            break;
        }
    }
    for (int word = lastWord; word >= leftWord; --word) {
        if (const std::uint64_t bits = columnBits(word, highest(bitsOf(word))); bits != 0) {
            found.right = word * WORD_BITS + WORD_BITS - 1 - std::countl_zero(bits);
            break;
        }
    }
    return found;
}

bool OpaqueTexels::clearWithin(const TexelRange& within) const {
    if (emptyOrOutside(within, _width, _height) || !knowsClear()) {
        return false;
    }
    if (_allClear) {
        return true;
    }
    return eachWordWithin(_visibleBits, _wordsPerRow, within,
                          [](int, int, std::uint64_t visible, std::uint64_t) { return visible == 0; });
}

VisibleRangeFinder::VisibleRangeFinder() : _answers(KEPT_VISIBLE_ANSWERS) {}

TexelRange VisibleRangeFinder::find(const OpaqueTexels& texels, const TexelRange& within) {
    if (texels.id() == 0) {
        return texels.visibleWithin(within);
    }
    Answer& answer = _answers[answerSetOf(texels.id(), within, 0, _answers.size())];
    if (answer.picture != texels.id() || answer.question != within) {
        answer = {.picture = texels.id(), .question = within, .range = texels.visibleWithin(within)};
    }
    return answer.range;
}

OpaqueRangeFinder::OpaqueRangeFinder() : _answers(KEPT_ANSWERS), _stripAnswers(KEPT_STRIP_ANSWERS) {}

std::span<const TexelRange> OpaqueRangeFinder::findInStrips(const OpaqueTexels& texels, const TexelRange& within,
                                                            int strips) {
    if (texels.id() == 0 || strips < 1 || emptyOrOutside(within, texels.width(), texels.height())) {
        return {};
    }
    const std::size_t first =
        answerSetOf(texels.id(), within, strips, KEPT_STRIP_ANSWERS / ANSWERS_A_SET) * ANSWERS_A_SET;
    for (std::size_t i = first; i < first + ANSWERS_A_SET; ++i) {
        const StripAnswer& answer = _stripAnswers[i];
        if (answer.picture == texels.id() && answer.question == within && answer.strips == strips) {
            return answer.ranges;
        }
    }
    StripAnswer& answer = _stripAnswers[first + _nextStripsReplaced];
    _nextStripsReplaced = (_nextStripsReplaced + 1) % ANSWERS_A_SET;
    answer.picture = texels.id();
    answer.question = within;
    answer.strips = strips;
    answer.ranges.clear();
    const int columns = within.right - within.left + 1;
    for (int strip = 0; strip < strips; ++strip) {
        // Each strip reaches a column into each neighbour, so that the two share two.
        const int left = std::max(within.left + columns * strip / strips - 1, within.left);
        const int right = std::min(within.left + columns * (strip + 1) / strips, within.right);
        const TexelRange part{left, within.bottom, right, within.top};
        if (part.isEmpty() || part.area() > MOST_TEXELS_LOOKED_AT) {
            continue;
        }
        const TexelRange range = texels.covers(part) ? part : search(texels, part);
        if (!range.isEmpty()) {
            answer.ranges.push_back(range);
        }
    }
    return answer.ranges;
}

TexelRange OpaqueRangeFinder::find(const OpaqueTexels& texels, const TexelRange& within) {
    if (texels.id() == 0 || emptyOrOutside(within, texels.width(), texels.height())) {
        return texels.covers(within) ? within : TexelRange{};
    }
    // Asked first, before the texels: a range wholly opaque is kept as its own answer, as a pan asks of each piece of
    // the scenery in every frame.
    const std::size_t first = answerSetOf(texels.id(), within, 0, KEPT_ANSWERS / ANSWERS_A_SET) * ANSWERS_A_SET;
    for (std::size_t i = first; i < first + ANSWERS_A_SET; ++i) {
        if (_answers[i].picture == texels.id() && _answers[i].question == within) {
            return _answers[i].range;
        }
    }
    TexelRange range;
    if (texels.covers(within)) {
        range = within;
    } else if (within.area() <= MOST_TEXELS_LOOKED_AT) {
        range = search(texels, within);
    }
    Answer& replaced = _answers[first + _nextReplaced];
    _nextReplaced = (_nextReplaced + 1) % ANSWERS_A_SET;
    replaced = {.picture = texels.id(), .question = within, .range = range};
    return range;
}

TexelRange OpaqueRangeFinder::search(const OpaqueTexels& texels, const TexelRange& within) {
    // Row by row from the bottom, each column's run of opaque texels ending in that row is a bar, and the largest
    // rectangle under the bars, found with a stack of the bars still rising, is the largest range ending there.
    const int columns = within.right - within.left + 1;
    if (_heights.size() <= static_cast<std::size_t>(columns)) {
        _heights.resize(static_cast<std::size_t>(columns) + 1);
        _rising.resize(static_cast<std::size_t>(columns) + 1);
    }
    std::fill_n(_heights.begin(), columns + 1, 0);
    TexelRange best;
    const bool skipRowsBelowOpaque = Savings::current().searchOnlyRowsThatEndRanges;
    for (int y = within.bottom; y <= within.top; ++y) {
        raiseBars(texels.opaqueRow(y), within.left, columns);
        const std::uint64_t* above = y < within.top ? texels.opaqueRow(y + 1) : nullptr;
        // A range ending in this row lies over one run of bars, no wider than the run nor taller than its tallest
        // bar; a run that cannot hold more than the best found so far is not searched, as only a larger range
        // replaces the best. Nor is a run under which the next row is opaque throughout: each range over it grows
        // by that row into a larger one, so none of them is the largest, and the first of the largest is found as
        // before. The stack empties at the bar of 0 after each run.
        for (const BarRun& run : _runs) {
            if (static_cast<long long>(run.tallest) * (run.end - run.start) <= best.area()) {
                continue;
            }
            if (skipRowsBelowOpaque && above &&
                allSetBetween(above, within.left + run.start, within.left + run.end - 1)) {
                continue;
            }
            int stacked = 0;
            for (int column = run.start; column <= run.end; ++column) {
                while (stacked > 0 && _heights[_rising[stacked - 1]] >= _heights[column]) {
                    const int height = _heights[_rising[--stacked]];
                    const int start = stacked > 0 ? _rising[stacked - 1] + 1 : run.start;
                    const TexelRange candidate{within.left + start, y - height + 1, within.left + column - 1, y};
                    if (candidate.area() > best.area()) {
                        best = candidate;
                    }
                }
                _rising[stacked++] = column;
            }
        }
    }
    return best;
}

void OpaqueRangeFinder::raiseBars(const std::uint64_t* row, int left, int columns) {
    _runs.clear();
    BarRun run;
    const auto endRun = [&](int column) {
        if (run.tallest > 0) {
            run.end = column;
            _runs.push_back(run);
            run.tallest = 0;
        }
    };
    for (int column = 0; column < columns;) {
        const int x = left + column;
        const int inWord = std::min(WORD_BITS - x % WORD_BITS, columns - column);
        const std::uint64_t word = row[x / WORD_BITS] >> (x % WORD_BITS);
        if ((word & bitsBetween(0, inWord - 1)) == 0) {
            // A clear stretch ends every bar in it, as the wide clear parts of an atlas's pieces do.
            std::fill_n(_heights.begin() + column, inWord, 0);
            endRun(column);
            column += inWord;
            continue;
        }
        for (int bit = 0; bit < inWord; ++bit, ++column) {
            if (((word >> bit) & 1U) == 0) {
                _heights[column] = 0;
                endRun(column);
                continue;
            }
            const int height = _heights[column] + 1;
            _heights[column] = height;
            if (run.tallest == 0) {
                run.start = column;
            }
            run.tallest = std::max(run.tallest, height);
        }
    }
    endRun(columns);
}

} // namespace duzeva::host
