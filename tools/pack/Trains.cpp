/*
 * Turns the SVG pictures of locomotives and wagons into a day container, a night container and a
 * thumbnail each, and serves them as content files. A picture is split into its top-level groups;
 * each is drawn alone, and its id decides whether it becomes a turning wheel, a moving rod, a
 * folding pantograph, a still picture or a bare position. The writer gathers nodes, symbols,
 * pictures and animations separately while groups are added, so its bytes and the atlas are taken
 * after the last one. Symbols refer to atlas pictures by number, which ties the container's files
 * together.
 */
#include "pack/Trains.h"

#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/definitions/structure/Timelines.h"
#include "game/model/train/TrainRenderData.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Atlas.h"
#include "pack/Containers.h"
#include "pack/Svg.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>
#include <set>

namespace duzeva::pack {

namespace {

using Ids = game::ResourcesIdsFactory;

/// Pixels to a unit of the picture. The station draws a part at half a scene unit to its unit, and the camera zooms
/// in to 4 at most.
constexpr double PIXELS_PER_UNIT = 2;
// Length in pixels of a thumbnail's longer side; the shorter one follows the picture's
// proportions.
constexpr double THUMBNAIL_SIDE = 256;

/// The client turns a wheel through this many frames in each turn distance.
constexpr int WHEEL_FRAMES = 90;
/// The pantograph's frames, from raised to folded.
constexpr int PANTOGRAPH_FRAMES = game::TrainRenderData::PANTOGRAPH_FRAME_DOWN + 1;
// Steps in the rod's circle. It divides WHEEL_FRAMES evenly, 90 / 18 = 5, so the keys fall on
// whole frames at equal distances.
constexpr int ROD_KEYS = 18;

using Flags = game::StructureSerializer;
using Timelines = game::AnimationSerializer;

/// One top-level group of a picture, drawn alone and cut to what it covers.
struct Layer {
    std::string name;
    Xml group;
    std::optional<Cutout> cutout;
};

Layer drawLayer(const Source& variant, Xml group) {
    Layer layer{.name = group.get("id").value_or(""), .group = group};
    // The body keeps the whole width, which is the part's length on the rails.
    layer.cutout = cutOut(alone(variant, layer.name), PIXELS_PER_UNIT, 0, layer.name == "body");
    return layer;
}

/// The structure of one part: a node for each layer, and the animations of wheels, rods and pantographs.
class StructureWriter {
public:
    // Keeps a reference, so the source must outlive the writer.
    StructureWriter(const Source& svg) : _svg(svg) {}

    void add(const Layer& layer) {
        const Xml& group = layer.group;
        // The rod's id also begins with "wheel" and has to be excluded here to reach its own
        // branch.
        if (layer.name.starts_with("wheel") && layer.name != "wheel_rod") {
            const auto [x, y] = pivotOf(group);
            // Turns in one run of 90 frames: 1 gives 360 degrees, or 4 a frame, and 2 gives 720. A
            // whole number ends the run where it began, so it repeats without a jump.
            const double turns = numberOr(group, "data-turns", 1);
            BigEndian timeline;
            timeline.u8(Timelines::SIMPLE_ROTATION_TIMELINE)
                .s16(0)
                .u8(game::SimpleRotationTimeline::CW)
                .f32(360 * turns);
            addAnimated(layer, x, y, WHEEL_FRAMES, timeline);
        } else if (layer.name == "wheel_rod") {
            // Without data-crank the radius is 0, all offsets are zero and the rod stays still.
            addAnimated(layer, 0, 0, WHEEL_FRAMES, crankTimeline(numberOr(group, "data-crank", 0)));
        } else if (layer.name == "troley") {
            const auto [x, y] = pivotOf(group);
            const double folded = numberOr(group, "data-folded", 0.25);
            BigEndian timeline;
            timeline.u8(Timelines::SCALE_TIMELINE).s16(0);
            // Two keys, the first and last frame, then four values, an x and a y scale for each
            // key: (1, 1) raised and (1, folded) at the end. The default of 0.25 leaves a quarter
            // of the height.
            timeline.s16(2).s16(0).s16(PANTOGRAPH_FRAMES - 1);
            timeline.s16(4).f32(1).f32(1).f32(1).f32(folded);
            addAnimated(layer, x, y, PANTOGRAPH_FRAMES, timeline);
        } else if (!layer.cutout) {
            // Nothing to draw, but the client asks for the place: where smoke leaves, say.
            const auto [x, y] = group.exists("data-pivot") ? pivotOf(group) : std::pair(0.0, 0.0);
            node(0, Flags::FLAG_NAME | Flags::FLAG_VISIBLE | Flags::FLAG_POSITION, layer.name).f32(x).f32(y);
        } else {
            node(0, Flags::FLAG_NAME | Flags::FLAG_VISIBLE | Flags::FLAG_SYMBOL, layer.name).s16(symbol(layer, 0, 0));
        }
    }

    /// The pictures by their numbers.
    const std::map<std::string, host::Image>& pictures() const { return _pictures; }

    // The counts stand before their blocks and are known only once all layers are added, hence the
    // separate buffers joined here.
    std::string bytes() const {
        BigEndian file;
        file.u32(0).s16(1).s16(_nodeCount).bytes(_nodes.result());
        file.s16(static_cast<int>(_pictures.size())).bytes(_symbols.result());
        file.s16(_animationCount).bytes(_animations.result());
        return file.result();
    }

private:
    std::pair<double, double> pivotOf(const Xml& group) const {
        const std::vector<double> pivot = numbersOf(_svg, group, "data-pivot");
        if (pivot.size() != 2) {
            _svg.fail(fmt::format("\"{}\" needs a data-pivot of two numbers", group.get("id").value_or("")),
                      _svg.text.find(fmt::format("id=\"{}\"", group.get("id").value_or(""))));
        }
        return {pivot[0], pivot[1]};
    }

    double numberOr(const Xml& group, const char* attribute, double fallback) const {
        const std::vector<double> numbers = numbersOf(_svg, group, attribute);
        return numbers.empty() ? fallback : numbers.front();
    }

    /// The rod stays level while its ends circle clockwise with the cranks, starting from the right.
    static BigEndian crankTimeline(double radius) {
        // One key more than there are steps, so that frame 90 repeats the position of frame 0 and
        // the circle closes. Subtracting the radius makes the offsets start at zero, where the rod
        // is drawn: with radius 3, key 9 is frame 45 at (-6, 0).
        BigEndian timeline;
        timeline.u8(Timelines::TRANSLATION_TIMELINE).s16(0).s16(ROD_KEYS + 1);
        for (int key = 0; key <= ROD_KEYS; ++key) {
            timeline.s16(key * WHEEL_FRAMES / ROD_KEYS);
        }
        timeline.s16(2 * (ROD_KEYS + 1));
        for (int key = 0; key <= ROD_KEYS; ++key) {
            const double angle = 2 * std::numbers::pi * key / ROD_KEYS;
            timeline.f32(radius * std::cos(angle) - radius).f32(radius * std::sin(angle));
        }
        return timeline;
    }

    // Nodes are numbered from 1 in the order they are added, and parent 0 means none of them. The
    // caller must append the fields that its flags announce to the returned buffer before it adds
    // another node.
    BigEndian& node(int parent, int flags, const std::string& name = "") {
        ++_nodeCount;
        _nodes.s16(parent).s16(flags);
        if (flags & Flags::FLAG_NAME) {
            _nodes.text(name);
        }
        return _nodes;
    }

    /// A node at the pivot that plays the animation on a child, which holds the picture.
    void addAnimated(const Layer& layer, double x, double y, int frames, const BigEndian& timeline) {
        node(0, Flags::FLAG_NAME | Flags::FLAG_VISIBLE | Flags::FLAG_POSITION | Flags::FLAG_ANIMATION, layer.name)
            .f32(x)
            .f32(y)
            .s16(_animationCount++);
        // Must follow its node one for one: the index just written there counts from 0 and is this
        // entry's place in the block.
        _animations.s16(frames).s16(1).bytes(timeline.result());
        const int parent = _nodeCount;
        if (layer.cutout) {
            // Measured from the pivot, so that turning and scaling happen around it: an area
            // starting at x 10 with the pivot at 20 is placed at -10.
            node(parent, Flags::FLAG_VISIBLE | Flags::FLAG_SYMBOL).s16(symbol(layer, x, y));
        } else {
            node(parent, Flags::FLAG_VISIBLE);
        }
    }

    // The layer must have a cutout. The number is the count of pictures so far, padded to four
    // digits so that the map's text order matches the numbers: "0002" comes before "0010".
    int symbol(const Layer& layer, double originX, double originY) {
        const int key = static_cast<int>(_pictures.size());
        const ViewBox& area = layer.cutout->area;
        _pictures.emplace(fmt::format("{:04}", key), layer.cutout->picture);
        _symbols.u8(0).s16(key).f32(area.x - originX).f32(area.y - originY).f32(area.width).f32(area.height);
        return key;
    }

    const Source& _svg;
    BigEndian _nodes;
    int _nodeCount = 0;
    BigEndian _symbols;
    std::map<std::string, host::Image> _pictures;
    BigEndian _animations;
    int _animationCount = 0;
};

std::string containerOf(const Source& svg, bool isDay) {
    const Source variant = isDay ? svg : atNight(svg);
    // Takes the unaltered source even at night, since attribute errors are located in its text.
    StructureWriter structure(svg);
    for (const Xml& child : variant.xml().elements()) {
        if (child.nodeName() == "title" || child.nodeName() == "defs" || child.nodeName() == "filter") {
            continue;
        }
        if (child.nodeName() != "g" || !child.exists("id")) {
            svg.fail("a train's picture holds only groups with an id, each a part that the client moves or shows on "
                     "its own",
                     svg.text.find("<" + child.nodeName()));
        }
        // Left out by day altogether, without even a node. The class must be exactly "night".
        if (isDay && child.get("class") == "night") {
            continue;
        }
        structure.add(drawLayer(variant, child));
    }
    const Atlas atlas = Atlas::pack(structure.pictures());
    // Qualified because the function of the same name in the unnamed namespace hides the outer one
    // here.
    return pack::containerOf(
        {{"structure.dat", structure.bytes()}, {"atlas.png", pngOf(atlas.image)}, {"atlas.btf", regionTableOf(atlas)}});
}

Files draw(const game::TrainPartDefinition* part, const Source& svg) {
    const ViewBox box = viewBoxOf(svg);
    Files files;
    for (const bool isDay : {true, false}) {
        files[Ids::getTrainPartContentResourceId(part, isDay)] = containerOf(svg, isDay);
    }
    // A picture of 128 by 64 units is scaled by 2, giving 256 by 128 pixels.
    files[Ids::getTrainPartThumbResourceId(part)] =
        pngOf(rasterise(svg, THUMBNAIL_SIDE / std::max(box.width, box.height)));
    return files;
}

template <typename Part>
void packParts(Job& job, const char* folder) {
    std::set<std::string> packed;
    for (const Ref<Part>& part : job.definitions->getAll<Part>()) {
        const Source svg = Source::read(job.source / folder / (part->contentId() + ".svg"));
        const std::string resourceId = Ids::getTrainPartContentResourceId(part, true);
        // Parts of one picture and one kind share their files.
        if (!packed.insert(resourceId).second) {
            continue;
        }
        // The id belongs in the key beside the picture's text, because the resulting files are
        // named after the part: equal pictures under different ids need separate entries.
        const Files files = job.cache.getFiles(resourceId, {resourceId, svg.text}, [&] { return draw(part, svg); });
        for (const auto& [id, bytes] : files) {
            job.output.serve(FileList::Content, id, bytes);
        }
    }
}

} // namespace

void packTrains(Job& job) {
    packParts<game::LocomotiveDefinition>(job, "trains/locomotives");
    packParts<game::WagonDefinition>(job, "trains/wagons");
}

} // namespace duzeva::pack
