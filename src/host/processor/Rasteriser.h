#pragma once

#include "host/GraphicsDevice.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace duzeva::host {

/// Rows of 32-bit pixels that a draw goes into, counted from the BOTTOM as GL's window coordinates are. The alpha is
/// the fourth byte of each, and the other three are colour channels in any order.
struct Canvas {
    /// The pixel in column 0 of row 0, the bottom one.
    std::uint32_t* bottomRow = nullptr;
    /// Pixels from one row to the one above it; negative where the rows lie top first in memory.
    std::ptrdiff_t stride = 0;
    int width = 0;
    int height = 0;
    /// Whether draws write its alpha; the screen's stays opaque.
    bool writesAlpha = true;

    std::uint32_t* row(int y) const { return bottomRow + stride * y; }
    PixelBox box() const { return {0, 0, width, height}; }
};

/// A texture as a draw samples it: its texels bottom row first, and how it is read between and beyond them.
struct Sampler {
    const std::uint32_t* texels = nullptr;
    int width = 0;
    int height = 0;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Bilinear;
    /// For each row, the first and the last column whose texel is not wholly clear (the first past the last where
    /// none is); null where that is not known.
    const std::int32_t* visibleColumns = nullptr;
    /// The texture that the texels are of, and its revision: together they say that the texels have not changed since
    /// a draw sampled them. No texture is 0, and its samples are never kept.
    std::uint64_t texture = 0;
    std::uint64_t revision = 0;
};

/// Where a texture coordinate falls among the texels of a side: the first texel read, the second, and the second's
/// weight in 256ths.
struct TexelReach {
    int first = 0;
    int second = 0;
    int weight = 0;
};

/// How a colour matrix that weighs each channel by itself alone, under one tint, as a waiting locomotive's pulse does,
/// shades in whole numbers: each channel `c` of a texel becomes `c * scale + offset`, shifted right past the
/// fraction, and where `clamps`, at most 255, as the floats clamp it under a tint or a weight above one. Found for a
/// matrix and a tint only where it gives every value of every channel what the floats give.
struct ChannelSteps {
    std::array<std::uint32_t, 4> scale{};
    std::array<std::uint32_t, 4> offset{};
    /// Whether some value of a channel steps past 255.
    bool clamps = false;
};

/// The columns of each row of a draw's clip that it may change, where the opaque draws after it paint the rest at
/// both ends of the row: rows from `bottom` to `top`, each the first column and the one past the last, two a row.
struct RowLimits {
    int bottom = 0;
    int top = 0;
    const std::int32_t* columns = nullptr;

    /// Cuts a row's run of columns from `start` to `end`, counted from `origin`, to those that the row may change.
    template <typename Column>
    [[gnu::always_inline]] void cut(int y, Column origin, Column& start, Column& end) const {
        const std::int32_t* at = columns + 2 * static_cast<std::ptrdiff_t>(y - bottom);
        start = std::max(start, static_cast<Column>(at[0]) - origin);
        end = std::min(end, static_cast<Column>(at[1]) - origin);
    }
};

/// Everything a draw needs besides its triangles. Colours, the tint's channels and the colour matrix's rows and
/// columns are in the canvas's order.
struct DrawState {
    Canvas canvas;
    /// Where the draw may change pixels: its viewport, inside the canvas and any scissor.
    PixelBox clip;
    /// Where not null, what each row of `clip` may change of it: the rest of the row is painted over.
    const RowLimits* rowLimits = nullptr;
    PixelBox viewport;
    Matrix4 projection{};
    Sampler sampler;
    Shader shader = Shader::Unlit;
    std::array<float, 20> colorMatrix{};
    BlendFactor sourceBlend = BlendFactor::SrcAlpha;
    BlendFactor destinationBlend = BlendFactor::OneMinusSrcAlpha;
    /// Whether to write the shaded colour as it is, where blending it would only copy it.
    bool unblended = false;
    /// Whether the canvas keeps blue in its first byte and red in its third, so that the vertices' colours, which
    /// are red first, must be turned around.
    bool swapsRedAndBlue = false;
    /// Whether a triangle's rows are sampled and put in in one pass where its blend allows, and its edges stepped
    /// from row to row; otherwise each row is sampled whole, then blended, and its edges found anew.
    bool trianglesInOnePass = true;
    /// Whether, with triangles in one pass, a turned row blended by its alpha walks only the columns that may read a
    /// texel that is not wholly clear, as the disc that holds those of the part of the picture that it reads says.
    bool cutsClearCorners = false;
    /// Whether an upright rectangle through a colour matrix keeps the colours that it samples for the next draw that
    /// samples them alike, and shades those where it finds them kept.
    bool keepsSamples = false;
    /// The same for any other triangle through a colour matrix, kept for its rows as it is placed.
    bool keepsTurnedSamples = false;
    /// The same for an upright rectangle under any shader that reads `SHRUNK_TEXELS_A_PIXEL` texels a pixel or more
    /// both ways, whose samples take less memory than the texels that they mix.
    bool keepsShrunkSamples = false;
    /// With `keepsShrunkSamples`, the same for one that reads `SLIGHTLY_SHRUNK_TEXELS_A_PIXEL` texels a pixel or more.
    bool keepsSlightlyShrunkSamples = false;
    /// Whether the kept samples of a rectangle or another triangle are found by its place within a pixel and its
    /// shape, so that one moved by whole pixels finds those kept where it lay.
    bool keepsMovedSamples = false;
    /// Whether the samples kept through a colour matrix are kept as the places of their colours in a palette, which
    /// each draw shades once.
    bool keepsIndexedSamples = false;
    /// Whether a colour matrix that weighs each channel by itself alone, under one tint, shades in whole-number steps
    /// where those give the same pixels.
    bool matrixInSteps = false;
    /// Where not 0, names a draw whose vertices stay as they are in every draw of that name until
    /// `Rasteriser::forgetKeptCorners`, as a kept draw made again box by box: its corners are placed, and its pairs of
    /// triangles found to make an upright rectangle or not, once for all of those draws from the same buffer under the
    /// same projection and viewport.
    std::size_t keptCorners = 0;
};

/// Shades `count` texels into `into` in floats: through `matrix` where it is not null (four rows of five, red, green,
/// blue and alpha, each weighing the texel's channels on 0 to 1 and ending in an offset), each channel clamped to 0
/// to 1, then under a tint on 0 to 255 that starts at `tint` and, where `tintStep` is not null, steps by it from one
/// pixel to the next; `scratch` holds the stepped tint. Each pixel comes out as if shaded alone.
void shadeInFloats(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix,
                   std::array<float, 4> tint, const std::array<float, 4>* tintStep, std::vector<float>& scratch);

/// How the loops of an upright rectangle's rows put a pixel in: copied with `forcedAlpha` set in it, or blended over
/// what lies below by its alpha, or as premultiplied, under a tint's weights on 0 to 255 where `tint` is not null,
/// with `forcedAlpha` set in each pixel that it changes.
struct RowPut {
    std::uint32_t forcedAlpha = 0;
    bool copies = false;
    bool premultiplied = false;
    const std::uint16_t* tint = nullptr;
};

/// Blends `count` sources over the pixels at `into` as `put` says, never copying them: the loop by which shaded rows
/// go in. A source that changes nothing may leave its pixel without `forcedAlpha`, which only the screen's opaque
/// pixels take.
void blendRowOver(std::uint32_t* into, const std::uint32_t* from, int count, const RowPut& put);

/// Samples `count` pixels, the `i`th from the pair of neighbouring texels from column `pairs[i]` of rows `lower` and
/// `upper`, mixed `upWeight` 256ths of the way up and then `weights[2 * i]` 256ths across (each weight given twice,
/// once for each word of the pixel's channels split in halves), and puts them into `into` as `put` says. Where `upper`
/// is null, `lower` is a row already mixed between two.
void sampleRowOfPairs(std::uint32_t* into, const std::uint32_t* lower, const std::uint32_t* upper, int upWeight,
                      const std::int32_t* pairs, const std::uint16_t* weights, int count, const RowPut& put);

/// Where the centres of `count` pixel columns of an upright rectangle, from column `first`, fall among the texels of
/// a row: the rectangle's left edge lies at `left` pixels, where the texture coordinate is `uLeft`, and the coordinate
/// steps by `uPerPixel` a pixel. Puts each column's first and second texel into `columns`, two by two, and the
/// second's weight in 256ths into `weights`. A clamped bilinear read is found eight columns at once, to the same
/// values as one column at a time; where `room` columns fit in `columns` and `weights`, the last few with those past
/// them, up to a multiple of eight, as the wide loop finds eight as fast as one alone finds two.
void reachesAcross(const Sampler& sampler, float uLeft, float left, float uPerPixel, int first, int count,
                   std::int32_t* columns, std::uint16_t* weights, int room = 0);

/// `count` rounded up to a multiple of the columns that `reachesAcross` finds at once: the room that lets it find the
/// last few with them.
int roomForReaches(int count);

/// A tint's channel, on 0 to 255, as the weight that `std::lround` makes of it clamped to that range, without a call
/// of the maths library: 0 for one that is not a number.
std::uint16_t tintWeightOf(float channel);

/// Fills triangles on the processor as the GL device's renderer does: each pixel whose centre a triangle covers,
/// with its texture sampled at that centre, blended by the draw's factors. Corners are placed on a grid of 1/256 of a
/// pixel, and a centre on an edge that two triangles share goes to one of them only.
class Rasteriser {
public:
    void draw(const DrawState& state, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);

    /// Lets go of the sampled colours that neither of the last two frames used.
    void beginFrame();
    /// Forgets the corners kept for the draws named by `DrawState::keptCorners`: the next draw of each name places
    /// them anew.
    void forgetKeptCorners() {
        ++_keptCornersRound;
        _keptTaken = 0;
    }
    /// How many corners the room of the draws named by `DrawState::keptCorners` holds.
    std::size_t keptCornersHeld() const;
    /// How many draws' sampled colours it keeps, or looks out for to keep when drawn alike again.
    std::size_t keptDraws() const { return _keptSamples.size() + _noted.count; }

    /// Sets every pixel of the box, inside the canvas, to `color`; the screen's alpha stays opaque.
    static void clear(const Canvas& canvas, const PixelBox& box, std::uint32_t color);

    /// How many cache lines of texels its upright rectangles whose columns lie far apart have asked for ahead of
    /// reading them, so far; those whose columns lie close ask for every line between their ends, uncounted.
    std::uint64_t texelLinesFetchedApart() const { return _texelLinesFetchedApart; }

    /// Which texel columns each pixel column of an upright rectangle reads, and how a row of them is mixed.
    struct ColumnPlan {
        const std::int32_t* columns = nullptr;
        const std::uint16_t* weights = nullptr;
        /// The same weights, once for each channel; needed unless `consecutive` and `oneWeight` or not `anyWeight`.
        const std::uint16_t* weightsByChannel = nullptr;
        bool consecutive = true;
        bool anyWeight = false;
        bool oneWeight = true;
        /// Whether each pixel column reads no texel column left of those of the pixel column before it.
        bool ascending = true;
        /// The leftmost and rightmost texel columns read.
        int leftmost = 0;
        int rightmost = 0;
    };

    /// How the `count` pixel columns whose texel columns and weights are `columns` and `weights` read a texture
    /// `width` across; no weights for each channel. Weighed eight columns at once, to the plan that one at a time
    /// gives.
    static ColumnPlan planOf(const std::int32_t* columns, const std::uint16_t* weights, int count, int width);

    /// Puts each of `count` pixel columns' two texels, from `columns` and `weights`, as one pair of neighbours in
    /// `pairs` with the second's weight twice in `weightsTwice`, as `sampleRowOfPairs` reads them, on a texture `width`
    /// across; false where some pixel reads two that are not. Paired eight columns at once, as one at a time.
    static bool pairColumns(const std::int32_t* columns, const std::uint16_t* weights, int count, int width,
                            std::vector<std::int32_t>& pairs, std::vector<std::uint16_t>& weightsTwice);

    /// Finds, for a clamped bilinear read of a texture `width` across, the texel columns and weights of `count` pixel
    /// columns as `reachesAcross` does, their plan as `planOf` does and their pairs as `pairColumns` does, in one pass
    /// eight columns at once; `paired` says whether the pairs hold. Every buffer has room for `roomForReaches(count)`
    /// columns, `weightsTwice` two times that: the last few are found with those past them.
    static ColumnPlan reachPlanAndPairs(int width, float uLeft, float left, float uPerPixel, int first, int count,
                                        std::int32_t* columns, std::uint16_t* weights, std::int32_t* pairs,
                                        std::uint16_t* weightsTwice, bool& paired);

    /// A corner placed on the canvas, in pixels from its bottom left, with its colour scaled to 0 to 255.
    struct Placed {
        float x = 0;
        float y = 0;
        float u = 0;
        float v = 0;
        std::array<float, 4> color{};
    };

    /// How the vertices of a draw are placed on its canvas: its projection's terms and its viewport's corner and size,
    /// for x in the first of each four and y in the second, and whether red and blue change places. Found once for all
    /// the corners of a draw.
    struct Placing {
        std::array<float, 4> byX{};
        std::array<float, 4> byY{};
        std::array<float, 4> offset{};
        std::array<float, 4> origin{};
        std::array<float, 4> size{};
        bool swapsRedAndBlue = false;
    };
    /// How the draw of `state` places its vertices.
    static Placing placingOf(const DrawState& state);
    /// Places a vertex on the canvas as `placing` says: its projection through the viewport, on the grid of 1/256
    /// of a pixel, rounded half away from zero, clamped to 2^20 pixels either side of the canvas's bottom left; its
    /// colour on 0 to 255.
    static void place(const Placing& placing, const Vertex& vertex, Placed& placed);

    /// An upright rectangle that two triangles make: its edges on the canvas, their texture coordinates, and the
    /// colour of its corners.
    struct Upright {
        float left = 0;
        float right = 0;
        float bottom = 0;
        float top = 0;
        float uLeft = 0;
        float uRight = 0;
        float vBottom = 0;
        float vTop = 0;
        std::array<float, 4> color{};
    };

    /// The upright rectangle, textured upright under one colour, that two triangles of these six corners make; none
    /// where they make none.
    static std::optional<Upright> uprightOf(const std::array<const Placed*, 6>& corners);

private:
    /// The corners of a draw named by `DrawState::keptCorners`, placed once each, and what each pair of its triangles
    /// makes, found once: kept by the first corner that the pair names, with the other five.
    struct KeptCorners {
        struct Pair {
            std::uint64_t stamp = 0;
            std::array<std::uint32_t, 5> others{};
            bool upright = false;
            Upright found;
        };
        /// What the places depend on, and the round of `forgetKeptCorners` in which they were taken.
        const Vertex* vertices = nullptr;
        std::size_t count = 0;
        Matrix4 projection{};
        PixelBox viewport;
        bool swapsRedAndBlue = false;
        Placing placing;
        std::uint64_t round = 0;
        /// A corner, or a pair, is kept where its stamp is this one.
        std::uint64_t stamp = 0;
        /// Where its corners, their stamps and its pairs start in the room that the round's kept draws share, and
        /// how many of each it has there: `count` or more.
        std::size_t first = 0;
        std::size_t room = 0;
    };

    /// The colours that an upright rectangle or another triangle through a colour matrix sampled, before the matrix,
    /// for its rows that lie inside the canvas, each row kept when it is first drawn.
    struct KeptSamples {
        /// What the samples depend on: the canvas, the texture and how it is read, and the placed corners: of a
        /// rectangle its edges and their texture coordinates, of a triangle each corner's place and coordinates.
        struct Key {
            const std::uint32_t* canvas = nullptr;
            int canvasWidth = 0;
            int canvasHeight = 0;
            const std::uint32_t* texels = nullptr;
            std::uint64_t texture = 0;
            std::uint64_t revision = 0;
            int width = 0;
            int height = 0;
            TextureWrap wrap = TextureWrap::Clamp;
            TextureFilter filter = TextureFilter::Bilinear;
            std::array<float, 12> corners{};
            bool triangle = false;
            /// Where the samples are kept by the draw's place within a pixel, its corners then counted from its first
            /// pixel: its part inside the canvas, counted so. Empty where they are kept by where the draw lies.
            PixelBox inside;

            bool operator==(const Key&) const = default;
        };
        /// Hashes the parts of a key that tell draws apart most often.
        struct KeyHash {
            std::size_t operator()(const Key& key) const;
        };
        /// The draw's pixels inside the canvas, as the draw that looked them up last lies: its key settles their
        /// size, and where it is kept by its place within a pixel, not where they lie.
        PixelBox box;
        std::vector<std::int32_t> columns;
        std::vector<std::uint16_t> weights;
        std::vector<std::uint16_t> weightsByChannel;
        ColumnPlan plan;
        /// Where each row's samples lie in `colors`, row by row from the box's bottom, in four bytes, so that a line
        /// holds sixteen rows' places: the row's first word there times 256, and the lines that it takes from that
        /// word, at most 255, for those to be asked for ahead of reading it. `NOT_KEPT` where it has not been sampled;
        /// none until they are kept. A draw keeps no more than a megabyte: its words are counted in 24 bits.
        static constexpr std::uint32_t NOT_KEPT = ~std::uint32_t{0};
        std::vector<std::uint32_t> rows;
        /// The least run of samples of no colour and no alpha that a rectangle's row leaves out inside it: a line of
        /// them, each read cold after the sleep between frames for a pixel that most blends leave as it was.
        static constexpr int LEAST_ZEROS_LEFT_OUT = 16;
        /// The rows' samples, packed one after another in the order that they are first sampled, each row whole
        /// inside the canvas for a rectangle, and across its span for a triangle. A row is the number of its pieces,
        /// then each piece: its first and past column from the box's left, and its colours, so that each piece's
        /// columns lie on the line of its first colours. A rectangle's row leaves out the samples of no colour and no
        /// alpha at its ends, and inside it where `LEAST_ZEROS_LEFT_OUT` or more lie side by side; a triangle's is one
        /// piece, its span, outside which nothing of it is read. Its room, taken when the samples are kept, holds
        /// every row, and so is never moved: a row of `n` pieces leaves out at least `LEAST_ZEROS_LEFT_OUT * (n - 1)`
        /// samples for its 2n + 1 words of columns, and takes at most the box's width and three more words.
        std::vector<std::uint32_t> colors;
        /// Where the draw is shaded through a colour matrix: its rows laid out as those of `colors`, in half words,
        /// each sample the place of its colour in `palette`, whose first colour is the zero sample. The shading of a
        /// frame's matrix is then made once for each of the picture's few hundred colours, not once for each pixel,
        /// and a row reads half the lines. A draw whose colours pass `mostColors` keeps them in `colors` instead.
        bool indexed = false;
        /// A rectangle's pieces there each hold, after their first and past column, the half words that their places
        /// take, then those: one by one, or, marked `IN_RUNS`, in runs, each a run of one place (`REPEATS` and its
        /// length, then the place) or of places one by one (its length, then the places). Two thirds of the eights of
        /// a waiting locomotive's upright parts are of one colour.
        std::vector<std::uint16_t> indices;
        static constexpr std::uint16_t REPEATS = 0x8000;
        /// Marks a piece kept in runs, where those take no more than half of its places one by one: a row of few
        /// runs is laid out cheaply, while one of many would cost more to lay out than its lines spare.
        static constexpr std::uint16_t IN_RUNS = 0x8000;
        /// The least run of one place kept as a run: shorter ones cost more to lay out than they spare.
        static constexpr int LEAST_REPEATS = 8;
        std::vector<std::uint32_t> palette;
        /// Each colour of `palette` but the first by its hash, as its place there plus one; 0 where a slot is empty.
        std::vector<std::uint16_t> paletteSlots;
        std::size_t mostColors = 0;
        bool triangle = false;
        /// Whether they are kept only as the rectangle is drawn well under its size, not through a colour matrix.
        bool shrunk = false;
        std::uint64_t firstSeen = 0;
        std::uint64_t lastUsed = 0;

        /// The room that the samples of a box of that size take, with the plan of its columns, or of a triangle with
        /// its rows' spans.
        static long long bytesOf(int width, int height, bool triangle = false);
        /// The room that these take; none until they are kept.
        long long bytes() const;
        /// Whether row `row`, from the box's bottom, has been sampled.
        bool keeps(std::size_t row) const { return rows[row] != NOT_KEPT; }
        /// Keeps the `count` samples of a rectangle's row `row`, from the box's left, less its runs of zeros; `room`
        /// holds the places of a piece's samples on their way to their runs.
        void keepRow(std::size_t row, const std::uint32_t* samples, int count, std::vector<std::uint16_t>& room);
        /// Keeps the samples of a triangle's row `row` from column `first` to `past` of the box.
        void keepSpan(std::size_t row, int first, int past, const std::uint32_t* samples);
        /// Makes the samples kept as indices, from a draw through a colour matrix of `samples` samples, where its
        /// rows' columns fit in half words; none kept yet.
        void keepIndexed(long long samples, int width);
        /// Puts the places of `count` colours into `into`, each colour new to the palette taken into it; false where
        /// the palette would then hold more than `mostColors`.
        bool indexColors(std::uint16_t* into, const std::uint32_t* samples, int count);
        /// Lets go of every row kept, and keeps the samples as colours from then on.
        void keepAsColors();
        /// Calls `keepPiece(first, past)` for each piece of a rectangle's row of `count` samples that is kept.
        template <typename KeepPiece>
        static void eachPieceOf(const std::uint32_t* samples, int count, const KeepPiece& keepPiece);
        /// The colours, or for indexed samples their places in `palette`, of a triangle's row `row` from column
        /// `first` of the box, `count` of them; null where its span does not hold them all.
        template <typename Sample>
        const Sample* spanPart(std::size_t row, int first, int count) const {
            const Sample* at = rowAt<Sample>(row);
            const auto from = static_cast<std::int64_t>(at[1]);
            const auto past = static_cast<std::int64_t>(at[2]);
            return first < from || first + count > past ? nullptr : at + 3 + (first - from);
        }
        /// Asks for the lines of row `row`'s samples where it has been sampled (in RasteriserPixels.h).
        void fetchRow(std::size_t row) const;
        /// Where row `row` starts: in `colors`, or in `indices` for indexed samples.
        template <typename Sample>
        const Sample* rowAt(std::size_t row) const {
            if constexpr (std::is_same_v<Sample, std::uint16_t>) {
                return indices.data() + (rows[row] >> 8);
            } else {
                return colors.data() + (rows[row] >> 8);
            }
        }
        /// Calls `put(first, past, indices)` for each part of the rectangle's row of indexed samples from column
        /// `first` to `past`, as `eachPartOf` does, each part's places laid out one by one into `room` from its runs.
        /// Its walk of the pieces is `eachPartOf`'s, kept apart: one walk for both, each piece's samples found by a
        /// call passed in, made the fills of kept colours dearer.
        template <typename Put>
        [[gnu::always_inline]] void eachIndexedPartOf(std::size_t row, int first, int past, std::uint16_t* room,
                                                      const Put& put) const {
            const std::uint16_t* at = indices.data() + (rows[row] >> 8);
            const std::uint32_t pieces = *at++;
            int from = first;
            for (std::uint32_t i = 0; i < pieces; ++i) {
                const int pieceFirst = at[0];
                const int piecePast = at[1];
                const std::uint16_t* run = at + 3;
                const bool inRuns = (at[2] & IN_RUNS) != 0;
                at = run + (at[2] & ~IN_RUNS);
                if (piecePast <= from) {
                    continue;
                }
                if (pieceFirst >= past) {
                    break;
                }
                if (pieceFirst > from) {
                    put(from, pieceFirst, nullptr);
                    from = pieceFirst;
                }
                const int to = std::min(piecePast, past);
                if (!inRuns) {
                    put(from, to, run + (from - pieceFirst));
                    from = to;
                    if (from == past) {
                        return;
                    }
                    continue;
                }
                // The piece's runs laid out up to `to`, eight places at a time: `room` holds an eight more than the
                // row, and each run's places past its end are laid over by the next run's.
                using Places8 = std::uint16_t __attribute__((vector_size(16)));
                for (int column = pieceFirst; column < to;) {
                    const std::uint16_t head = *run++;
                    const int length = head & ~REPEATS;
                    std::uint16_t* const into = room + (column - pieceFirst);
                    if ((head & REPEATS) != 0) {
                        const Places8 same = Places8{} + *run++;
                        for (int x = 0; x < length; x += 8) {
                            std::memcpy(into + x, &same, sizeof same);
                        }
                    } else {
                        int x = 0;
                        for (; x + 8 <= length; x += 8) {
                            std::memcpy(into + x, run + x, 8 * sizeof(std::uint16_t));
                        }
                        if ((length & 4) != 0) {
                            std::memcpy(into + x, run + x, 4 * sizeof(std::uint16_t));
                            x += 4;
                        }
                        if ((length & 2) != 0) {
                            std::memcpy(into + x, run + x, 2 * sizeof(std::uint16_t));
                            x += 2;
                        }
                        if ((length & 1) != 0) {
                            into[x] = run[x];
                        }
                        run += length;
                    }
                    column += length;
                }
                put(from, to, room + (from - pieceFirst));
                from = to;
                if (from == past) {
                    return;
                }
            }
            if (from < past) {
                put(from, past, nullptr);
            }
        }
        /// Calls `put(first, past, colors)` for each part of a rectangle's row of colours from column `first` to
        /// `past`, from the box's left, in order: `colors` null for a part whose samples were left out as zeros. A row
        /// of indexed samples, whose pieces are laid out otherwise, is read by `eachIndexedPartOf`.
        template <typename Put>
        [[gnu::always_inline]] void eachPartOf(std::size_t row, int first, int past, const Put& put) const {
            const std::uint32_t* at = rowAt<std::uint32_t>(row);
            const std::uint32_t pieces = *at++;
            int from = first;
            for (std::uint32_t i = 0; i < pieces; ++i) {
                const auto pieceFirst = static_cast<int>(at[0]);
                const auto piecePast = static_cast<int>(at[1]);
                const std::uint32_t* samples = at + 2;
                at = samples + (piecePast - pieceFirst);
                if (piecePast <= from) {
                    continue;
                }
                if (pieceFirst >= past) {
                    break;
                }
                if (pieceFirst > from) {
                    put(from, pieceFirst, nullptr);
                    from = pieceFirst;
                }
                const int to = std::min(piecePast, past);
                put(from, to, samples + (from - pieceFirst));
                from = to;
                if (from == past) {
                    return;
                }
            }
            if (from < past) {
                put(from, past, nullptr);
            }
        }
    };

    /// How shaded texels go into the canvas, settled once for a rectangle or a triangle of one colour.
    struct Blend {
        /// The texels as they are, under no tint.
        bool plain = false;
        /// Tinted by `weights` as they are blended over what lies below, by their alpha or as premultiplied.
        bool tintedOver = false;
        bool premultiplied = false;
        /// Sampled texels may go straight in: copied, or blended over what lies below (tinted unless `plain`).
        bool copies = false;
        bool over = false;
        std::array<std::uint16_t, 4> weights{};
        /// The steps that shade as the colour matrix does under the tint, found once for all rows; null where there
        /// are none. They lie among `_stepsFound`, which the next steps looked up may move.
        const ChannelSteps* steps = nullptr;
    };

    /// How each row of an upright rectangle is sampled and put in, settled once for the rectangle.
    struct RowSampling;
    struct ShadedRuns;

    /// Draws the triangles of a draw named by `DrawState::keptCorners`, from the corners and pairs kept for it.
    void drawKept(const DrawState& state, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    /// A kept draw's stretch of the shared room, as one draw of it finds it: its corners, their stamps and its pairs.
    struct KeptStretch {
        std::size_t count = 0;
        std::uint64_t stamp = 0;
        const Placing* placing = nullptr;
        Placed* placed = nullptr;
        std::uint64_t* placedIn = nullptr;
        KeptCorners::Pair* pairs = nullptr;
    };
    /// The corners kept for the draw of `state`, taken anew where they are not those of these vertices.
    KeptStretch keptCornersOf(const DrawState& state, std::span<const Vertex> vertices);
    /// What the triangles at `first` and `first + 3` make, found once; their corners placed where they are found.
    const KeptCorners::Pair& keptPairOf(const KeptStretch& kept, std::span<const Vertex> vertices,
                                        std::span<const std::uint32_t> indices, std::size_t first);
    /// Fills the rectangle that the triangles at `first` and `first + 3` make, when they make one that is upright
    /// and textured upright under one colour; false otherwise, drawing nothing.
    bool fillRectangle(const DrawState& state, std::span<const std::uint32_t> indices, std::size_t first);
    /// Fills an upright rectangle inside the clip of `state`.
    void fillUpright(const DrawState& state, const Upright& upright);
    /// The kept samples of the rectangle of `key`, whose pixels inside the canvas are `box`, `cut` where the clip of
    /// this draw leaves some of them out. They are kept from the second draw alike on, and for a cut draw only from a
    /// frame after the one that first drew it: a draw that moves every frame, as under a pan, is drawn in several
    /// boxes of its one frame, and found again in the next only where its key is its place within a pixel, else
    /// never. Null where they are not kept: at the first draw, at a cut one in that draw's frame, or where they would
    /// take more room than is spared for them. Those kept only as the draw is `shrunk`, not through a colour matrix,
    /// share a smaller room of their own.
    KeptSamples* keptSamplesOf(const KeptSamples::Key& key, const DrawState& state, const PixelBox& box, bool cut,
                               bool shrunk, float uLeft, float left, float uPerPixel);
    /// The same for a triangle, whose pixels inside the canvas lie in `box`, kept from a draw alike in a later frame
    /// on: one that moves every frame, as under a pan, is drawn in several boxes of each frame, and found again in the
    /// next only by its place within a pixel.
    KeptSamples* keptTriangleSamplesOf(const KeptSamples::Key& key, const PixelBox& box, bool indexed);
    /// What the samples of a draw with these placed corners depend on.
    static KeptSamples::Key keyOfSamples(const DrawState& state, const std::array<float, 12>& corners, bool triangle,
                                         const PixelBox& inside = {});
    /// The same for an upright rectangle whose pixels are `placed`, of which `whole` lie inside the canvas: by its
    /// corners on the canvas, or where the state keeps moved samples, by its corners and `whole` from its first
    /// pixel, which a move by whole pixels leaves as they are.
    static KeptSamples::Key keyOfUprightSamples(const DrawState& state, const Upright& upright, const PixelBox& placed,
                                                const PixelBox& whole);
    /// The same for a triangle of these corners, whose pixels lie in `around`, of which `whole` inside the canvas.
    static KeptSamples::Key keyOfTurnedSamples(const DrawState& state, const std::array<const Placed*, 3>& corners,
                                               const PixelBox& around, const PixelBox& whole);
    /// Whether the samples of a draw whose pixels lie in `placed` are found by its place within a pixel.
    static bool keepsByPlaceWithinAPixel(const DrawState& state, const PixelBox& placed);
    /// Looks up the samples of `key`, noting the first draw alike; the samples found, or null. A draw seen again in
    /// the frame that first saw it is given its entry only where `keepsInFirstFrame`: otherwise nothing is kept then.
    KeptSamples* lookUpSamples(const KeptSamples::Key& key, const PixelBox& box, bool keepsInFirstFrame);
    /// Lets go of the samples that no draw used in frame `frame` or since.
    void letGoOfSamplesUnusedSince(std::uint64_t frame);
    /// The texels, before shading, of `count` pixels of a row from pixel column `start` of `plan`, whose texels lie
    /// between rows `up` of the texture and from column `from` to column `to`: read straight from the texture where
    /// they lie in order, or mixed into `into`.
    const std::uint32_t* texelsOfRow(const Sampler& sampler, const TexelReach& up, const ColumnPlan& plan, int start,
                                     int count, int from, int to, std::uint32_t* into);
    /// Finds which texels of its rows an upright rectangle of `count` pixels across, whose columns `plan` gives,
    /// `clamped` or not, asks for ahead of reading them: true for every line between its leftmost and rightmost
    /// column, where the columns read fill most of them; otherwise false, and `_fetchedColumns` holds, in order, the
    /// first and the last column read of each stretch of a line's texels.
    bool planFetches(const ColumnPlan& plan, int count, bool clamped);
    /// Asks for the lines of `row` of the texels in `_fetchedColumns` from column `from` to column `to`, each once.
    void fetchColumnsRead(const std::uint32_t* row, int from, int to);
    /// Samples pixels `start` to `end` of an upright rectangle's row `y`, whose texels lie between rows `up` and
    /// from column `from` to column `to`, and blends them in from column `left + start`, as `rows` says, where its
    /// pairs of texels are not sampled and put in at once.
    void sampleAndBlend(const DrawState& state, const RowSampling& rows, const TexelReach& up, int left, int y,
                        int start, int end, int from, int to);
    /// Fills a triangle as GL's renderer does where a corner or a texture coordinate is not a number: left out where
    /// a corner is none, and where a coordinate is not finite on a side of the texture, read there as none is read.
    /// So are a side's coordinates where two lie farther apart than a float holds, whose plane is none.
    void fillAnyTriangle(const DrawState& state, const Placed& a, const Placed& b, const Placed& c);
    /// The same for a triangle with a corner that is not a number, or coordinates that are not finite or far apart.
    [[gnu::cold, gnu::noinline]] void fillTriangleOfNone(const DrawState& state, const Placed& a, const Placed& b,
                                                         const Placed& c);
    /// Fills a triangle whose corners are numbers, and whose texture coordinates are finite and lie within a float of
    /// the first corner's.
    void fillTriangle(const DrawState& state, const Placed& a, const Placed& b, const Placed& c);
    /// Where the texels of a part of a picture that are not wholly clear lie: each centre within `radius` texels of
    /// `centre`, texels being a texel apart from their centres at a half; none of them where `radius` is below 0.
    struct VisibleDisc {
        std::uint64_t texture = 0;
        std::uint64_t revision = 0;
        /// The part: its first and last texel columns and rows.
        std::array<int, 4> part{};
        std::array<double, 2> centre{};
        double radius = -1;
    };
    /// The disc of the texels of `part` of the sampler's texture that are not wholly clear, found from its texels
    /// where `mayFind`, else none unless kept: those of the last few parts found are kept, as a train's puffs all read
    /// one part.
    const VisibleDisc* visibleDiscOf(const Sampler& sampler, const std::array<int, 4>& part, bool mayFind);
    /// Samples `count` centres of a row from column `first` into `_texels`, where the texture coordinates are `u` and
    /// `v` at the centre of column 0 and step by as much from one column to the next, on a canvas of `columns`;
    /// four at a time where `inOnePass`, as a row that goes in as it is sampled reads them, else each centre on its
    /// own, to the same texels.
    void sampleRow(const Sampler& sampler, double u, double uStep, double v, double vStep, int first, int count,
                   int columns, bool inOnePass);
    /// The one texel that every pixel of an upright rectangle reads, where all the texels that its rows and columns
    /// read are alike and few against its `pixels`; none otherwise. Asked only where `fillUpright` finds many pixels
    /// to each texel column read, of a clamped texture, whose rows read just the texel rows between those that its
    /// first and last read.
    std::optional<std::uint32_t> oneTexelOver(const DrawState& state, const PixelBox& box, float vBottom, float bottom,
                                              float vPerPixel, int leftmost, int rightmost, long long pixels) const;
    /// Fills `box` with `texel` under `tint`, put in by `blend`: copied or blended over as one colour, settled once
    /// for all rows, or each row shaded and blended as a row of texels would be.
    void fillWithOne(const DrawState& state, const Blend& blend, const PixelBox& box, std::uint32_t texel,
                     const std::array<float, 4>& tint);
    /// How texels under one tint go in, where `plainTint` says that the tint changes nothing; the colour matrix's
    /// steps are looked up only where `oneTint` says that every pixel takes that tint.
    Blend blendOf(const DrawState& state, bool plainTint, const std::array<float, 4>& tint, bool oneTint);
    /// Shades texels under one tint and blends them into row `y` from column `x`, as `blend` says.
    void blendRow(const DrawState& state, const Blend& blend, int x, int y, int count, const std::uint32_t* texels,
                  const std::array<float, 4>& tint);
    /// Shades texels under a tint, stepped by `tintStep` from one pixel to the next where it is not null, else by
    /// `steps` where they are given, and blends them into row `y` from column `x`.
    void shadeAndBlend(const DrawState& state, int x, int y, int count, const std::uint32_t* texels,
                       const std::array<float, 4>& tint, const std::array<float, 4>* tintStep,
                       const ChannelSteps* steps);
    /// Shades `count` pixels of row `y` from column `x`, whose sources are in `_shaded`, into the canvas.
    void blendSpan(const DrawState& state, int x, int y, int count, const std::uint32_t* source);
    /// The steps that shade as the draw's colour matrix does under `tint`, where the draw may take them and there are
    /// some; null otherwise. Those of the last few matrices and tints are kept, as one pulse is drawn in many parts.
    const ChannelSteps* channelStepsFor(const DrawState& state, const std::array<float, 4>& tint);
    /// Puts the shaded colour of the texels read into `_shaded`, by `steps` where they are given and the tint does
    /// not step, and returns it.
    const std::uint32_t* shadeSpan(const DrawState& state, const std::uint32_t* texels, int count,
                                   const std::array<float, 4>* tint, const std::array<float, 4>* tintStep,
                                   const ChannelSteps* steps);

    /// The corners of the draw being made, the first `_corners` of them; the rest are left from larger draws.
    std::vector<Placed> _placed;
    std::size_t _corners = 0;
    /// For each corner, the draw that placed it last, counted by `_placing`.
    std::vector<std::uint64_t> _placedIn;
    std::uint64_t _placing = 0;
    /// The corners kept for each name of `DrawState::keptCorners`, by the name less one; the rounds of
    /// `forgetKeptCorners`, and the stamps that the kept corners and pairs are given.
    std::vector<KeptCorners> _keptCorners;
    std::uint64_t _keptCornersRound = 1;
    std::uint64_t _keptCornersStamp = 0;
    /// The room of the kept draws' corners, their stamps and pairs, shared by the draws of a round, each taking a
    /// stretch of it as it is first drawn in the round, `_keptTaken` of it so far. It grows only to what the round
    /// with the most kept corners takes, as the names of a frame's draws are their places, which move from frame to
    /// frame whenever a draw comes or goes before them.
    std::vector<Placed> _keptPlaced;
    std::vector<std::uint64_t> _keptPlacedIn;
    std::vector<KeptCorners::Pair> _keptPairs;
    std::size_t _keptTaken = 0;
    std::vector<std::uint32_t> _texels;
    /// Samples of no colour and no alpha, never written: those left out of kept rows, where they must be shaded.
    std::vector<std::uint32_t> _zeros;
    /// At least `count` of `_zeros`.
    const std::uint32_t* zerosFor(int count) {
        if (_zeros.size() < static_cast<std::size_t>(count)) {
            _zeros.resize(static_cast<std::size_t>(count), 0);
        }
        return _zeros.data();
    }
    std::vector<std::uint32_t> _shaded;
    /// A kept draw's palette shaded through the draw's matrix, for the draw being made, and its colours as samples
    /// where it is not shaded so.
    std::vector<std::uint32_t> _shadedPalette;
    std::vector<std::uint32_t> _unindexed;
    /// Kept samples' places one by one, on their way to a row's runs or from them.
    std::vector<std::uint16_t> _indexRoom;
    /// The colours of `count` indexed samples of `kept`, from its palette.
    const std::uint32_t* colorsOf(const KeptSamples& kept, const std::uint16_t* indices, int count);
    /// The discs last found by `visibleDiscOf`, the oldest next taken.
    std::array<VisibleDisc, 8> _visibleDiscs{};
    std::size_t _nextVisibleDisc = 0;
    /// A tint that changes across a row: its weights at each pixel, in runs of red, green, blue and alpha.
    std::vector<float> _tintWeights;
    /// For an upright rectangle: the texel columns that each pixel column reads, and their weights.
    std::vector<std::int32_t> _columns;
    std::vector<std::uint16_t> _columnWeights;
    /// The same, once for each channel of a pixel.
    std::vector<std::uint16_t> _columnWeightsByChannel;
    /// For its pixel rows: the texel rows that each reads, two by two, and the second's weight.
    std::vector<std::int32_t> _rowTexels;
    std::vector<std::uint16_t> _rowWeights;
    /// Each pixel column's pair of neighbouring texels, and the weight of the second, twice, as the pairs' loops read
    /// it: once for each word of a pixel's channels split in halves.
    std::vector<std::int32_t> _pairs;
    std::vector<std::uint16_t> _pairWeightsTwice;
    /// A row of texels mixed with the one above it.
    std::vector<std::uint32_t> _mixedRow;
    /// For an upright rectangle whose columns lie far apart: the first and last column that it reads of each stretch
    /// of a cache line's texels, and of those the ones whose lines it asks for ahead of reading them.
    std::vector<std::int32_t> _stretchReads;
    std::vector<std::int32_t> _fetchedColumns;
    std::uint64_t _texelLinesFetchedApart = 0;
    /// What rectangles through a colour matrix sampled lately, and the frames counted by `beginFrame`.
    using KeptTable = std::unordered_map<KeptSamples::Key, std::unique_ptr<KeptSamples>, KeptSamples::KeyHash>;
    KeptTable _keptSamples;
    /// Entries let go of, emptied, to be taken up again by the next draws seen again: draws that come and go would
    /// otherwise take two blocks from the heap for each. Together with those kept, no more than the most draws that
    /// are kept (`MOST_KEPT_DRAWS`).
    std::vector<KeptTable::node_type> _spareSamples;
    /// The draws seen once and not yet given an entry, by their keys' hashes, each with the frame that saw it: under a
    /// pan every moving draw through a colour matrix is new in each frame and never drawn alike again, and an entry of
    /// `_keptSamples` for each, taken up and let go two frames later, cost more than drawing it. A draw found here in a
    /// later frame takes its entry then, as it would have kept its samples from its second sighting on.
    struct NotedDraws {
        /// A slot each, by the hash's high bits: 0 where empty, 1 where one was taken out, else the hash with its two
        /// lowest bits the frame that saw it, modulo four.
        std::vector<std::uint64_t> slots;
        std::size_t count = 0;
        std::size_t takenOut = 0;
        /// How many were noted in this frame and the two before it, each at its frame's number modulo three.
        std::array<std::size_t, 3> notedIn{};
        std::vector<std::uint64_t> kept;
        /// Where each slot that is not empty lies, as many as `count` and `takenOut` together.
        std::vector<std::uint32_t> held;
    };
    /// The frame that first saw the draw of `hash` where it was seen before, which leaves it noted; otherwise notes
    /// it, if there is room, and gives none.
    std::optional<std::uint64_t> seenBefore(std::size_t hash);
    /// Takes the draw of `hash` out of those noted, as it is given its entry.
    void stopNoting(std::size_t hash);
    /// Forgets the noted draws that the frame before last or any later one did not see, and what was taken out.
    void forgetNotedBefore(std::uint64_t frame);
    NotedDraws _noted;
    long long _keptBytes = 0;
    /// Of those, the room of the samples kept only as their rectangles are drawn well under their size.
    long long _keptShrunkBytes = 0;
    std::uint64_t _frame = 0;
    /// How many of `_keptSamples` a frame used last, for this frame and the two before it, each at its frame's number
    /// modulo three: a frame that begins after all of them were used in the two before lets none go.
    std::array<std::size_t, 3> _lastUsedIn{};
    /// The frame in which the samples of a full table were last looked through for those to let go, if any.
    std::optional<std::uint64_t> _frameLetGoFull;
    /// The steps found for the last few colour matrices and tints, or that there are none, the oldest replaced first,
    /// and the one looked up last.
    struct StepsFound {
        std::array<float, 20> matrix{};
        std::array<float, 4> tint{};
        std::optional<ChannelSteps> steps;
    };
    std::vector<StepsFound> _stepsFound;
    std::size_t _oldestStepsFound = 0;
    std::size_t _lastStepsFound = 0;
};

} // namespace duzeva::host
