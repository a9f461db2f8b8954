#include "pack/Themes.h"

#include "game/core/StationViewConfig.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Atlas.h"
#include "pack/Containers.h"
#include "pack/Svg.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>

namespace duzeva::pack {

namespace {

/// Pixels to a scene unit: the camera zooms in to about 2.
constexpr double PIXELS_PER_UNIT = 2;
constexpr double WORLD_WIDTH = game::StationViewConfig::WORLD_WIDTH;
/// Every draw queue starts with its length, and the length counts its own four bytes.
constexpr std::size_t QUEUE_LENGTH_WORD = 4;
/// The client's theme files count heights and distances in half scene units.
constexpr double THEME_UNITS = 2;
/// The one atlas of every theme.
constexpr const char* ATLAS = "scenery";
/// Scenery reaches this far beyond either end of the world, so that no edge shows.
constexpr double MARGIN = 200;
/// A cloud drifts this many scene units a millisecond.
constexpr double CLOUD_SPEED = 0.004;
/// A large picture that is mostly clear, such as a skyline, is drawn in columns this wide, each cut down to the rows
/// that show something, so that the atlas does not hold the sky above it.
constexpr int PIECE_COLUMN_PIXELS = 150;
/// Smaller pictures are drawn whole, as more draws would cost more than their clear pixels.
constexpr long long LEAST_PIXELS_TO_CUT = 100000;
/// A picture is cut only where its pieces take at most this share of its pixels in the atlas.
constexpr double MOST_OF_A_PICTURE_IN_PIECES = 0.8;
/// An iceberg's sprites each wrap around on their own, so its pictures are drawn whole.
constexpr std::string_view SPRITES_WRAP_APART = "iceberg";

/// The night picture of a piece of scenery. Scenery draws straight into its root, so what does not shine is gathered
/// into one group first, which the night then dims.
Source sceneryAtNight(const Source& svg) {
    static constexpr std::string_view KEPT[] = {"title", "defs", "linearGradient", "radialGradient", "filter", "style"};
    const Xml root = svg.xml();
    Xml picture = Xml::createElement(root.nodeName());
    for (const auto& [name, value] : root.attributes()) {
        picture.set(name, value);
    }
    Xml unlit = Xml::createElement("g");
    std::vector<Xml> lit;
    for (const Xml& child : root.children()) {
        if (!child.isElement()) {
            continue;
        }
        if (std::find(std::begin(KEPT), std::end(KEPT), child.nodeName()) != std::end(KEPT)) {
            picture.addChild(child);
        } else if (child.get("class") == "night") {
            lit.push_back(child);
        } else {
            unlit.addChild(child);
        }
    }
    picture.addChild(unlit);
    for (const Xml& group : lit) {
        picture.addChild(group);
    }
    return atNight({svg.path, picture.toString()});
}

struct Record {
    int picture = 0;
    /// The top left corner.
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

/// A picture that the theme draws, with its view box in scene units.
struct Picture {
    int index = 0;
    ViewBox box;
};

/// A part of a picture that is drawn on its own, in pixels of the picture.
struct Piece {
    int index = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

/// Everything that one variant (day or night) of a theme is built from.
class ThemeWriter {
public:
    ThemeWriter(std::filesystem::path scenery, const Source& theme, bool isDay)
        : _scenery(std::move(scenery)), _theme(theme), _isDay(isDay) {
        // Offset 0 holds an empty queue, so that a plane that names none draws nothing.
        _queues.u32(QUEUE_LENGTH_WORD);
    }

    std::string container();

private:
    void writePlane(const Xml& plane, std::string& config);
    std::map<std::string, std::string> trainPlane(const Xml& plane);
    std::map<std::string, std::string> buildPlane(const Xml& plane, std::string& children);
    std::map<std::string, std::string> screenPlane(const Xml& plane, std::string& children);
    /// The scenery strip of a ride, which wraps around as it scrolls.
    std::map<std::string, std::string> rideScenery(const Xml& plane);
    /// A `c` element of moving cars, from a `cars` child.
    std::string cars(const Xml& element);
    /// An `m` element of a metro train, from a `metro` child.
    std::string metro(const Xml& element);
    std::map<std::string, std::string> cloudPlane(const Xml& plane, std::string& children);
    std::map<std::string, std::string> backgroundPlane(const Xml& plane);
    std::map<std::string, std::string> waterPlane(const Xml& plane);
    std::map<std::string, std::string> actorPlane(const Xml& plane, std::string& children);

    /// The picture of an element, which is then drawn whole.
    const Picture& picture(const Xml& element);
    /// The same, where the records that draw it go through `drawPieces`.
    const Picture& pictureInPieces(const Xml& element);
    /// Records that draw `placed`, which is drawn as its picture is laid out: the record itself, for a picture drawn
    /// whole, or one for each piece.
    void drawPieces(const Record& placed, std::vector<Record>& records);
    /// A picture's pieces, cut the first time it is asked for; none for one that is drawn whole.
    const std::vector<Piece>& piecesOf(const Picture& art);
    const Picture& fill(const Xml& element);
    /// The tiles of a strip from `left` until `right` is covered, and the width that they take.
    /// A strip whose records stand alone, which no code moves apart, may be drawn in pieces.
    double strip(const Xml& element, double left, double right, std::vector<Record>& records, bool inPieces = false);
    std::vector<Record> fillRecord(const Xml& element, double left, double right);
    std::vector<Record> across(const Xml& plane, std::string_view role);
    /// Tiles laid out from the station's edge, rightwards or leftwards, each with the plane's fill below it.
    int borders(const Xml& plane, std::string_view role, bool leftwards);
    int queue(const std::vector<Record>& records);
    void record(BigEndian& bytes, const Record& record) const;

    double number(const Xml& element, std::string_view attribute, double fallback) const;
    /// The picture names of an attribute, separated by spaces; an element without any fails with `missing`.
    std::vector<std::string> pictureNames(const Xml& element, const std::string& attribute,
                                          std::string_view missing) const;
    std::vector<Xml> withRole(const Xml& plane, std::string_view role) const;
    [[noreturn]] void fail(const Xml& element, std::string_view message) const;

    std::filesystem::path _scenery;
    const Source& _theme;
    bool _isDay;
    std::map<std::string, Picture> _pictures;
    std::map<std::string, host::Image> _images;
    /// The pictures drawn whole somewhere, which the atlas holds as they are.
    std::set<int> _drawnWhole;
    std::map<int, std::vector<Piece>> _pieces;
    /// The images of pieces, which bring the pixels around them.
    std::set<std::string> _ringed;
    int _nextIndex = 0;
    BigEndian _queues;
};

std::string ThemeWriter::container() {
    std::string config = "<theme>\n  <a>" + std::string(ATLAS) + "</a>\n";
    const Xml root = _theme.xml();
    if (const auto overlay = root.get("rain-overlay")) {
        // The station reads anything but a number as a clear overlay.
        static const std::regex colour("0x[0-9A-Fa-f]{1,8}|[0-9]+");
        if (!std::regex_match(*overlay, colour)) {
            fail(root, "a rain overlay is a colour, 0xAARRGGBB");
        }
        config += "  <rOC>" + *overlay + "</rOC>\n";
    }
    // The station puts its trains on the one train plane and its sky on the one background plane.
    for (const std::string_view kind : {"TrainPlane", "BackgroundPlane"}) {
        const auto planes = root.elementsNamed("plane");
        if (std::ranges::count_if(
                planes, [&](const Xml& plane) { return plane.get("type").value_or("").starts_with(kind); }) != 1) {
            fail(root, fmt::format("a theme has one plane of a type that begins with \"{}\"", kind));
        }
    }
    for (const Xml& plane : root.elementsNamed("plane")) {
        writePlane(plane, config);
    }
    config += "</theme>\n";
    // A picture drawn only in pieces needs no room of its own.
    std::erase_if(_images, [&](const auto& entry) {
        const int index = std::stoi(entry.first);
        return _pieces.contains(index) && !_pieces.at(index).empty() && !_drawnWhole.contains(index);
    });
    const Atlas atlas = Atlas::pack(_images, Atlas::Edges::Repeated, _ringed);
    const std::string atlasName = ATLAS;
    return containerOf({{"config.xml", config},
                        {atlasName + ".bin", _queues.result()},
                        {atlasName + ".png", pngOf(atlas.image)},
                        {atlasName + ".btf", regionTableOf(atlas)}});
}

void ThemeWriter::writePlane(const Xml& plane, std::string& config) {
    const std::string type = plane.get("type").value_or("");
    std::map<std::string, std::string> fields;
    std::string children;
    if (type.starts_with("TrainPlane")) {
        fields = trainPlane(plane);
    } else if (type.starts_with("BuildPlane")) {
        fields = buildPlane(plane, children);
    } else if (type.starts_with("ScreenPlane")) {
        fields = screenPlane(plane, children);
    } else if (type == "CloudPlane") {
        fields = cloudPlane(plane, children);
    } else if (type.starts_with("BackgroundPlane")) {
        fields = backgroundPlane(plane);
    } else if (type == "WaterPlane") {
        fields = waterPlane(plane);
    } else if (type == "ActorPlane") {
        fields = actorPlane(plane, children);
    } else if (!plane.elements().empty()) {
        fail(plane, "a plane of type \"" + type + "\" draws nothing, so it takes no children");
    }
    if (!(number(plane, "distance", 0) > 0)) {
        fail(plane, "a plane needs a distance above 0");
    }
    fields["a"] = ATLAS;
    fields["t"] = type;
    fields["h"] = numberToText(std::trunc(number(plane, "height", 0) * THEME_UNITS));
    fields["dFP"] = numberToText(number(plane, "distance", 0) * THEME_UNITS);
    fields["sMX"] = numberToText(number(plane, "speed-x", 1));
    fields["sMY"] = numberToText(number(plane, "speed-y", 1));
    config += "  <p>\n";
    for (const auto& [name, value] : fields) {
        config += fmt::format("    <{0}>{1}</{0}>\n", name, value);
    }
    config += children + "  </p>\n";
}

std::map<std::string, std::string> ThemeWriter::trainPlane(const Xml& plane) {
    std::map<std::string, std::string> fields;
    const bool ride = plane.get("type") == "TrainPlaneTrainRide";
    const auto rails = [&](std::string_view role, const char* first, const char* rest, const char* rideQueue,
                           const char* rideWidth) {
        const auto strips = withRole(plane, role);
        if (strips.empty()) {
            return;
        }
        std::vector<Record> records;
        // A ride's rail jumps right only once it is a half tile past the left edge: two tiles more keep the right end
        // from showing meanwhile.
        const double extra = ride ? 2 * picture(strips.front()).box.width : 0;
        const double width = strip(strips.front(), -MARGIN, WORLD_WIDTH + MARGIN + extra, records);
        const std::string offset = std::to_string(queue(records));
        if (ride) {
            fields[rideQueue] = offset;
            fields[rideWidth] = numberToText(width);
        } else {
            fields[first] = offset;
            fields[rest] = offset;
        }
    };
    rails("rail", "dQRF", "dQRR", "dQR", "rW");
    rails("maglev-rail", "dQMRF", "dQMRR", "dQMR", "mRW");
    rails("hyperloop-rail", "drawQueueHyperloopRailFirst", "drawQueueHyperloopRailRest", "drawQueueHyperloopRail",
          "hyperloopRailWidth");
    rails("columns", "dQEC", "dQEC", "dQEC", "eCW");
    if (!withRole(plane, "foreground").empty()) {
        fields["dQRFo"] = std::to_string(queue(across(plane, "foreground")));
    }
    return fields;
}

std::map<std::string, std::string> ThemeWriter::buildPlane(const Xml& plane, std::string& children) {
    std::map<std::string, std::string> fields;
    const std::string type = plane.get("type").value_or("");
    if (type == "BuildPlaneDestination") {
        fields["drawQueue"] = std::to_string(queue(across(plane, "")));
        return fields;
    }
    fields["dQB"] = std::to_string(borders(plane, "area", false));
    fields["dQRB"] = std::to_string(borders(plane, "borders", false));
    fields["dQLB"] = std::to_string(borders(plane, "borders", true));
    if (type == "BuildPlaneMetropolis" || type == "BuildPlaneLondon") {
        // A city behind the station, laid from its left edge; a London line reaches `sides` further on both ends.
        children += fmt::format("    <dQBa sa=\"{}\">{}</dQBa>\n", numberToText(number(plane, "sides", 0)),
                                borders(plane, "background", false));
    }
    for (const Xml& child : plane.elements()) {
        if (child.nodeName() == "cars") {
            children += cars(child);
        } else if (child.nodeName() == "metro") {
            children += metro(child);
        }
    }
    return fields;
}

std::map<std::string, std::string> ThemeWriter::screenPlane(const Xml& plane, std::string& children) {
    if (plane.get("type") == "ScreenPlaneTrainRide") {
        return rideScenery(plane);
    }
    std::map<std::string, std::string> fields;
    std::vector<Record> records;
    std::vector<Record> foreground;
    double width = 0;
    for (const Xml& child : plane.elements()) {
        const bool front = child.get("role") == "foreground";
        auto& into = front ? foreground : records;
        if (child.nodeName() == "fill") {
            const auto filled = fillRecord(child, -MARGIN, WORLD_WIDTH + MARGIN);
            into.insert(into.end(), filled.begin(), filled.end());
        } else if (child.nodeName() == "strip") {
            const double covered = strip(child, -MARGIN, WORLD_WIDTH + MARGIN, into, true);
            width = front ? width : std::max(width, covered);
        } else if (child.nodeName() == "cars") {
            children += cars(child);
        } else {
            fail(child, "a scenery plane holds only fills, strips and cars");
        }
    }
    fields["dQ"] = std::to_string(queue(records));
    if (!foreground.empty()) {
        fields["dQF"] = std::to_string(queue(foreground));
    }
    // A ride's scenery wraps by the width of the whole strip.
    fields["pW"] = numberToText(width);
    if (const auto floating = plane.get("float")) {
        fields["settings"] = *floating;
    }
    if (plane.exists("offset-divider")) {
        fields["offset_divider"] = numberToText(number(plane, "offset-divider", 0));
    }
    return fields;
}

std::map<std::string, std::string> ThemeWriter::rideScenery(const Xml& plane) {
    // The scenery scrolls past and each piece, once off the left edge, jumps right by the whole strip, the pieces
    // taken in their order. So the pieces lie from left to right, each fill cut along the tiles of the strip, and the
    // strip is one tile longer than the world, so that the right end never shows while the left piece waits.
    const auto strips = plane.elementsNamed("strip");
    if (strips.size() != 1) {
        fail(plane, "a ride's scenery plane holds one strip");
    }
    const Xml& tile = strips.front();
    const Picture& art = picture(tile);
    std::vector<Record> tiles;
    const double width = strip(tile, -MARGIN, WORLD_WIDTH + MARGIN + art.box.width, tiles);
    const auto fills = plane.elementsNamed("fill");
    std::vector<Record> records;
    for (const Record& piece : tiles) {
        const double left = piece.x - art.box.x;
        for (const Xml& filler : fills) {
            // A touch wider than the tile, so that no seam shows between two.
            const auto filled = fillRecord(filler, left - 0.5, left + art.box.width + 0.5);
            records.insert(records.end(), filled.begin(), filled.end());
        }
        records.push_back(piece);
    }
    return {{"dQ", std::to_string(queue(records))}, {"pW", numberToText(width)}};
}

std::string ThemeWriter::cars(const Xml& element) {
    const std::vector<std::string> names = pictureNames(element, "pictures", "cars need their pictures");
    BigEndian items;
    const int copies = static_cast<int>(number(element, "copies", 1));
    for (int copy = 0; copy < copies; ++copy) {
        for (const std::string& name : names) {
            Xml car = Xml::createElement("car");
            car.set("picture", name);
            const Picture& art = picture(car);
            items.u32(static_cast<std::uint32_t>(art.index)).f32(art.box.width).f32(art.box.height);
        }
    }
    const std::size_t offset = _queues.result().size();
    _queues.u32(static_cast<std::uint32_t>(items.result().size() + QUEUE_LENGTH_WORD)).bytes(items.result());
    return fmt::format("    <c s=\"{}\" o=\"{}\" miD=\"{}\" maD=\"{}\" cSX=\"{}\" cEX=\"{}\" w=\"{}\">{}</c>\n",
                       numberToText(number(element, "speed", 0.05)), numberToText(number(element, "offset-y", 0)),
                       numberToText(number(element, "min-gap", 80)), numberToText(number(element, "max-gap", 300)),
                       numberToText(number(element, "start-x", 0)), numberToText(number(element, "end-x", WORLD_WIDTH)),
                       numberToText(number(element, "wrap", 0)), offset);
}

std::string ThemeWriter::metro(const Xml& element) {
    const std::vector<std::string> names = pictureNames(element, "pictures", "a metro needs the pictures of its cars");
    // One group: the cars coupled left to right.
    BigEndian records;
    double width = 0;
    double height = 0;
    for (const std::string& name : names) {
        Xml car = Xml::createElement("car");
        car.set("picture", name);
        const Picture& art = picture(car);
        record(records, {art.index, width + art.box.x, art.box.y, art.box.width, art.box.height});
        width += art.box.width + 2;
        height = std::max(height, art.box.height);
    }
    BigEndian group;
    group.u32(static_cast<std::uint32_t>(names.size())).f32(width).f32(height).bytes(records.result());
    const std::size_t offset = _queues.result().size();
    _queues.u32(static_cast<std::uint32_t>(group.result().size() + QUEUE_LENGTH_WORD)).bytes(group.result());
    return fmt::format("    <m s=\"{}\" o=\"{}\" w=\"{}\">{}</m>\n", numberToText(number(element, "speed", 0.05)),
                       numberToText(number(element, "offset-y", 0)), numberToText(number(element, "wrap", WORLD_WIDTH)),
                       offset);
}

std::map<std::string, std::string> ThemeWriter::cloudPlane(const Xml& plane, std::string& children) {
    BigEndian clouds;
    for (const Xml& cloud : plane.elementsNamed("cloud")) {
        const Picture& art = picture(cloud);
        const double scale = number(cloud, "scale", 1);
        record(clouds, {art.index, number(cloud, "x", 0) + art.box.x * scale, number(cloud, "y", 0) + art.box.y * scale,
                        art.box.width * scale, art.box.height * scale});
        clouds.f32(0);
    }
    const int offset = static_cast<int>(_queues.result().size());
    _queues.u32(static_cast<std::uint32_t>(clouds.result().size() + QUEUE_LENGTH_WORD)).bytes(clouds.result());
    children += fmt::format("    <c s=\"{}\" a=\"0\" w=\"{}\">{}</c>\n", numberToText(CLOUD_SPEED),
                            numberToText(WORLD_WIDTH), offset);

    for (const Xml& flock : plane.elementsNamed("flock")) {
        BigEndian frames;
        const std::vector<std::string> names =
            pictureNames(flock, "frames", "a flock needs the pictures of its frames");
        frames.u32(static_cast<std::uint32_t>(names.size()));
        for (const std::string& name : names) {
            Xml frame = Xml::createElement("frame");
            frame.set("picture", name);
            const Picture& art = picture(frame);
            record(frames, {art.index, 0, 0, art.box.width, art.box.height});
        }
        const int animation = static_cast<int>(_queues.result().size());
        _queues.bytes(frames.result());
        children += fmt::format(
            "    <f c=\"{}\" bMi=\"3\" bMa=\"6\" fTMi=\"50\" fTMa=\"80\" aMi=\"-420\" aMa=\"-260\">{}</f>\n",
            numberToText(number(flock, "count", 1)), animation);
    }
    return {};
}

std::map<std::string, std::string> ThemeWriter::backgroundPlane(const Xml& plane) {
    std::map<std::string, std::string> fields;
    const auto sprite = [&](std::string_view role, const char* field, bool centred) {
        const auto sprites = withRole(plane, role);
        if (sprites.empty()) {
            return;
        }
        const Xml& element = sprites.front();
        const Picture& art = picture(element);
        // A sky is stretched over the screen about the plane's middle; the sun and the moon stand where they are put.
        const double x = centred ? -art.box.width / 2 : number(element, "x", 0) + art.box.x;
        const double y = centred ? -art.box.height : number(element, "y", 0) + art.box.y;
        fields[field] = std::to_string(queue({{art.index, x, y, art.box.width, art.box.height}}));
    };
    sprite("sky-day", "dQSkD", true);
    sprite("sky-rain", "dQSRD", true);
    sprite("sky-night", "dQSkN", true);
    sprite("sun", "dQSuD", false);
    sprite("moon", "dQSuN", false);

    const auto stars = withRole(plane, "stars");
    if (stars.empty()) {
        return fields;
    }
    if (stars.size() != 3) {
        fail(stars.front(), "a sky has three stars, the commonest first");
    }
    BigEndian field;
    field.u32(0);
    for (const Xml& star : stars) {
        const Picture& art = picture(star);
        record(field, {art.index, art.box.x, art.box.y, art.box.width, art.box.height});
    }
    fields["dQSt"] = std::to_string(_queues.result().size());
    _queues.u32(static_cast<std::uint32_t>(field.result().size() + QUEUE_LENGTH_WORD)).bytes(field.result());

    // Falling stars are of the same kinds, and fall in the star-fall nights.
    BigEndian falling;
    falling.u32(static_cast<std::uint32_t>(stars.size()));
    for (const Xml& star : stars) {
        const Picture& art = picture(star);
        record(falling, {art.index, 0, 0, art.box.width * 2, art.box.height * 2});
    }
    fields["dQFSt"] = std::to_string(_queues.result().size());
    _queues.bytes(falling.result());
    return fields;
}

std::map<std::string, std::string> ThemeWriter::waterPlane(const Xml& plane) {
    std::map<std::string, std::string> fields;
    const auto water = [&](std::string_view role, const char* field) {
        const auto sprites = withRole(plane, role);
        if (sprites.empty()) {
            fail(plane, fmt::format("a water plane needs a sprite of the role \"{}\"", role));
        }
        const Picture& art = picture(sprites.front());
        fields[field] = std::to_string(queue({{art.index, -art.box.width / 2, 0, art.box.width, art.box.height}}));
    };
    water("water-day", "dQWD");
    water("water-rain", "dQWRD");
    water("water-night", "dQWN");
    fields["oY"] = numberToText(number(plane, "depth", 0));
    return fields;
}

std::map<std::string, std::string> ThemeWriter::actorPlane(const Xml& plane, std::string& children) {
    // Attributes that the client reads of an actor, as they stand in the source.
    static constexpr const char* SETTINGS[] = {"type", "posX",     "posY",     "minX",      "minY",   "maxX",
                                               "maxY", "minDelay", "maxDelay", "startX",    "startY", "endX",
                                               "endY", "duration", "speed",    "wrapWidth", "change"};
    for (const Xml& actor : plane.elementsNamed("actor")) {
        // One group, whose pictures are laid out about the actor's position.
        BigEndian group;
        int count = 0;
        double width = 0;
        double height = 0;
        const std::vector<std::string> names = pictureNames(actor, "pictures", "an actor needs its pictures");
        const int copies = static_cast<int>(number(actor, "copies", 1));
        const double spacing = number(actor, "spacing", 0);
        const bool inPieces = actor.get("type") != SPRITES_WRAP_APART;
        for (int copy = 0; copy < copies; ++copy) {
            for (const std::string& name : names) {
                Xml part = Xml::createElement("part");
                part.set("picture", name);
                const Picture& art = inPieces ? pictureInPieces(part) : picture(part);
                const Record placed{art.index, art.box.x + copy * spacing, art.box.y, art.box.width, art.box.height};
                std::vector<Record> drawn;
                if (inPieces) {
                    drawPieces(placed, drawn);
                } else {
                    drawn.push_back(placed);
                }
                for (const Record& each : drawn) {
                    record(group, each);
                }
                // The actor's own size is its pictures' whole size, however they are drawn.
                width = std::max(width, art.box.x + art.box.width + copy * spacing);
                height = std::max(height, art.box.height);
                count += static_cast<int>(drawn.size());
            }
        }
        BigEndian queueBytes;
        queueBytes.u32(static_cast<std::uint32_t>(count)).f32(width).f32(height).bytes(group.result());
        const std::size_t offset = _queues.result().size();
        _queues.u32(static_cast<std::uint32_t>(queueBytes.result().size() + QUEUE_LENGTH_WORD))
            .bytes(queueBytes.result());
        std::string attributes;
        for (const char* setting : SETTINGS) {
            if (const auto value = actor.get(setting)) {
                attributes += fmt::format(" {}=\"{}\"", setting, *value);
            }
        }
        children += fmt::format("    <actors{}>{}</actors>\n", attributes, offset);
    }
    return {};
}

const Picture& ThemeWriter::picture(const Xml& element) {
    const Picture& art = pictureInPieces(element);
    _drawnWhole.insert(art.index);
    return art;
}

const Picture& ThemeWriter::pictureInPieces(const Xml& element) {
    const std::string name = element.get("picture").value_or("");
    if (name.empty()) {
        fail(element, "this needs a picture");
    }
    if (const auto it = _pictures.find(name); it != _pictures.end()) {
        return it->second;
    }
    const auto path = _scenery / (name + ".svg");
    if (!std::filesystem::exists(path)) {
        fail(element, "there is no picture \"" + name + "\" in themes/scenery");
    }
    const Source svg = Source::read(path);
    const int index = _nextIndex++;
    _images[std::to_string(index)] = rasterise(_isDay ? svg : sceneryAtNight(svg), PIXELS_PER_UNIT);
    return _pictures[name] = {index, viewBoxOf(svg)};
}

void ThemeWriter::drawPieces(const Record& placed, std::vector<Record>& records) {
    const auto found =
        std::ranges::find_if(_pictures, [&](const auto& entry) { return entry.second.index == placed.picture; });
    if (found == _pictures.end() || piecesOf(found->second).empty()) {
        _drawnWhole.insert(placed.picture);
        records.push_back(placed);
        return;
    }
    const std::vector<Piece>& pieces = piecesOf(found->second);
    const host::Image& whole = _images.at(std::to_string(placed.picture));
    const double unitsAcross = placed.width / whole.width();
    const double unitsDown = placed.height / whole.height();
    for (const Piece& piece : pieces) {
        records.push_back({piece.index, placed.x + piece.left * unitsAcross, placed.y + piece.top * unitsDown,
                           piece.width * unitsAcross, piece.height * unitsDown});
    }
}

const std::vector<Piece>& ThemeWriter::piecesOf(const Picture& art) {
    if (const auto found = _pieces.find(art.index); found != _pieces.end()) {
        return found->second;
    }
    std::vector<Piece>& pieces = _pieces[art.index];
    const host::Image& whole = _images.at(std::to_string(art.index));
    const int width = whole.width();
    const int height = whole.height();
    // The pieces meet exactly only where a pixel is a scene unit's exact share.
    if (static_cast<long long>(width) * height < LEAST_PIXELS_TO_CUT || width != art.box.width * PIXELS_PER_UNIT ||
        height != art.box.height * PIXELS_PER_UNIT) {
        return pieces;
    }
    std::vector<int> firstShown(width, height);
    std::vector<int> lastShown(width, -1);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (whole.at(x, y).alpha > 0) {
                firstShown[x] = std::min(firstShown[x], y);
                lastShown[x] = y;
            }
        }
    }
    // Each column keeps every row in which filtering finds something of it or of the columns beside it, and one
    // clear row beyond, so that the pieces draw every pixel that the whole picture changed.
    long long piecePixels = 0;
    for (int left = 0; left < width; left += PIECE_COLUMN_PIXELS) {
        const int right = std::min(width, left + PIECE_COLUMN_PIXELS);
        int first = height;
        int last = -1;
        for (int x = std::max(0, left - 1); x <= std::min(width - 1, right); ++x) {
            first = std::min(first, firstShown[x]);
            last = std::max(last, lastShown[x]);
        }
        if (last < 0) {
            continue;
        }
        const int top = std::max(0, first - 1);
        const int bottom = std::min(height, last + 2);
        pieces.push_back({0, left, top, right - left, bottom - top});
        piecePixels += static_cast<long long>(right - left + 2) * (bottom - top + 2);
    }
    if (static_cast<double>(piecePixels) > MOST_OF_A_PICTURE_IN_PIECES * (width + 2.0) * (height + 2.0)) {
        pieces.clear();
        return pieces;
    }
    // Each piece brings what lay around it in the whole picture, as the atlas held it, so that filtering across
    // the line where two pieces meet finds what it found in the whole.
    const host::Image margined = Atlas::withRepeatedEdge(whole);
    for (Piece& piece : pieces) {
        piece.index = _nextIndex++;
        host::Image ringed(piece.width + 2, piece.height + 2);
        for (int y = 0; y < ringed.height(); ++y) {
            for (int x = 0; x < ringed.width(); ++x) {
                ringed.at(x, y) = margined.at(piece.left + x, piece.top + y);
            }
        }
        const std::string name = std::to_string(piece.index);
        _images[name] = std::move(ringed);
        _ringed.insert(name);
    }
    return pieces;
}

const Picture& ThemeWriter::fill(const Xml& element) {
    const std::string colour = element.get("colour").value_or("");
    const auto value = colour.size() == 7 && colour[0] == '#' ? parseLeadingInt("0x" + colour.substr(1)) : std::nullopt;
    if (!value) {
        fail(element, "a fill needs a colour such as #8CC269");
    }
    const std::string name = "fill " + colour;
    if (const auto it = _pictures.find(name); it != _pictures.end()) {
        return it->second;
    }
    // At night the scenery is dimmed and blued as the pictures are.
    const double red = (*value >> 16 & 0xFF) * (_isDay ? 1 : 0.45);
    const double green = (*value >> 8 & 0xFF) * (_isDay ? 1 : 0.5);
    const double blue = (*value & 0xFF) * (_isDay ? 1 : 0.7);
    constexpr int SIDE = 4;
    const int index = _nextIndex++;
    _drawnWhole.insert(index);
    _images[std::to_string(index)] = host::Image(
        SIDE, SIDE,
        {static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue), 255});
    return _pictures[name] = {index, {0, 0, SIDE, SIDE}};
}

double ThemeWriter::strip(const Xml& element, double left, double right, std::vector<Record>& records, bool inPieces) {
    const Picture& art = inPieces ? pictureInPieces(element) : picture(element);
    if (!(art.box.width > 0)) {
        fail(element, "a strip's picture needs a width");
    }
    const double shift = number(element, "x", 0);
    double x = left - shift;
    double covered = 0;
    while (x < right) {
        const Record placed{art.index, x + art.box.x, art.box.y + number(element, "y", 0), art.box.width,
                            art.box.height};
        if (inPieces) {
            drawPieces(placed, records);
        } else {
            records.push_back(placed);
        }
        x += art.box.width;
        covered += art.box.width;
    }
    return covered;
}

std::vector<Record> ThemeWriter::fillRecord(const Xml& element, double left, double right) {
    const Picture& art = fill(element);
    return {{art.index, left, number(element, "y", 0), right - left, number(element, "depth", 400)}};
}

std::vector<Record> ThemeWriter::across(const Xml& plane, std::string_view role) {
    std::vector<Record> records;
    for (const Xml& child : withRole(plane, role)) {
        if (child.nodeName() == "fill") {
            const auto filled = fillRecord(child, -MARGIN, WORLD_WIDTH + MARGIN);
            records.insert(records.end(), filled.begin(), filled.end());
        } else {
            strip(child, -MARGIN, WORLD_WIDTH + MARGIN, records);
        }
    }
    return records;
}

int ThemeWriter::borders(const Xml& plane, std::string_view role, bool leftwards) {
    const auto strips = withRole(plane, role);
    if (strips.empty()) {
        return 0;
    }
    const Xml& tile = strips.front();
    const Picture& art = picture(tile);
    const auto fills = plane.elementsNamed("fill");
    BigEndian groups;
    // Enough tiles to cover the world from either end.
    const int count = static_cast<int>(std::ceil((WORLD_WIDTH + MARGIN) / art.box.width));
    for (int index = 0; index < count; ++index) {
        const double left = leftwards ? -(index + 1) * art.box.width : index * art.box.width;
        std::vector<Record> records;
        for (const Xml& filler : fills) {
            // A touch wider than the tile, so that no seam shows between two.
            const auto filled = fillRecord(filler, left - 0.5, left + art.box.width + 0.5);
            records.insert(records.end(), filled.begin(), filled.end());
        }
        records.push_back(
            {art.index, left + art.box.x, art.box.y + number(tile, "y", 0), art.box.width, art.box.height});
        groups.f32(art.box.width).f32(art.box.height).u32(static_cast<std::uint32_t>(records.size()));
        for (const Record& each : records) {
            record(groups, each);
        }
    }
    const int offset = static_cast<int>(_queues.result().size());
    _queues.u32(static_cast<std::uint32_t>(groups.result().size() + QUEUE_LENGTH_WORD)).bytes(groups.result());
    return offset;
}

int ThemeWriter::queue(const std::vector<Record>& records) {
    BigEndian bytes;
    for (const Record& each : records) {
        record(bytes, each);
    }
    const int offset = static_cast<int>(_queues.result().size());
    _queues.u32(static_cast<std::uint32_t>(bytes.result().size() + QUEUE_LENGTH_WORD)).bytes(bytes.result());
    return offset;
}

void ThemeWriter::record(BigEndian& bytes, const Record& record) const {
    bytes.u32(static_cast<std::uint32_t>(record.picture))
        .f32(record.x)
        .f32(record.y)
        .f32(record.width)
        .f32(record.height);
}

std::vector<std::string> ThemeWriter::pictureNames(const Xml& element, const std::string& attribute,
                                                   std::string_view missing) const {
    std::vector<std::string> names = text::split(element.get(attribute).value_or(""), " ");
    std::erase(names, "");
    if (names.empty()) {
        fail(element, missing);
    }
    return names;
}

double ThemeWriter::number(const Xml& element, std::string_view attribute, double fallback) const {
    const auto text = element.get(attribute);
    if (!text) {
        return fallback;
    }
    const auto value = parseDouble(*text);
    if (!value) {
        fail(element, fmt::format("\"{}\" must be a number", attribute));
    }
    return *value;
}

std::vector<Xml> ThemeWriter::withRole(const Xml& plane, std::string_view role) const {
    std::vector<Xml> found;
    for (const Xml& child : plane.elements()) {
        if (child.get("role").value_or("") == role) {
            found.push_back(child);
        }
    }
    return found;
}

void ThemeWriter::fail(const Xml& element, std::string_view message) const {
    // The source's text is searched for the element, to name its line.
    std::size_t at = std::string::npos;
    if (const auto picture = element.get("picture")) {
        at = _theme.text.find("picture=\"" + *picture + "\"");
    }
    if (at == std::string::npos) {
        at = _theme.text.find("<" + element.nodeName());
    }
    _theme.fail(message, at == std::string::npos ? 0 : at);
}

} // namespace

std::string themeContainerOf(const std::filesystem::path& contentFolder, const Source& theme, bool isDay) {
    return ThemeWriter(contentFolder / "themes/scenery", theme, isDay).container();
}

void packThemes(Job& job) {
    const auto scenery = job.source / "themes/scenery";
    std::vector<std::string> pictures;
    for (const Source& svg : Source::readFolder(scenery, ".svg")) {
        pictures.insert(pictures.end(), {svg.name(), svg.text});
    }
    for (const Source& theme : Source::readFolder(job.source / "themes", ".xml")) {
        // The file's name begins with the kind of theme, and its root names the theme's id.
        const std::string kind = theme.name().substr(0, theme.name().find('-'));
        const std::string id = theme.xml().get("id").value_or("1");
        std::vector<std::string> inputs = pictures;
        inputs.push_back(theme.text);
        const std::string name = "theme " + kind + id;
        const Files files = job.cache.getFiles(name, inputs, [&] {
            Files built;
            for (const bool isDay : {true, false}) {
                built[game::ResourcesIdsFactory::getThemeId(kind, id, isDay)] =
                    themeContainerOf(job.source, theme, isDay);
            }
            return built;
        });
        for (const auto& [resourceId, bytes] : files) {
            job.output.serve(FileList::Content, resourceId, bytes);
        }
    }
}

} // namespace duzeva::pack
