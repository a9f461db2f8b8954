/*
 * Turns SVG sources into the PNG pictures that the game asks for by resource id. A list of ids,
 * source paths and scales is gathered first, from the definitions, fixed names, the offers folder
 * and the client config. The packing step then walks that list in order, draws each picture
 * through the job's cache and serves it in the content list. The job must already hold its
 * definitions and have served "client_config" in the core list. An id may be listed more than
 * once; its first entry wins, so the order of gathering matters.
 */
#include "pack/Thumbnails.h"

#include "game/core/MaterialId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/AchievementGroupDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/ExtensionDefinition.h"
#include "game/definitions/ExtensionDefinition2.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/MysteryDepotDefinition.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/storage/StorageHelper.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Atlas.h"
#include "pack/Svg.h"

#include <algorithm>
#include <set>

namespace duzeva::pack {

namespace {

using Ids = game::ResourcesIdsFactory;

/// Icons are drawn at twice their size, to fill the boxes of cards and lists.
constexpr double ICON_SCALE = 2;
// Materials are served at full size and again at half size, each under its own id.
constexpr double SMALL_SCALE = 0.5;
// Relative to the job's source folder, like every picture path gathered here.
constexpr const char* ICONS = "ui/icons";

// One picture to serve. Entries are filled by position in braces, so a change in the order of the
// fields must be carried through to every push_back.
struct Thumbnail {
    std::string resourceId;
    std::filesystem::path picture;
    // Factor on the size of the SVG; entries that leave it out are drawn at 1.
    double scale = 1;
};

// Adds one icon at double size, with its id made by the given function. An empty name adds
// nothing, so definitions without an icon can be passed in unchecked.
void addIcons(std::vector<Thumbnail>& thumbnails, const std::string& name,
              const std::function<std::string(const std::string&)>& resourceId) {
    if (!name.empty()) {
        thumbnails.push_back({resourceId(name), std::filesystem::path(ICONS) / (name + ".svg"), ICON_SCALE});
    }
}

/// The faces of contractors and of the neighbour who is every player's first friend, and their larger artwork.
void addPortraits(std::vector<Thumbnail>& thumbnails, const Job& job) {
    std::vector<std::string> names = {game::PictureDataCommonId::AVATAR_BILL};
    for (const auto& contractor : job.definitions->getAll<game::ContractorDefinition>()) {
        names.push_back(contractor->resourceId());
    }
    // Each name yields three entries from one SVG: the avatar at scale 1, then the artwork and its
    // phone copy at scale 2.
    for (const std::string& name : names) {
        const std::filesystem::path picture = "portraits/" + name + ".svg";
        thumbnails.push_back({Ids::getContractorAvatarResourceId(name), picture});
        const std::string artwork = Ids::getContractorArtworkResourceId(name);
        thumbnails.push_back({artwork, picture, ICON_SCALE});
        // The phone layout asks for its own copy.
        thumbnails.push_back({"mob/cont/" + artwork.substr(artwork.find('/') + 1), picture, ICON_SCALE});
    }
}

/// The pictures that screens ask for by fixed names.
void addFixedPictures(std::vector<Thumbnail>& thumbnails) {
    using Gui = game::PictureDataGuiId;
    using Offer = game::PictureDataOfferId;
    for (const char* name : {Gui::CY_SEND_BUTTON_BG_STATION, Gui::CY_SEND_BUTTON_BG_IT, Gui::CY_SEND_BUTTON_BG_DEPOT,
                             Offer::FLASH_OFFER_ZUVOD, Offer::FLASH_OFFER_RIBBON, Offer::FLASH_OFFER_GEMS,
                             Offer::FLASH_OFFER_GEMS_BACKGROUND, Offer::LEVEL_UP_HEADER, Gui::MUSEUM_STEAM,
                             Gui::MUSEUM_DIESEL, Gui::MUSEUM_ELECTRIC, Gui::MUSEUM_MAGLEV, Gui::MUSEUM_HYPERLOOP,
                             Gui::CONTRACT_BACKGROUND, Gui::CONTRACT_BACKGROUND_FINISHED, Gui::TIMED_REWARD_RIBBON}) {
        thumbnails.push_back({Ids::getGUI(name), std::filesystem::path("pictures/gui") / (std::string(name) + ".svg")});
    }
    thumbnails.push_back({game::PictureDataContractId::PACTIO_RESOURCE_ID, "pictures/contr/pactio.svg"});
    thumbnails.push_back({Ids::getWatermarkResourceId(game::StorageHelper::NEW_MARK), "pictures/marks/new_mark.svg"});
}

/// Every picture of offers: the fixed ones, and those that the store's packages and offers name.
void addOfferPictures(std::vector<Thumbnail>& thumbnails, const Job& job) {
    const std::filesystem::path folder = "pictures/offers";
    // The folder is optional: without this check, directory_iterator would throw when it is
    // missing.
    if (!std::filesystem::is_directory(job.source / folder)) {
        return;
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(job.source / folder)) {
        // The comparison is case-sensitive, and stem drops just the last extension: "a.b.svg"
        // gives the name "a.b".
        if (entry.path().extension() == ".svg") {
            names.push_back(entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order; sorting makes the list the same on every
    // machine.
    std::ranges::sort(names);
    for (const std::string& name : names) {
        thumbnails.push_back({Ids::getOfferPictureResourceId(name), folder / (name + ".svg")});
    }
}

// Gathers the whole list without removing repeats, which are dropped when packing.
std::vector<Thumbnail> thumbnailsOf(const Job& job) {
    std::vector<Thumbnail> thumbnails;
    addPortraits(thumbnails, job);
    addFixedPictures(thumbnails);
    addOfferPictures(thumbnails, job);
    for (const auto& level : job.definitions->getAll<game::MuseumLevelDefinition>()) {
        addIcons(thumbnails, level->imageName(), Ids::getMuseumLevelResourceId);
    }
    for (const auto& location : job.definitions->getAll<game::LocationDefinition>()) {
        thumbnails.push_back({Ids::getLocationResourceId(location->icon()), "locations/" + location->icon() + ".svg"});
    }
    for (const auto& destination : job.definitions->getAll<game::DestinationDefinition>()) {
        const std::string id = Ids::getDestinationThumbResourceId(destination->thumbnailId());
        const std::filesystem::path picture = "destinations/" + destination->thumbnailId() + ".svg";
        thumbnails.push_back({id, picture});
        // The phone layout asks for its own copy.
        thumbnails.push_back({"mob/" + id, picture});
    }
    for (const auto& extension : job.definitions->getAll<game::ExtensionDefinition>()) {
        addIcons(thumbnails, extension->thumbnailId(), Ids::getExtensionThumbResourceId);
    }
    // Both kinds of extension share one id function and the icons folder, so a thumbnail id used
    // by both yields the same entry twice, and one is dropped later.
    for (const auto& extension : job.definitions->getAll<game::ExtensionDefinition2>()) {
        addIcons(thumbnails, extension->thumbnailId(), Ids::getExtensionThumbResourceId);
    }
    for (const auto& depot : job.definitions->getAll<game::MysteryDepotDefinition>()) {
        addIcons(thumbnails, depot->thumbnailId(), Ids::getMysteryDepotThumbResourceId);
    }
    for (const auto& group : job.definitions->getAll<game::AchievementGroupDefinition>()) {
        addIcons(thumbnails, group->thumbResourceId(), Ids::getAchievementGroupThumbResourceId);
    }
    // Read back from the job's output rather than from the sources, so the config has to be served
    // before this runs.
    const game::ClientConfigStructure config("client_config", job.output.served(FileList::Core).at("client_config"));
    for (const std::string& material : config.materialAll) {
        // Materials without an icon in the config get no picture. Ids come from the material and
        // paths from the icon, so several materials can share one SVG.
        if (const std::optional<std::string> icon = config.materialIcon.getIcon(material)) {
            const std::filesystem::path picture = "materials/" + *icon + ".svg";
            thumbnails.push_back({Ids::getMaterialResourceId(material, false), picture});
            thumbnails.push_back({Ids::getMaterialResourceId(material, true), picture, SMALL_SCALE});
        }
    }
    // A ride's loot of experience is no material, yet takes this picture wherever the interface's own icon cannot be
    // put on the station's sprites, as on the display list.
    thumbnails.push_back(
        {Ids::getMaterialResourceId(game::MaterialId::_XP, false), std::filesystem::path(ICONS) / "xp-icon.svg"});
    return thumbnails;
}

} // namespace

void packThumbnails(Job& job) {
    std::set<std::string> packed;
    for (const Thumbnail& thumbnail : thumbnailsOf(job)) {
        // insert reports false for an id already seen. Skipping here, before the read, means that
        // a repeat's SVG is not even opened.
        if (!packed.insert(thumbnail.resourceId).second) {
            continue;
        }
        const Source svg = Source::read(job.source / thumbnail.picture);
        // The scale goes in beside the SVG text because one source is drawn at several sizes: a
        // portrait passes "1.000000" for its avatar and "2.000000" for its artwork. Anything else
        // that comes to affect the drawing belongs in these inputs too.
        const std::string bytes = job.cache.get(thumbnail.resourceId, {std::to_string(thumbnail.scale), svg.text},
                                                [&] { return pngOf(rasterise(svg, thumbnail.scale)); });
        job.output.serve(FileList::Content, thumbnail.resourceId, bytes);
    }
}

} // namespace duzeva::pack
