#pragma once

#include "runtime/Object.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/geom/GMatrix.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace duzeva::zentile {

class GFilter;
class GNode;
class GTexture;
class GTexturedQuad;
class IGContext;

/// The draws that each subtree of the scene made in the last frame, so that a subtree whose every input is as it was
/// then hands the context the same draws again without being walked: most of the station stands still from frame to
/// frame, and walking its nodes, which lie scattered in memory, costs more than their draws.
///
/// A node's setters of what reaches a draw (its transform, colour, visibility, camera group, clipping, children and
/// components) stamp it and every node above it with a change count. A subtree is taken over only when no stamp in it
/// is newer than its record, when what its parent gave it (world values, the flags that tell its children to derive
/// theirs, the camera's group, the render matrix) is the same, and when each textured quad that drew in it still has
/// the texture, filter and blend mode that it drew with: a quad stamps its node when given others, so the quads are
/// asked only where that cannot be told (`unstampedQuadChanges`). Its draws go through the context as before, so the
/// textures' own state, what the view shows and the batching are worked out afresh. A subtree in which anything else
/// drew, or clipped, or that holds an animation, is walked in every frame. What lies below a subtree taken over is not
/// visited, so its own records lapse: the first change in it after a still frame walks it whole, and later ones only
/// their path.
class GKeptDraws final : public virtual Object {
public:
    /// A quad without a texture draws nothing, which is kept too, so that a texture given to it later is seen.
    enum class Kind : std::uint8_t { Placed, Matrix, Nothing };

    /// One draw of a textured quad, with the arguments it gave the context.
    struct Draw {
        /// The quad that made it, which a component of a node in the subtree holds while the subtree is unchanged.
        const GTexturedQuad* quad = nullptr;
        GTexture* texture = nullptr;
        GFilter* filter = nullptr;
        GBlendMode blendMode = GBlendMode::NORMAL;
        Kind kind = Kind::Placed;
        bool ignoreMatrix = false;
        /// x, y, scale x and y, rotation, then the colour; or the matrix's six values, then the colour.
        std::array<double, 10> values{};

        /// Makes the call of the context that the quad makes, whether it is walked or its draw is kept.
        void makeThrough(IGContext& context) const;
        bool operator==(const Draw& other) const;
    };

    /// What a node's subtree is given besides its own nodes' state.
    struct Given {
        int cameraGroup = 0;
        bool transformUpdated = false;
        bool colorUpdated = false;
        bool renderAsMask = false;
        bool useMatrix = false;
        /// The node's world values once derived: position, scale, rotation, then the colour.
        std::array<double, 9> world{};
        /// The render matrix that the node's own goes through, where matrices are used.
        GMatrix sceneMatrix;

        bool operator==(const Given& other) const;
    };

    /// What a node holds of its subtree's record: the newest change in the subtree, by `changeCount`, and the drawn
    /// frame and place of the subtree's kept draws.
    struct Mark {
        std::uint64_t drawsChangedAt = 0;
        std::uint32_t frame = 0;
        std::uint32_t subtree = 0;
    };

    /// Where a subtree's walk began: its first piece, and how many draws the frame had kept before it.
    struct Recording {
        std::size_t firstPiece = 0;
        std::uint64_t drawsBefore = 0;
        std::uint64_t spoils = 0;
        std::uint64_t contextCalls = 0;
        std::uint64_t nothings = 0;
        std::uint64_t openedAt = 0;
        /// The context's run of the walk's draws (`IGContext::beginRun`).
        std::uint32_t run = NO_RUN;
    };

    /// No run of the context's.
    static constexpr std::uint32_t NO_RUN = UINT32_MAX;

    /// Counts the changes of what reaches a draw; a node keeps the count of the last one in its subtree.
    static inline std::uint64_t changeCount = 0;
    /// Counts the calls that draw, or change what draws, on the scene's context.
    static inline std::uint64_t contextCalls = 0;
    /// Walks each subtree that would be taken over too, and raises an error naming the node where the walk draws
    /// otherwise: a change that stamped nothing. The play tool sets it.
    static inline bool check = false;

    /// What the frame drawn last, or being drawn, did with its subtrees.
    struct Counts {
        int walked = 0;
        int takenOver = 0;
        /// Of those taken over, those that the context made again as in the last frame (`IGContext::repeatRun`).
        int repeated = 0;
    };

    /// A drawn frame begins: the records of the last one are the ones that can be taken over.
    void beginFrame();
    const Counts& counts() const { return _counts; }
    /// The number of the frame being drawn, or drawn last, counted from 1.
    std::uint32_t frame() const { return _frame; }

    /// Something that cannot be taken over draws, clips or animates in the subtrees being walked.
    void spoil() { ++_spoils; }
    bool isRecording() const { return _open > 0; }
    /// Keeps a draw of a quad in the subtrees being walked.
    void record(const Draw& draw);

    // A node is known here only by its address and its `Mark`, which it hands in itself, so that the kept draws
    // know nodes no further while a node knows them whole.

    /// The last frame's record of the node's subtree, where every input of it is as it was then; or none.
    std::optional<std::size_t> stillSubtree(const GNode& node, const Mark& mark, const Given& given) const;
    /// Makes the subtree's draws again through the context and keeps them for the next frame. Where the context can
    /// make them as it made them in the last frame (`IGContext::repeatRun`), they are not read.
    void drawAgain(const GNode& node, Mark& mark, std::size_t subtree, IGContext& context);

    Recording open(IGContext& context);
    /// Whether the walk that `recording` began, not yet closed, drew just what the last frame's record `checked` holds
    /// and nothing that is not kept. The node asks it while `check` is on, of the record that would have been taken
    /// over.
    bool drewAsKept(const Recording& recording, std::size_t checked) const;
    /// Whether the context's run of the walk that `recording` began, now closed, came out as the run of the record
    /// `checked` wherever the context would have made that one again.
    bool ranAsKept(const Recording& recording, std::size_t checked, const IGContext& context) const;
    /// Keeps what the node's walk drew, unless it was spoiled.
    void close(const Recording& recording, const GNode& node, Mark& mark, const Given& given, IGContext& context);

private:
    /// Draws lie in blocks, which a draw once kept never leaves: a frame's list holds pieces of blocks, and a subtree
    /// taken over hands the next frame's list its pieces rather than copies of its draws. A block is written only
    /// where no piece reaches yet, and is given back once no piece of the last frame or this one reaches it.
    static constexpr std::uint32_t DRAWS_A_BLOCK = 64;
    static constexpr std::uint32_t NO_BLOCK = UINT32_MAX;
    /// A draw as it lies in its block: what making it again reads, in one line of memory, as a still frame makes some
    /// thousand of them again. Its tint and filter lie in its `Tail`, which is read only where it has them.
    struct alignas(64) Kept {
        GTexture* texture = nullptr;
        /// Its kind, blend mode and matrix mode, and whether its tail holds a tint or a filter.
        std::uint64_t flags = 0;
        /// x, y, scale x and y and rotation; or the matrix's six values.
        std::array<double, 6> numbers{};
    };
    /// What else a kept draw was made with, beside it in its block.
    struct Tail {
        const GTexturedQuad* quad = nullptr;
        GFilter* filter = nullptr;
        std::array<double, 4> color{};
    };
    struct Block {
        std::array<Kept, DRAWS_A_BLOCK> draws;
        std::array<Tail, DRAWS_A_BLOCK> tails;
    };
    /// A run of draws that lie side by side in one block, with their tails.
    struct Piece {
        const Kept* first = nullptr;
        const Tail* firstTail = nullptr;
        std::uint32_t count = 0;
        std::uint32_t block = 0;
    };
    static Kind kindOf(const Kept& kept);
    static Draw drawOf(const Kept& kept, const Tail& tail);
    static void makeThrough(const Kept& kept, const Tail& tail, IGContext& context);
    struct Subtree {
        const GNode* node = nullptr;
        std::uint64_t openedAt = 0;
        Given given;
        /// Its pieces in its frame's list.
        std::size_t firstPiece = 0;
        std::size_t lastPiece = 0;
        /// How many of its draws made no call of the context, and the context's run of them.
        std::uint64_t nothings = 0;
        std::uint32_t run = NO_RUN;
    };

    bool isSpoiled(const Recording& recording) const;
    void keep(Mark& mark, const Subtree& subtree);
    void takeFreshBlock();
    /// Grows this frame's list, and the last frame's with it, to hold `count` more pieces.
    void makeRoomForPieces(std::size_t count);
    void givePiece(const Piece& piece);
    void freeBlocksOutOfReach();

    std::vector<std::unique_ptr<Block>> _blocks;
    /// The drawn frame in which a piece of each block last went into a frame's list.
    std::vector<std::uint32_t> _blockUsedAt;
    std::vector<std::uint32_t> _freeBlocks;
    /// The block that new draws go into, and how much of it is written.
    std::uint32_t _fresh = NO_BLOCK;
    std::uint32_t _freshFill = 0;
    /// Whether the next draw joins the frame's last piece: that piece ends where the fresh block's writing does, and no
    /// subtree began, ended or was taken over since, as a subtree's pieces are its own.
    bool _extendable = false;
    std::vector<Piece> _pieces;
    std::vector<Piece> _lastPieces;
    /// Counts the draws that this frame's list holds.
    std::uint64_t _drawCount = 0;
    std::vector<Subtree> _subtrees;
    std::vector<Subtree> _lastSubtrees;
    /// Counts drawn frames from 1.
    std::uint32_t _frame = 1;
    int _open = 0;
    Counts _counts;
    std::uint64_t _spoils = 0;
    /// Whether no quad may draw otherwise since the last frame without a stamp, so that a still subtree's quads need
    /// not be asked (`stillQuadsNotAsked`), and `unstampedQuadChanges` as this frame began.
    bool _quadsStamped = false;
    std::uint64_t _unstampedQuadChanges = 0;
    /// Counts the draws kept that made no call of the context.
    std::uint64_t _nothings = 0;
};

/// Whether the quad that made a kept draw would make it the same now, its node's state aside: the same texture, filter,
/// blend mode and matrix mode, and still a quad whose draws are kept. Defined with `GTexturedQuad`, so that the kept
/// draws know quads no further while a quad knows them whole.
bool drawsAsKept(const GKeptDraws::Draw& draw);
/// Counts the changes that may make a quad draw otherwise without stamping its node, as a quad stamps it when given
/// another texture, filter, blend mode, matrix mode or animation: a texture that took another kind of source. While
/// it stands, a subtree that no stamp reached draws as `drawsAsKept` would find. Defined with `GTexturedQuad`.
std::uint64_t unstampedQuadChanges();
/// Asks the processor to fetch what `drawsAsKept` reads of a kept draw's quad, which lies scattered in memory with the
/// nodes. Defined with `GTexturedQuad`, as `drawsAsKept` is.
void askForKeptQuad(const GTexturedQuad* quad);
/// Asks the processor to fetch what the context reads of a kept draw's texture when the draw is made again. Only for a
/// draw whose quad still holds the texture: one let go since the last frame may be freed.
void askForKeptTexture(const GTexture* texture);

} // namespace duzeva::zentile
