/*
 * Puts content paths together from a folder, a name or content id, and an ending that may depend
 * on day or night, size or device. Ids of train parts and of things in a station first go through
 * a helper that turns the type into its folder and throws for a type it does not serve; the rest
 * are plain concatenation. No state is kept and no name is checked, so an empty one still yields a
 * path, such as "ext/.png".
 */
#include "game/services/content/ResourcesIdsFactory.h"

#include "core/platform/Capabilities.h"
#include "game/core/ObjectType.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/WagonType.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// `operation` is the name of the public method that was called, so the message tells which kind of
// file was asked for. Being `[[noreturn]]`, it can end a function that must otherwise return a
// string.
[[noreturn]] void throwNotServed(const std::string& operation, const std::string& objectType) {
    throw Exception(operation + " for: typeId" + objectType);
}

// A locomotive is told by its type id alone. A wagon needs the cast, since its folder depends on
// its wagon type: a cargo wagon gives "goods/".
std::string trainPartFolder(const TrainPartDefinition* definition, const char* operation) {
    const Ref part(definition);
    if (part->objectTypeId() == ObjectType::LOCOMOTIVE) {
        return "loco/";
    }
    if (const auto wagon = as<WagonDefinition>(definition)) {
        if (wagon->wagonType() == WagonType::CARGO) {
            return "goods/";
        }
        if (wagon->wagonType() == WagonType::PASSENGER_AND_MAIL) {
            return "people/";
        }
        if (wagon->wagonType() == WagonType::XP) {
            return "rare/";
        }
    }
    // Reached by a wagon of another wagon type as well as by a part that is neither. The message
    // holds the object type only, so it does not tell which wagon type was refused.
    throwNotServed(operation, part->objectTypeId());
}

/// For what the player can build.
std::string buildableFolder(const std::string& objectType, const char* operation) {
    if (objectType == ObjectType::BUILDING) {
        return "b/";
    }
    if (objectType == ObjectType::DECORATION) {
        return "d/";
    }
    if (objectType == ObjectType::FLAG) {
        return "f/";
    }
    throwNotServed(operation, objectType);
}

/// For all that can stand in a station.
std::string sceneryFolder(const std::string& objectType, const char* operation) {
    // Blockers are let in here alone. They have textures and spines, while asking for the preview,
    // thumb or selection map of one throws.
    return objectType == ObjectType::BLOCKER ? "o/" : buildableFolder(objectType, operation);
}

// Goes between the id and the file ending; the day picture is the one without a mark.
const char* nightSuffix(bool isDay) {
    return isDay ? "" : "_night";
}

// Brings its own dot, and its letter joins the id directly: id "x7" ends as "x7d.dat" by day and
// "x7n.dat" by night.
const char* containerEnding(bool isDay) {
    return isDay ? "d.dat" : "n.dat";
}

} // namespace

// The folder helper's result ends in a slash, so a locomotive with content id "x7" gives
// "loco/p/x7.png".
std::string ResourcesIdsFactory::getTrainPartThumbResourceId(const TrainPartDefinition* definition) {
    return trainPartFolder(definition, "getTrainPartThumbResourceId") + "p/" + definition->contentId() + ".png";
}

std::string ResourcesIdsFactory::getTrainPartContentResourceId(const TrainPartDefinition* definition, bool isDay) {
    return trainPartFolder(definition, "getTrainPartContentResourceId") + "normal/" + definition->contentId() +
           containerEnding(isDay);
}

// In high resolution this is the same path as the preview's for the types that have both: building
// "x7" at night gives "b/p/pr/x7_night.png" from either method. Otherwise the file lies directly
// in the type's folder, as "b/x7_night.png".
std::string ResourcesIdsFactory::getBuildableTextureResourceId(const std::string& objectType, const std::string& id,
                                                               bool isDay, bool highResolution) {
    return sceneryFolder(objectType, "getBuildableTextureResourceId") + (highResolution ? "p/pr/" : "") + id +
           nightSuffix(isDay) + ".png";
}

std::string ResourcesIdsFactory::getBuildablePreviewResourceId(const std::string& objectType, const std::string& id,
                                                               bool isDay) {
    return buildableFolder(objectType, "getBuildablePreviewResourceId") + "p/pr/" + id + nightSuffix(isDay) + ".png";
}

std::string ResourcesIdsFactory::getBuildableThumbResourceId(const std::string& objectType, const std::string& id) {
    return buildableFolder(objectType, "getBuildableThumbResourceId") + "p/" + id + ".png";
}

std::string ResourcesIdsFactory::getBuildableSelectionMapResourceId(const std::string& objectType,
                                                                    const std::string& id) {
    return buildableFolder(objectType, "getBuildableSelectionMapResourceId") + "map/" + id + ".png";
}

std::string ResourcesIdsFactory::getSpineResourceId(const std::string& objectType, const std::string& id, bool isDay) {
    return sceneryFolder(objectType, "getSpineResourceId") + "s/" + id + nightSuffix(isDay) + ".spine";
}

// The device is asked on each call, so the same name gives "mob/dest/x7.png" on mobile and
// "dest/x7.png" elsewhere.
std::string ResourcesIdsFactory::getDestinationThumbResourceId(const std::string& name) {
    return (ui::ViewFactory::isMobile() ? "mob/dest/" : "dest/") + name + ".png";
}

// The folder is "cont" under "mob/" but "contr" elsewhere, so one path cannot be made from the
// other by adding a prefix. The avatar has a single path for all devices.
std::string ResourcesIdsFactory::getContractorArtworkResourceId(const std::string& name) {
    return (ui::ViewFactory::isMobile() ? "mob/cont/" : "contr/") + name + "_artwork.png";
}

// Type and id are joined without a separator: type "a" and id "7" give "theme2/a7d.dat" by day.
std::string ResourcesIdsFactory::getThemeId(const std::string& themeType, const std::string& themeId, bool isDay) {
    return "theme2/" + themeType + themeId + containerEnding(isDay);
}

std::string ResourcesIdsFactory::getMaterialResourceId(const std::string& materialId, bool small) {
    return "mat/" + materialId + (small ? "-small.png" : ".png");
}

// Equals `getMaterialResourceId` with `small` false, so both ids name the same file.
std::string ResourcesIdsFactory::getMaterialThumbResourceId(const std::string& materialId) {
    return "mat/" + materialId + ".png";
}

std::string ResourcesIdsFactory::getAchievementGroupThumbResourceId(const std::string& name) {
    return "ag/" + name + ".png";
}

std::string ResourcesIdsFactory::getMysteryDepotThumbResourceId(const std::string& name) {
    return "myst/" + name + ".png";
}

std::string ResourcesIdsFactory::getExtensionThumbResourceId(const std::string& name) {
    return "ext/" + name + ".png";
}

std::string ResourcesIdsFactory::getDestinationDataResourceId(const std::string& destinationId) {
    return "def/dest_template/" + destinationId + ".json";
}

std::string ResourcesIdsFactory::getContractorAvatarResourceId(const std::string& name) {
    return "contr/" + name + "_avatar.png";
}

std::string ResourcesIdsFactory::getMuseumLevelResourceId(const std::string& name) {
    return "museum/level/" + name + ".png";
}

std::string ResourcesIdsFactory::getWatermarkResourceId(const std::string& name) {
    return "mark/" + name + ".png";
}

std::string ResourcesIdsFactory::getGUI(const std::string& name) {
    return "gui/" + name + ".png";
}

std::string ResourcesIdsFactory::getOfferPictureResourceId(const std::string& name) {
    return "bpack/" + name + ".png";
}

std::string ResourcesIdsFactory::getLocationResourceId(const std::string& name) {
    return "location/" + name + ".png";
}

std::string ResourcesIdsFactory::getContractorPactioResourceId() {
    return "contr/pactio.png";
}

std::string ResourcesIdsFactory::getMiscMiniGameResourceId() {
    return "misc/minigame.zip";
}

// Only the ending depends on the device, so each sound name needs a file in both formats.
std::string ResourcesIdsFactory::getSoundId(const std::string& name) {
    return "sound/" + name + (core::Capabilities::instance()->canPlayMp3() ? ".mp3" : ".ogg");
}

std::string ResourcesIdsFactory::getMiscAtlasResourceId(const std::string& name) {
    return "misc/" + name;
}

} // namespace duzeva::game
