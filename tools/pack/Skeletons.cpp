/*
 * Builds animated archives, each with an atlas of pictures and a skeleton in JSON, and serves them
 * in the content list. For buildings, decorations and flags, motionOf reads how each group of the
 * SVG moves, and skeletonOf cuts the groups out and gives each moving one a bone with a timeline.
 * The mini-game's skeleton is written by hand, and only its pictures and attachment scales are
 * worked out here. Both ways end in archiveOf and go through the job's cache. The definitions must
 * have been read, since they say which pictures have to move.
 */
#include "pack/Skeletons.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Archive.h"
#include "pack/Atlas.h"
#include "pack/Definitions.h"
#include "pack/Svg.h"
#include "runtime/Json.h"

#include <fmt/core.h>

#include <cmath>

namespace duzeva::pack {

namespace {

using game::ObjectType;

// Pictures are drawn at this scale and attachments shrunk by its inverse, so a part 30 units wide
// is a picture of 60 pixels shown at 0.5. As a double it keeps 1 / PIXELS_PER_UNIT from being cut
// to 0.
constexpr double PIXELS_PER_UNIT = 2;
/// What a turning or swaying part may sweep beyond the picture's own box, in scene units.
constexpr double SWEEP_MARGIN = 40;
/// The name under which the client plays a skeleton's animation.
constexpr const char* ANIMATION = "animation";

/// How one top-level group moves: it turns, sways or stretches about its pivot, once in `seconds`.
struct Motion {
    enum class Kind { Still, Turn, Sway, Pulse };
    Kind kind = Kind::Still;
    // Above 0 for whatever moves, since motionOf refuses the rest; timeline divides by it.
    double seconds = 0;
    // Degrees to either side for Sway, the vertical scale at mid-cycle for Pulse, unused for Turn.
    double amount = 0;
};

// Tries turn, then sway, then pulse, and the first attribute present decides: a group with both
// data-turn and data-sway turns. The attributes give the amount before the seconds, but Motion
// takes the seconds first, so a data-sway of 5 and 4 becomes {Sway, 4, 5}.
Motion motionOf(const Source& svg, const Xml& group) {
    const auto numbers = [&](const char* attribute) { return numbersOf(svg, group, attribute); };
    const auto fail = [&](const char* attribute, const char* form) {
        svg.fail(fmt::format("{} is \"{}\"", attribute, form), svg.text.find(attribute));
    };
    if (const auto turn = numbers("data-turn"); !turn.empty()) {
        if (turn.size() != 1 || turn[0] <= 0) {
            fail("data-turn", "SECONDS");
        }
        return {Motion::Kind::Turn, turn[0]};
    }
    if (const auto sway = numbers("data-sway"); !sway.empty()) {
        if (sway.size() != 2 || sway[1] <= 0) {
            fail("data-sway", "DEGREES SECONDS");
        }
        return {Motion::Kind::Sway, sway[1], sway[0]};
    }
    if (const auto pulse = numbers("data-pulse"); !pulse.empty()) {
        if (pulse.size() != 2 || pulse[1] <= 0) {
            fail("data-pulse", "SCALE SECONDS");
        }
        return {Motion::Kind::Pulse, pulse[1], pulse[0]};
    }
    return {};
}

Value key(double time, double value, const char* ease = nullptr) {
    Value entry = Value::list({Value(time), Value(value)});
    if (ease) {
        entry.push(Value(ease));
    }
    return entry;
}

/// The keys of one cycle, repeated until `length`.
Value timeline(const Motion& motion, double length) {
    Value keys = Value::list();
    // Whole cycles only, so that a part ends in the pose it began in. With a length of 10, a part
    // of 3 seconds gets 3 cycles and ends at 9, and one of 4 seconds gets 3 and ends at 12.
    const int cycles = std::max(1, static_cast<int>(std::lround(length / motion.seconds)));
    for (int cycle = 0; cycle < cycles; ++cycle) {
        const double start = cycle * motion.seconds;
        const double t = motion.seconds;
        switch (motion.kind) {
        // The angle grows on from cycle to cycle and does not fall back to 0: two cycles of 3
        // seconds give 0 at 0, 360 at 3 and, from the closing key, 720 at 6.
        case Motion::Kind::Turn:
            // Anticlockwise, a whole turn each cycle.
            keys.push(key(start, 360.0 * cycle));
            break;
        // With 10 degrees over 4 seconds: 0 at 0, 10 at 1, -10 at 3, and 0 again at 4 from the
        // next cycle or the closing key.
        case Motion::Kind::Sway:
            keys.push(key(start, 0, "out"));
            keys.push(key(start + t / 4, motion.amount, "inOut"));
            keys.push(key(start + 3 * t / 4, -motion.amount, "in"));
            break;
        case Motion::Kind::Pulse:
            keys.push(key(start, 1, "inOut"));
            keys.push(key(start + t / 2, motion.amount, "inOut"));
            break;
        case Motion::Kind::Still:
            break;
        }
    }
    // A cycle leaves out its own end, so the last one needs this key to come back to its first
    // pose.
    keys.push(key(cycles * motion.seconds, motion.kind == Motion::Kind::Turn   ? 360.0 * cycles
                                           : motion.kind == Motion::Kind::Sway ? 0
                                                                               : 1));
    return keys;
}

bool hasMotion(const Source& svg) {
    for (const Xml& group : svg.xml().elementsNamed("g")) {
        if (motionOf(svg, group).kind != Motion::Kind::Still) {
            return true;
        }
    }
    return false;
}

/// The archive that the client reads: the pictures in one atlas, its regions, and the skeleton.
std::string archiveOf(const std::map<std::string, host::Image>& pictures, const Value& skeleton) {
    // Regions bear the names of the pictures, by which the skeleton's attachments refer to them.
    const Atlas atlas = Atlas::pack(pictures);
    std::string regions = "page skeleton.png\n";
    for (const auto& [name, region] : atlas.regions) {
        regions += fmt::format("region {} {} {} {} {}\n", name, region.x, region.y, region.width, region.height);
    }
    return zipOf(
        {{"skeleton.png", pngOf(atlas.image)}, {"skeleton.atlas", regions}, {"skeleton.json", toJson(skeleton)}});
}

/// The archive of one variant: the pictures of its groups, their atlas and the skeleton that moves them. The
/// skeleton's origin is the picture's centre, where the client puts it.
std::string skeletonOf(const Source& svg, bool isDay) {
    const Source variant = isDay ? svg : atNight(svg);
    // Taken from the day picture for both variants, so that day and night share one origin.
    const ViewBox box = viewBoxOf(svg);
    const double centreX = box.x + box.width / 2;
    const double centreY = box.y + box.height / 2;

    // The slowest group sets the length, and groups that are skipped further down count too.
    double length = 0;
    for (const Xml& group : variant.xml().elementsNamed("g")) {
        length = std::max(length, motionOf(svg, group).seconds);
    }

    std::map<std::string, host::Image> pictures;
    Value bones = Value::list({Value::map({{"name", "root"}})});
    Value slots = Value::list();
    Value boneTimelines = Value::map();
    for (const Xml& group : variant.xml().elementsNamed("g")) {
        const std::string name = group.get("id").value_or("");
        if (name.empty() || (isDay && group.get("class") == "night")) {
            continue;
        }
        const Motion motion = motionOf(svg, group);
        const bool moves = motion.kind != Motion::Kind::Still;
        const std::optional<Cutout> cutout = cutOut(alone(variant, name), PIXELS_PER_UNIT, moves ? SWEEP_MARGIN : 0);
        // A group without a cut-out is dropped before its bone is made, so no bone but the root is
        // left without a slot.
        if (!cutout) {
            continue;
        }
        double boneX = 0;
        double boneY = 0;
        std::string bone = "root";
        if (moves) {
            const std::vector<double> pivot = numbersOf(svg, group, "data-pivot");
            if (pivot.size() != 2) {
                svg.fail(fmt::format("\"{}\" moves, and needs a data-pivot of two numbers", name),
                         svg.text.find("id=\"" + name + "\""));
            }
            // With the picture's centre at (100, 50) and the pivot at (120, 30), the bone lies at
            // (20, -20).
            boneX = pivot[0] - centreX;
            boneY = pivot[1] - centreY;
            bone = name;
            bones.push(Value::map({{"name", name}, {"parent", "root"}, {"x", boneX}, {"y", boneY}}));
            const char* property = motion.kind == Motion::Kind::Pulse ? "scaleY" : "rotation";
            boneTimelines.set(name, Value::map({{property, timeline(motion, length)}}));
        }
        pictures[name] = cutout->picture;
        // Measured from the bone, so the bone's own offset is taken off as well: with that centre
        // and bone, a cut-out centred on (130, 30) gets (10, 0). A still part hangs on the root,
        // and its bone offset is 0.
        const Value attachment = Value::map({
            {"x", cutout->area.x + cutout->area.width / 2 - centreX - boneX},
            {"y", cutout->area.y + cutout->area.height / 2 - centreY - boneY},
            {"scaleX", 1 / PIXELS_PER_UNIT},
            {"scaleY", 1 / PIXELS_PER_UNIT},
        });
        slots.push(Value::map(
            {{"name", name}, {"bone", bone}, {"attachment", name}, {"attachments", Value::map({{name, attachment}})}}));
    }

    const Value skeleton = Value::map({
        {"bones", bones},
        {"slots", slots},
        {"animations", Value::map({{ANIMATION, Value::map({{"bones", boneTimelines}})}})},
    });
    return archiveOf(pictures, skeleton);
}

/// The archive of a skeleton written by hand: its file, with each picture drawn at PIXELS_PER_UNIT and its
/// attachments shrunk to match, and the pictures of its attachments in one atlas.
std::string handWrittenSkeletonOf(const Source& file, const std::vector<Source>& parts) {
    std::map<std::string, host::Image> pictures;
    for (const Source& part : parts) {
        pictures[part.name()] = rasterise(part, PIXELS_PER_UNIT);
    }
    const Value skeleton = file.json();
    for (const Value& slot : skeleton["slots"].items()) {
        for (const auto& [name, attachment] : slot["attachments"].entries()) {
            // A path, where given, names the picture in place of the attachment's own name, so
            // several attachments can show one picture.
            const std::string path = attachment.has("path") ? attachment["path"].asText() : name;
            if (!pictures.contains(path)) {
                file.fail(fmt::format("attachment \"{}\" shows \"{}\", which has no picture {}.svg beside it", name,
                                      path, path),
                          file.text.find("\"" + name + "\""));
            }
            for (const char* scale : {"scaleX", "scaleY"}) {
                // A scale written by hand keeps its proportion: 1.5 becomes 0.75, and a missing
                // one counts as 1 and becomes 0.5.
                attachment.set(scale, (attachment.has(scale) ? attachment[scale].asDouble() : 1.0) / PIXELS_PER_UNIT);
            }
        }
    }
    return archiveOf(pictures, skeleton);
}

} // namespace

void packMiniGame(Job& job) {
    const std::filesystem::path folder = job.source / "minigame";
    // The mini-game is optional: without this file nothing is served for it.
    if (!std::filesystem::exists(folder / "skeleton.json")) {
        return;
    }
    const Source file = Source::read(folder / "skeleton.json");
    const std::vector<Source> parts = Source::readFolder(folder, ".svg");
    std::vector<std::string> inputs{file.text};
    for (const Source& part : parts) {
        // The names are inputs beside the texts, because attachments find their pictures by name.
        inputs.insert(inputs.end(), {part.name(), part.text});
    }
    const std::string resourceId = game::ResourcesIdsFactory::getMiscMiniGameResourceId();
    job.output.serve(FileList::Content, resourceId,
                     job.cache.get(resourceId, inputs, [&] { return handWrittenSkeletonOf(file, parts); }));
}

void packSkeletons(Job& job) {
    for (const std::string type : {ObjectType::BUILDING, ObjectType::DECORATION, ObjectType::FLAG}) {
        for (const auto& [id, svg] : definedPictures(job, type)) {
            const bool isListed = job.definitions->hasDefinition(ObjectType::ANIMATED_OBJECT_REGISTRY, type + "_" + id);
            if (isListed != hasMotion(svg)) {
                svg.fail(fmt::format("{} {} {} in definitions/{}.jsonl, so its picture must {}have moving parts", type,
                                     id, isListed ? "is listed" : "is not listed", ObjectType::ANIMATED_OBJECT_REGISTRY,
                                     isListed ? "" : "not "));
            }
            if (!isListed) {
                continue;
            }
            // Day and night come from the same text, so they are built together and share one
            // cache entry.
            const Files files = job.cache.getFiles(type + "-skeleton-" + id, {svg.text}, [&] {
                Files archives;
                for (const bool isDay : {true, false}) {
                    archives[game::ResourcesIdsFactory::getSpineResourceId(type, id, isDay)] = skeletonOf(svg, isDay);
                }
                return archives;
            });
            for (const auto& [resourceId, bytes] : files) {
                job.output.serve(FileList::Content, resourceId, bytes);
            }
        }
    }
}

} // namespace duzeva::pack
