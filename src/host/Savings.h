#pragma once

namespace duzeva::host {

/// The ways in which the program draws less than all of every frame. None of them changes what a frame shows, so
/// each can be turned off, which a test does to show just that.
struct Savings {
    /// The screen's picture is kept from frame to frame, and a frame draws again only where it differs from the one
    /// before; a frame that differs nowhere is not shown again. It takes a device that can keep the picture.
    bool redrawOnlyChanges = true;
    /// A draw of an opaque picture, or of only the opaque texels of one, with an opaque tint, under a blend that would
    /// only copy it, is drawn unblended.
    bool opaqueWithoutBlending = true;
    /// With `redrawOnlyChanges`, what opaque draws after it hide wholly is not drawn again, and a change under them
    /// is no change: the station under a screen that covers it, the sky behind the ground.
    bool hiddenNotDrawn = true;
    /// With `redrawOnlyChanges`, a window whose surface keeps what it shows is given only the changed parts of the
    /// kept picture.
    bool showOnlyChanges = true;
    /// With `hiddenNotDrawn`, a draw made again in a box is cut to the part of the box that the opaque draws after it
    /// leave showing: the ground under the rails and the trains, where a changed box reaches them.
    bool cutToWhatShows = true;
    /// With `redrawOnlyChanges`, a window whose surface keeps what it shows is itself the kept picture: the changed
    /// parts are drawn straight into it, and no picture is copied there.
    bool drawInKeptWindow = true;
    /// With `redrawOnlyChanges`, a draw whose material changed counts as changed only where its triangles lie, not
    /// in the whole box around them.
    bool damagePerTriangle = true;
    /// With `hiddenNotDrawn`, the opaque parts of a picture drawn through a colour matrix that keeps its alpha, as
    /// a pulsing tint on a train, hide what lies below them.
    bool colorMatrixHides = true;
    /// With `redrawOnlyChanges`, a draw made again in a box is cut to the part that its picture's texels that are
    /// not wholly clear reach, as a blend by the picture's alpha changes nothing elsewhere.
    bool clearNotDrawn = true;
    /// While the player does nothing, the desktop runs only the frames that it draws, not one each refresh.
    bool onlyDrawnFramesWhileIdle = true;
    /// A draw through a colour matrix that only weighs red, green and blue each by itself, by at most one, and keeps
    /// the alpha, as a pulsing tint on a train does, is drawn with the plain shader and its weights in the tint: a
    /// software GL renderer samples a picture for the plain shader at a fraction of the cost. GL alone does this; the
    /// processor's device rounds a plain tint to whole steps, a step off the matrix's colour, so it keeps the matrix.
    bool colorMatrixAsTint = true;
    /// With `clearNotDrawn`, each piece of a draw made again in a box, two triangles, is cut on its own before the
    /// pieces are joined into the draw's scissor: to what the texels that the box's pixels read of it reach, rather
    /// than all of its texels that are not wholly clear, and, with `cutToWhatShows`, to what the opaque draws after it
    /// leave showing. The station's wide pieces that are clear but for lines across them then reach a strip of each
    /// box, and the ground beside a train only the part of the box that the train leaves.
    bool cutEachPiece = true;
    /// While the player does nothing, no answer is awaited and the screen has shown nothing new for half a second, the
    /// desktop draws 10 frames a second rather than 30, and wakes for the player's input and for a timer when it
    /// is due.
    bool fewerFramesWhileStill = true;
    /// The batcher gives the pieces of a picture that read only its opaque texels, under an opaque tint and a blend
    /// that would only copy them, draws of their own that say so (`Material::readsOnlyOpaque`), which
    /// `opaqueWithoutBlending` then draws unblended: the opaque parts of an atlas with clear texels elsewhere.
    bool opaquePiecesApart = true;
    /// With `redrawOnlyChanges`, a draw made again in a box is handed to the renderer with only the triangles that may
    /// change the part of the box that it is drawn in, and only their corners: the renderer on the processor
    /// transforms and sorts every triangle that it is given, wherever the scissor lets it draw.
    bool onlyTrianglesThatReach = true;
    /// With `cutToWhatShows`, a draw made again in a box is drawn in up to four parts around the largest part of it
    /// that one opaque draw after it surely paints, where that is large: the ground under a train that stands in the
    /// middle of a box, which the scissor around what shows of the ground would take in.
    bool drawAroundCovers = true;
    /// With `redrawOnlyChanges`, what a changed triangle may touch is the pixels whose centres lie in the box around
    /// its corners, rather than that box grown by a pixel each way.
    bool tightBoxes = true;
    /// While the player does nothing and nothing loads, the desktop confines every thread of the process to two of
    /// the cores that it may run on, and gives it back all of them at the next input: the renderer on the processor
    /// wakes a thread for each core at every drawn frame, and on a quiet machine each of those wakes a sleeping core.
    bool fewerCoresWhileIdle = true;
    /// On X11, with the processor's renderer, the desktop's sleep between frames watches the connection to the X
    /// server, and the events are taken from it only where it sent something, or SDL may still hold some or settle
    /// some later: a standing station's frame reads the connection and polls it for nothing no more.
    bool eventsOnlyWhenSent = true;
    /// The UI is measured and placed again only where something marked it, not all of it every frame. It changes no
    /// draw either, only how much is worked out before them.
    bool layOutOnlyChanges = true;
    /// A quad that lies wholly outside what the camera or target it is drawn through shows is not handed to the
    /// device: the scenery and the trains beside a zoomed-in station.
    bool unseenQuadsLeftOut = true;
    /// A subtree of the scene whose nodes, textured quads and what its parent gives it are all as they were in the
    /// last drawn frame hands the context the draws it made then, without being walked: the still station.
    bool keepStillDraws = true;
    /// With `keepStillDraws`, a still subtree's textured quads are not asked whether they would draw as they did: a
    /// quad stamps its node when it is given another texture, filter, blend mode, matrix mode or animation, and the
    /// quads lie scattered in memory. Only in a frame after a texture took another kind of source are they asked.
    bool stillQuadsNotAsked = true;
    /// A UI tree of which nothing was changed, stamped or laid out since its last drawn frame, under the same view,
    /// hands the context the calls it drew with then, without walking its elements: the still panels over the station.
    bool keepStillPanels = true;
    /// The pointer's walk of a UI tree passes over each subtree that lies wholly elsewhere, by the box around what
    /// in it can take the pointer, kept until something in it moves, shows, hides or changes its skin or padding. It
    /// changes no event, only how much of the tree is walked.
    bool passOverUnreachedElements = true;
    /// With `redrawOnlyChanges`, on a device whose picture can be moved alike, a part of the kept picture whose draws
    /// all moved by the same whole pixels since the last frame, as the scenery under a pan, is moved with them rather
    /// than drawn again: only what came into view and what else changed are drawn.
    bool moveKeptPicture = true;
    /// On the renderer on the processor, a triangle under one colour whose blend copies its texels or blends them
    /// over what lies below, as a turned or scaled sprite such as a locomotive's smoke, puts each pixel in as it is
    /// sampled, and its edges are stepped from row to row rather than found anew by a division in each. It draws the
    /// same pixels as a row sampled whole and then blended.
    bool trianglesInOnePass = true;
    /// On the renderer on the processor, with triangles in one pass, a turned row blended by its alpha, as a smoke
    /// puff's, walks only its columns that may read a texel of its picture that is not wholly clear: those inside the
    /// disc around the part of the picture that its triangle reads which holds all such texels, grown by a bilinear
    /// read's reach. The disc is found once for a texture's part and revision; each row is cut by one quadratic, and a
    /// row wholly outside it is not walked. A sample of wholly clear texels leaves its pixel as it was.
    bool clearCornersNotWalked = true;
    /// On the renderer on the processor, an upright picture drawn through a colour matrix, as a waiting locomotive's
    /// pulse, keeps the colours that it sampled, before the matrix, for its rows inside the target; drawn again with
    /// the same texture unchanged, the same corners, texture coordinates and reads, it shades those rather than
    /// reading its texture again. One that a box cuts keeps them only from the frame after its first on, as a picture
    /// that moves under a pan is drawn in several boxes of one frame, and found again after only where it keeps them
    /// by its place within a pixel (`keepMovedSampledColors`). What was not drawn in the last two frames is let go.
    bool keepSampledColors = true;
    /// On the renderer on the processor, a turned triangle drawn through a colour matrix, as a waiting locomotive's
    /// wheels and rods under its pulse, keeps what it sampled as `keepSampledColors` does, row by row inside the
    /// target; drawn again in a later frame, placed alike on the same texture unchanged, it shades those.
    bool keepTurnedSampledColors = true;
    /// On the renderer on the processor, an upright picture drawn at two thirds of its size or less both ways, as a
    /// train's wagons on the zoomed-in station, keeps what it sampled as `keepSampledColors` does, under any shader:
    /// each of its pixels mixes texels from two rows of the texture that lie some 1.5 pixels' texels apart or more,
    /// so a row of those reads three times the memory of a row of the colours kept or more.
    bool keepShrunkSampledColors = true;
    /// With `keepShrunkSampledColors`, so does one drawn at five sixths of its size or less both ways, as the scenery
    /// of the zoomed-in station at four fifths of its own: its rows are drawn again in every frame in front of the
    /// waiting locomotives under their pulse, each reading two rows of texels a quarter wider than itself, where the
    /// colours kept, their wholly clear runs left out, read less.
    bool keepSlightlyShrunkSampledColors = true;
    /// On the renderer on the processor, a picture that keeps its samples (`keepSampledColors`,
    /// `keepTurnedSampledColors`, `keepShrunkSampledColors`) keeps them by where it lies within a pixel, not on the
    /// target: moved by whole pixels, as every picture under a pan, it shades those kept where it lay, as it samples
    /// the same texels at each pixel of it. Two alike, as two wagons of a kind, keep them once.
    bool keepMovedSampledColors = true;
    /// On the renderer on the processor, the samples kept of a picture drawn through a colour matrix
    /// (`keepSampledColors`, `keepTurnedSampledColors`) are kept as the places of their colours in a palette of the
    /// picture's own, each in half a word: a waiting locomotive's parts hold a few hundred colours each. Each draw
    /// shades the palette through its matrix once, and puts in each pixel the shaded colour of its sample, blended
    /// as it was: each frame reads half the memory of the colours kept, and shades each colour once, not each pixel.
    /// A picture of more colours than a quarter of its samples, or 1,024, keeps its colours as they are.
    bool indexKeptSamples = true;
    /// With `redrawOnlyChanges`, on the renderer on the processor, a changed box whose changes all lie above the
    /// first draws of the frame, as a waiting locomotive's pulse over the ground, the platforms and the tracks, starts
    /// from a copy of what those draws gave there, kept from the frame in which it was taken, rather than making them
    /// again. The copy is taken again where one of them, or what the opaque draws above them paint, changes, and
    /// higher where a box's first changing draw now lies above it; it takes at most a picture of the screen's size.
    /// A frame whose boxes hold half the screen or more takes none: under a pan that is its first frame, and the next
    /// one moves the picture, which drops every part.
    bool keepWhatLiesBelow = true;
    /// With `redrawOnlyChanges`, a triangle that changed counts only where it can show: with `hiddenNotDrawn`, in
    /// what the opaque draws after it leave showing, and with `clearNotDrawn`, where its texels that are not wholly
    /// clear are read. A cloud drifting behind the hills, or the clear margins of a sprite's piece of an atlas, are not
    /// drawn again. Not in a frame in which `moveKeptPicture` looks for what moved, as under a pan.
    bool changesOnlyWhereShown = true;
    /// With `redrawOnlyChanges`, each draw of a frame is compared with a draw of the same kind in the last frame, the
    /// two frames' draws paired in their order as a diff pairs lines, rather than with the draw in its place: a draw
    /// that comes into view under a pan, or leaves it, then sets no draw after it against another kind of draw, and
    /// only it counts as changed, not nearly the whole screen.
    bool pairAlikeDraws = true;
    /// The desktop's window on X11 has the table of composed keys that its input method builds kept in the cache
    /// folder, and mapped back at the next start rather than read from the locale's file again (`keepComposeTableIn`).
    /// It changes no draw, only how soon the first one is made.
    bool keepComposeTable = true;
    /// The desktop's window, where the player's session has no message bus and no launcher for one, tells SDL so
    /// rather than letting it try to start one (`spareSessionBusLaunch`). It changes no draw, only how soon the first
    /// one is made.
    bool spareSessionBusLaunch = true;
    /// On the renderer on the processor, a picture from a file of the same bytes as one already decoded and unchanged
    /// since, as the game's loading screen's atlas after the first loading screen's, shares its texels rather than
    /// decoding the file again, until either changes. It changes no draw, only how soon the first one is made.
    bool decodeEachFileOnce = true;
    /// On the renderer on the processor, a colour matrix that weighs each channel by itself alone under one tint, as a
    /// waiting locomotive's pulse does, shades each channel in whole numbers, by a scale and an offset found for the
    /// matrix and tint to give each of the channel's 256 values the byte that its floats give; a matrix for which none
    /// do is shaded in floats.
    bool colorMatrixInSteps = true;
    /// With `hiddenNotDrawn`, the opaque draws over a draw are known to cover just what they covered over the draw of
    /// the last frame that it is paired with while each of them was paired in turn and covers what that covered, as in
    /// a still frame: what they cover is then neither compared with the last frame's nor copied again for it.
    bool keepCoversAsBefore = true;
    /// A picture kept as its file until it is first drawn is decoded as the first of its pieces is batched, rather
    /// than as the batch is drawn, so that the batching knows which of its texels are opaque (`opaquePiecesApart`):
    /// the first frame that shows it makes the draws that every later frame makes, and the frame after it, the first
    /// usable one at a start, draws again only what changed rather than nearly all the screen. It changes no pixel.
    bool decodeBeforeBatching = true;
    /// With `moveKeptPicture`, the pieces of two paired draws are matched once in a frame that looks for what moved:
    /// the matches that told by how much the draws moved also tell what changed in them. It changes no draw, only how
    /// much is worked out before them.
    bool matchPiecesOnce = true;
    /// With `moveKeptPicture`, the runs of squares left to draw again after a move, which never overlap, are the boxes
    /// as they stand while there are no more of them than boxes, rather than each cut against every box before it.
    /// It changes no draw, only how much is worked out before them.
    bool addRunsApart = true;
    /// With `redrawOnlyChanges`, two paired draws that hold different numbers of triangles are compared from both
    /// ends: the last triangles of each with the last of the other, as well as the first with the first. A quad put
    /// into the middle of a draw, as a letter into a label of the interface, then sets no triangle after it against
    /// another, and only what lies between the two ends that match counts as changed, not the rest of the draw.
    bool alignPairedTriangles = true;
    /// With `changesOnlyWhereShown`, a changed triangle whose box is that of one of the same draw just before it, as
    /// the other half of an upright rectangle, is not cut to where it shows again: it would add nothing. It changes no
    /// draw, only how much is worked out before them.
    bool cutChangesOnce = true;
    /// With `changesOnlyWhereShown`, what changed in a frame is made into boxes as it stands, before it is cut to where
    /// it shows, only when the box around all of it holds half of the screen or more, so that `moveKeptPicture` may
    /// look for what moved; the boxes of a frame with less would only be made again cut. It changes no draw, only how
    /// much is worked out before them.
    bool boxChangesOnlyForMoves = true;
    /// The search for the largest opaque range of a picture's piece, which the hidden draws are found by, leaves out
    /// the runs of a row under which the next row is opaque throughout, as no largest range ends there: the rows of
    /// the station's large opaque scenery that lie under wholly opaque rows are passed over. It finds the same range,
    /// and changes no draw, only how much is worked out before them.
    bool searchOnlyRowsThatEndRanges = true;
    /// The desktop draws the frame after the one in which a load ends at once, rather than on the beat at which the
    /// loading's frames were drawn: the station's first frame that the player can use then waits for no beat. It
    /// changes no draw, only how soon the first one is made.
    bool drawAtOnceAfterLoading = true;
    /// With `changesOnlyWhereShown`, what can show of a triangle that changed in a part of a thousand pixels or more
    /// is cut further by what the large partly opaque pieces drawn after it paint opaque, found in narrow strips of
    /// each piece's picture once it stands still and kept while it does, rather than as each piece's largest opaque
    /// rectangle alone: a cloud that drifts behind the mountains' sloping tops is not drawn again. Not under a pan,
    /// as `changesOnlyWhereShown`.
    bool coversInStrips = true;
    /// With `cutToWhatShows`, on the renderer on the processor, a draw made again in a box leaves out the rows, and
    /// the ends of rows, that the opaque parts of the draws after it in the box paint together, though no one of them
    /// paints all of them: the rails and the ground behind a locomotive's wheels, boiler and cab, or behind the two
    /// trains that pass before them.
    bool rowsCutUnderCovers = true;
    /// With `hiddenNotDrawn`, a draw whose opaque parts hold a sixty-fourth of the screen or less, and moved within
    /// the last second, as the new player's bobbing hint arrow, hides nothing below it: what it would hide is found
    /// anew for every draw below it in each frame that it moves, for the few pixels that it paints, while what covers
    /// them stays as it was and can be taken from the last frame. The boxes are still cut around it and row by row.
    bool smallMoversHideNothing = true;
    /// With `moveKeptPicture`, on the renderer on the processor, a turned picture that moved by the same whole pixels
    /// as the scenery around it, as a standing wagon's wheels under a pan, is moved with it rather than drawn again
    /// where it lay and where it lies, with all that lies under it there: the rasteriser samples each turned triangle
    /// from its own first column, so that it fills it alike wherever it lies by whole pixels.
    bool moveTurnedPieces = true;
    /// With `redrawOnlyChanges`, the batcher writes each draw call's corners where the call in its place of the last
    /// frame wrote them, and names them to the device as that call did where they came out the same to the bit, so
    /// that the damage tracking takes the draw as made of the same corners without reading the last frame's again.
    bool nameRepeatedCorners = true;
    /// With `changesOnlyWhereShown`, on the renderer on the processor, an upright picture that moved under one tint,
    /// its material as before, is not drawn again where each of its samples reads, in both frames, only texels of one
    /// colour, unless another change reaches there: the new player's flat cloud drifting by a fifth of a pixel a frame
    /// changes only along its edges. A box drawn again around such an inside is drawn in up to four parts.
    bool flatInsidesLeftOut = true;
    /// With `nameRepeatedCorners`, a still subtree's draws (`keepStillDraws`) or a still panel's calls
    /// (`keepStillPanels`) made again where the batcher stands as it stood where the same ones began in the last
    /// frame, and no texture changed what a draw or the batching reads of it since, are taken from what the batcher
    /// did for them then: the draw calls that they ended are made again from their places, named as the corners there
    /// decide, and the batcher is left as they left it, without reading the draws, their textures, their quads' keys or
    /// their pieces' answers.
    bool repeatKeptRuns = true;
    /// With `keepWhatLiesBelow` and `rowsCutUnderCovers`, on the renderer on the processor, a box that starts from the
    /// copy of what lies below is given back only the runs of each row of it that the opaque parts of the draws made
    /// again over it leave showing: the copy under a waiting train's body, its wheels or the next platform's edge,
    /// which those paint over, is not put back first.
    bool putBelowAroundCovers = true;
    /// With `changesOnlyWhereShown`, a draw made of the corners of its pair of the last frame, under the same
    /// projection, viewport and covers, of the same picture read the same way, as a waiting locomotive under its
    /// pulse, which changes only its colour matrix, has each changed triangle's box cut to where it can show the change
    /// as its pair's was in the last frame, not found again. It changes no draw, only how much is worked out before
    /// them.
    bool cutChangesAsBefore = true;
    /// With `repeatKeptRuns`, a standing train's parts are made again by the batcher as their run of the last frame
    /// where each part gives its pictures what it gave them then, its filter too, the pulse's changing matrix bound
    /// anew; a run whose first piece opened a batch of its own is made again after whatever batch is open before it,
    /// as that piece would have closed it (the parts' run follows the smoke's changing batch); and a run is made again
    /// after more or fewer pieces than came before it in the last frame. Drawing the batch open before such a run,
    /// which its first piece closes, is not the run's own: where those corners outgrew their place, as the smoke's do
    /// once it puffs more than it did as the places were laid out, the run is still made again after them.
    bool repeatStandingParts = true;

    /// Those of this process, as above from the start.
    static Savings& current() {
        static Savings savings;
        return savings;
    }

    /// Every saving off.
    static constexpr Savings none() {
        return {.redrawOnlyChanges = false,
                .opaqueWithoutBlending = false,
                .hiddenNotDrawn = false,
                .showOnlyChanges = false,
                .cutToWhatShows = false,
                .drawInKeptWindow = false,
                .damagePerTriangle = false,
                .colorMatrixHides = false,
                .clearNotDrawn = false,
                .onlyDrawnFramesWhileIdle = false,
                .colorMatrixAsTint = false,
                .cutEachPiece = false,
                .fewerFramesWhileStill = false,
                .opaquePiecesApart = false,
                .onlyTrianglesThatReach = false,
                .drawAroundCovers = false,
                .tightBoxes = false,
                .fewerCoresWhileIdle = false,
                .eventsOnlyWhenSent = false,
                .layOutOnlyChanges = false,
                .unseenQuadsLeftOut = false,
                .keepStillDraws = false,
                .stillQuadsNotAsked = false,
                .keepStillPanels = false,
                .passOverUnreachedElements = false,
                .moveKeptPicture = false,
                .trianglesInOnePass = false,
                .clearCornersNotWalked = false,
                .keepSampledColors = false,
                .keepTurnedSampledColors = false,
                .keepShrunkSampledColors = false,
                .keepSlightlyShrunkSampledColors = false,
                .keepMovedSampledColors = false,
                .indexKeptSamples = false,
                .keepWhatLiesBelow = false,
                .changesOnlyWhereShown = false,
                .pairAlikeDraws = false,
                .keepComposeTable = false,
                .spareSessionBusLaunch = false,
                .decodeEachFileOnce = false,
                .colorMatrixInSteps = false,
                .keepCoversAsBefore = false,
                .decodeBeforeBatching = false,
                .matchPiecesOnce = false,
                .addRunsApart = false,
                .alignPairedTriangles = false,
                .cutChangesOnce = false,
                .boxChangesOnlyForMoves = false,
                .searchOnlyRowsThatEndRanges = false,
                .drawAtOnceAfterLoading = false,
                .coversInStrips = false,
                .rowsCutUnderCovers = false,
                .smallMoversHideNothing = false,
                .moveTurnedPieces = false,
                .nameRepeatedCorners = false,
                .flatInsidesLeftOut = false,
                .repeatKeptRuns = false,
                .putBelowAroundCovers = false,
                .cutChangesAsBefore = false,
                .repeatStandingParts = false};
    }
};

} // namespace duzeva::host
