/*
 * Turns JSON into skeleton data whose parts refer to each other by index instead of by name. One
 * reader goes through bones, then slots, then animations, because each kind looks up names that
 * the earlier ones entered. It notes the part it is in as it goes, and `fromJson` adds that place
 * to the message of whatever exception stops the reading. A failed read hands out no data at all.
 */
#include "skeleton/SkeletonData.h"

#include "runtime/Json.h"
#include "runtime/Text.h"
#include "skeleton/SkeletonError.h"

#include <algorithm>
#include <map>

namespace duzeva::skeleton {

namespace {

template <class T>
using Names = std::map<std::string, T>;

// Serves two uses: the fields of a bone or region in the file, and the property names that a bone
// timeline may have. A name added here is accepted in both.
const Names<double BonePose::*> BONE_PROPERTIES = {{"x", &BonePose::x},
                                                   {"y", &BonePose::y},
                                                   {"rotation", &BonePose::rotation},
                                                   {"scaleX", &BonePose::scaleX},
                                                   {"scaleY", &BonePose::scaleY}};
const Names<double SlotPose::*> SLOT_PROPERTIES = {
    {"red", &SlotPose::red}, {"green", &SlotPose::green}, {"blue", &SlotPose::blue}, {"alpha", &SlotPose::alpha}};
const Names<Ease> EASES = {
    {"linear", Ease::LINEAR}, {"step", Ease::STEP}, {"in", Ease::IN}, {"out", Ease::OUT}, {"inOut", Ease::IN_OUT}};

template <class T>
const T& lookUp(const Names<T>& names, const std::string& name, const std::string& kind) {
    // Searched with `find` because the map is constant, and an unknown name has to be an error
    // instead of a new entry.
    const auto found = names.find(name);
    if (found == names.end()) {
        throw SkeletonError("unknown " + kind + " \"" + name + "\"");
    }
    return found->second;
}

void enter(Names<std::size_t>& indexes, const std::string& name) {
    // The size before the insertion becomes the index: the first name gets 0, the next 1. That
    // matches the position in the data as long as each entered name is followed by one `push_back`
    // there. A duplicate inserts nothing, and is refused.
    if (!indexes.emplace(name, indexes.size()).second) {
        throw SkeletonError("the name is taken");
    }
}

double numberOr(const Value& value, double fallback) {
    return value.isNull() ? fallback : value.asDouble();
}

template <class Target>
Target readProperties(const Value& source, const Names<double Target::*>& properties) {
    // The defaults of the struct are the fallbacks, so a bone that sets just x to 5 keeps a scale
    // of 1 and a rotation of 0.
    Target target;
    for (const auto& [name, property] : properties) {
        target.*property = numberOr(source[name], target.*property);
    }
    return target;
}

/// Fills a `SkeletonData`, and knows which part of the file it is in.
class Reader {
public:
    Reader(SkeletonData& data, IAttachmentLoader& loader) : _data(data), _loader(loader) {}

    void read(const Value& file) {
        if (!file["bones"].isList()) {
            throw SkeletonError("there is no list of bones");
        }
        // Read before the first bone, so an error in it is reported with the place "file".
        _data.mixDuration = numberOr(file["mix"], 0);
        for (const Value& bone : file["bones"].items()) {
            readBone(bone);
        }
        for (const Value& slot : file["slots"].items()) {
            readSlot(slot);
        }
        for (const auto& [name, animation] : file["animations"].entries()) {
            readAnimation(name, animation);
        }
    }

    const std::string& place() const { return _place; }

private:
    void readBone(const Value& source) {
        // Set before the fields are read, so that an error in them names this bone.
        _place = "bone \"" + source["name"].toText() + "\"";
        BoneData bone{source["name"].asText(), {}};
        if (!source["parent"].isNull()) {
            // Looked up before the bone's own name is entered. A bone that names itself or a later
            // bone as its parent is therefore refused, which keeps the order that
            // `Skeleton::updateWorldTransform` relies on.
            bone.parent = lookUp(_bones, source["parent"].asText(), "parent bone");
        }
        enter(_bones, bone.name);
        _data.bones.push_back(bone);
        _data.setupPose.bones.push_back(readProperties(source, BONE_PROPERTIES));
    }

    void readSlot(const Value& source) {
        _place = "slot \"" + source["name"].toText() + "\"";
        const SlotData slot{source["name"].asText(), lookUp(_bones, source["bone"].asText(), "bone")};
        enter(_slots, slot.name);
        // The new entry has the index that this slot is about to get in the data, since both lists
        // grow by one for each slot.
        auto& attachments = _attachments.emplace_back();
        for (const auto& [name, attachment] : source["attachments"].entries()) {
            // Without a path of its own, an attachment is loaded by its name. Having triangles is
            // what makes it a mesh; otherwise it is a region.
            const std::string path = attachment.has("path") ? attachment["path"].asText() : name;
            attachments[name] =
                attachment.has("triangles") ? readMesh(name, path, attachment) : readRegion(name, path, attachment);
        }
        SlotPose pose = readProperties(source, SLOT_PROPERTIES);
        // Has to follow the loop that fills the attachments and precede the `push_back` of the
        // slot, while the size of the list is still this slot's index.
        pose.attachment = attachmentOf(_data.slots.size(), source["attachment"]);
        _data.slots.push_back(slot);
        _data.setupPose.slots.push_back(pose);
    }

    Ref<Attachment> attachmentOf(std::size_t slot, const Value& name) const {
        // Null comes from two cases: no name, which shows nothing, and a known name whose
        // attachment the loader left out. A name that the slot does not list throws instead.
        return name.isNull() ? nullptr : lookUp(_attachments[slot], name.asText(), "attachment");
    }

    Ref<Attachment> readRegion(const std::string& name, const std::string& path, const Value& source) {
        const auto region = _loader.newRegionAttachment(name, path);
        // A null from the loader is stored under the name all the same, so later references to it
        // are still known.
        if (region) {
            const BonePose placement = readProperties(source, BONE_PROPERTIES);
            region->x = placement.x;
            region->y = placement.y;
            region->rotation = placement.rotation;
            region->scaleX = placement.scaleX;
            region->scaleY = placement.scaleY;
        }
        return region;
    }

    Ref<Attachment> readMesh(const std::string& name, const std::string& path, const Value& source) {
        const auto mesh = _loader.newMeshAttachment(name, path);
        if (!mesh) {
            return nullptr;
        }
        mesh->vertices = fromValue<std::vector<double>>(source["vertices"]);
        mesh->uvs = fromValue<std::vector<double>>(source["uvs"]);
        mesh->triangles = fromValue<std::vector<std::size_t>>(source["triangles"]);
        // Both lists are flat, x and y or u and v in turn, so equal and even lengths give each
        // vertex one UV pair.
        if (mesh->vertices.size() % 2 != 0 || mesh->uvs.size() != mesh->vertices.size()) {
            throw SkeletonError("mesh \"" + name + "\" needs a pair of UVs for each pair of coordinates");
        }
        // Eight coordinates make four vertices, so the numbers 0 to 3 pass and 4 is refused.
        const auto isVertex = [&](std::size_t number) { return number < mesh->vertices.size() / 2; };
        if (mesh->triangles.size() % 3 != 0 || !std::ranges::all_of(mesh->triangles, isVertex)) {
            throw SkeletonError("mesh \"" + name + "\" needs three of its vertices for each triangle");
        }
        for (std::size_t u = 0; mesh->regionRotated && u < mesh->uvs.size(); u += 2) {
            // Turns (u, v) into (v, 1 - u) without a temporary: `exchange` stores 1 - u in the
            // second place and hands back the old v for the first. (0.2, 0.75) becomes (0.75,
            // 0.8).
            mesh->uvs[u] = std::exchange(mesh->uvs[u + 1], 1 - mesh->uvs[u]);
        }
        return mesh;
    }

    void readAnimation(const std::string& name, const Value& source) {
        _place = "animation \"" + name + "\"";
        const auto animation = make<Animation>();
        animation->name = name;
        // A lower bound, with negative values counted as 0. `timedKeys` raises it: a duration of 1
        // with a last key at 2.5 ends as 2.5.
        animation->duration = std::max(0.0, numberOr(source["duration"], 0));
        for (const auto& [bone, timelines] : source["bones"].entries()) {
            for (const auto& [property, keys] : timelines.entries()) {
                animation->boneTimelines.push_back({lookUp(_bones, bone, "bone"),
                                                    lookUp(BONE_PROPERTIES, property, "property"),
                                                    readKeys(keys, *animation)});
            }
        }
        for (const auto& [slot, timelines] : source["slots"].entries()) {
            for (const auto& [property, keys] : timelines.entries()) {
                readSlotTimeline(lookUp(_slots, slot, "slot"), property, keys, *animation);
            }
        }
        for (const Value& key : timedKeys(source["events"], *animation)) {
            // The third element is optional, and a null value stands in for it. Unlike a timeline,
            // the list of events may be empty.
            animation->events.push_back(
                {key.at(0).asDouble(), key.at(1).asText(), key.size() > 2 ? key.at(2) : Value()});
        }
        _data.animations.push_back(animation);
    }

    void readSlotTimeline(std::size_t slot, const std::string& property, const Value& keys,
                          Animation& animation) const {
        // Attachments switch instead of blending, so their keys have no ease and go into one list
        // for the whole animation, each with its slot. That list is in order of time within one
        // timeline, not across slots.
        if (property != "attachment") {
            animation.slotTimelines.push_back(
                {slot, lookUp(SLOT_PROPERTIES, property, "property"), readKeys(keys, animation)});
            return;
        }
        for (const Value& key : timedKeys(keys, animation)) {
            animation.attachmentKeys.push_back({key.at(0).asDouble(), slot, attachmentOf(slot, key.at(1))});
        }
    }

    static std::vector<Key> readKeys(const Value& source, Animation& animation) {
        std::vector<Key> keys;
        for (const Value& key : timedKeys(source, animation)) {
            // A key is a time, a value and an optional ease: [0.5, 10] is linear, [0.5, 10,
            // "step"] is not.
            const Ease ease = key.size() > 2 ? lookUp(EASES, key.at(2).asText(), "ease") : Ease::LINEAR;
            keys.push_back({key.at(0).asDouble(), key.at(1).asDouble(), ease});
        }
        // An empty timeline is an error here, so whoever plays one can count on a first key.
        if (keys.empty()) {
            throw SkeletonError("a timeline has no keys");
        }
        return keys;
    }

    /// Checks the order of the keys, and makes the animation last until the final one.
    static std::vector<Value> timedKeys(const Value& keys, Animation& animation) {
        // Starting from 0 also refuses a negative first time. Equal times pass, so two keys may
        // share a moment.
        double time = 0;
        for (const Value& key : keys.items()) {
            if (key.at(0).asDouble() < time) {
                throw SkeletonError("keys are not in order of time");
            }
            time = key.at(0).asDouble();
        }
        animation.duration = std::max(animation.duration, time);
        return keys.items();
    }

    SkeletonData& _data;
    IAttachmentLoader& _loader;
    std::string _place = "file";
    Names<std::size_t> _bones;
    Names<std::size_t> _slots;
    /// For each slot. Those that the loader left out are null.
    std::vector<Names<Ref<Attachment>>> _attachments;
};

} // namespace

Ref<SkeletonData> SkeletonData::fromJson(std::string_view json, IAttachmentLoader& loader) {
    const auto data = make<SkeletonData>();
    Reader reader(*data, loader);
    try {
        reader.read(parseJson(text::withoutByteOrderMark(json)));
    } catch (const Exception& error) {
        // Covers parse errors and values of the wrong type as well as the reader's own. A full
        // message might be: Skeleton bone "arm": unknown parent bone "body".
        throw SkeletonError("Skeleton " + reader.place() + ": " + error.what());
    }
    return data;
}

Ref<Animation> SkeletonData::findAnimation(std::string_view name) const {
    const auto found = std::ranges::find_if(animations, [&](const auto& animation) { return animation->name == name; });
    return found == animations.end() ? nullptr : *found;
}

} // namespace duzeva::skeleton
