#include "pack/Content.h"

#include "game/definitions/DefinitionLinks.h"
#include "pack/Atlas.h"
#include "pack/BitmapFont.h"
#include "pack/Buildables.h"
#include "pack/Containers.h"
#include "pack/Definitions.h"
#include "pack/Job.h"
#include "pack/LateGame.h"
#include "pack/Layouts.h"
#include "pack/Levels.h"
#include "pack/Skeletons.h"
#include "pack/Sounds.h"
#include "pack/Source.h"
#include "pack/Stations.h"
#include "pack/Svg.h"
#include "pack/Themes.h"
#include "pack/Thumbnails.h"
#include "pack/Trains.h"
#include "pack/UIPackages.h"
#include "runtime/Json.h"

#include <fmt/core.h>

namespace duzeva::pack {

namespace {

/// The client looks for a file in each of these. There are no translations, so all get the English texts.
constexpr const char* PRELOADER_LANGUAGES[] = {"cs", "da", "de", "en", "es", "fr", "hu", "id", "it",
                                               "ja", "nl", "pl", "pt", "ro", "ru", "sk", "tr"};

void packConfig(Job& job) {
    job.output.serve(FileList::Init, "config", toJson(Source::read(job.source / "config.json").json()));
}

void packTexts(Job& job) {
    job.preloaderTexts = readTexts(job.source / "texts/preloader");
    job.gameTexts = readTexts(job.source / "texts/game");
    for (const char* language : PRELOADER_LANGUAGES) {
        job.output.package(fmt::format("localization/preloader_{}.csv", language), toCsv(job.preloaderTexts));
    }
    job.output.serve(FileList::Core, "localization_content", toCsv(job.gameTexts));
    job.output.serve(FileList::Core, "languages", Source::read(job.source / "texts/languages.txt").text);
}

/// The stand-in dates the seasonal rows of the definitions by the calendar, at its clock.
void packDefinitions(Job& job) {
    devserver::Calendar calendar = readSeasons(job);
    std::string table = buildDefinitionsTable(job, calendar);
    job.definitions = game::loadDefinitions(table);
    job.output.serve(FileList::Core, "definitions", std::move(table));
    if (!calendar.empty()) {
        job.output.addServerFile("calendar.json", toJson(calendar.toValue(), 1));
    }
}

/// A picture's name in the atlas is its path in the folder.
void packAtlas(Job& job, const std::string& folder, const std::string& atlasName) {
    std::map<std::string, Source> sources;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(job.source / folder)) {
        if (entry.path().extension() == ".svg") {
            const auto name = entry.path().lexically_relative(job.source / folder).replace_extension();
            sources[name.string()] = Source::read(entry.path());
        }
    }
    std::vector<std::string> inputs;
    for (const auto& [name, svg] : sources) {
        inputs.insert(inputs.end(), {name, svg.text});
    }
    const Files files = job.cache.getFiles(atlasName, inputs, [&] {
        std::map<std::string, host::Image> pictures;
        for (const auto& [name, svg] : sources) {
            pictures[name] = rasterise(svg);
        }
        const Atlas atlas = Atlas::pack(pictures);
        return Files{{atlasName + ".png", pngOf(atlas.image)}, {atlasName + ".xml", atlas.description()}};
    });
    for (const auto& [name, bytes] : files) {
        job.output.serve(FileList::Content, "misc/" + name, bytes);
    }
}

/// The client loads a font of its own for these languages, from "font_LANGUAGE.dat" beside it. With no translations,
/// it is the Latin face, under a name that no view takes for another.
constexpr std::pair<const char*, const char*> LANGUAGE_FONTS[] = {{"ja", "ArialJP"}};
constexpr int LANGUAGE_FONT_SIZE = 24;

void packLanguageFonts(Job& job) {
    for (const auto& [language, face] : LANGUAGE_FONTS) {
        const std::string id = fmt::format("font_{}.dat", language);
        const std::string file = fmt::format("{}/OpenSans-Regular.ttf", DUZEVA_FONT_FOLDER);
        std::string bytes = job.cache.get(id, {face, std::to_string(LANGUAGE_FONT_SIZE)}, [&] {
            BitmapFont font = BitmapFont::rasterise(file, face, LANGUAGE_FONT_SIZE);
            return containerOf({{"font.png", pngOf(font.page)}, {"font.fnt", font.description}});
        });
        job.output.package(id, std::move(bytes));
    }
}

/// A player of the content whose storage holds as much as it has room for, so that the next buy or reward meets a
/// full storage.
void packFullStoragePlayer(Job& job, const char* from, const char* name) {
    const std::filesystem::path player = job.source / "players" / (std::string(from) + ".json");
    if (!std::filesystem::exists(player)) {
        return;
    }
    const Value state = Source::read(player).json();
    const Value storage = state["sections"]["storage"]["player"];
    if (!storage.isMap()) {
        return;
    }
    std::int64_t used = 0;
    for (const auto& [kind, items] : storage.entries()) {
        if (!items.isMap()) {
            continue;
        }
        for (const auto& [id, item] : items.entries()) {
            if (item.isMap()) {
                used += std::max<std::int64_t>(0, item["count_in_storage"].asInt() - item["count_for_gems"].asInt());
            }
        }
    }
    storage.set("capacity", used);
    job.output.addPlayer(name, state);
}

void packPlayers(Job& job) {
    for (const Source& player : Source::readFolder(job.source / "players", ".json")) {
        job.output.addPlayer(player.name(), player.json());
    }
    packFullStoragePlayer(job, "new", "full-storage");
    packFullStoragePlayer(job, "contracts", "contracts-full-storage");
    // The stand-in's store sells what its catalogue lists, and builds the players' offers from it.
    if (const std::filesystem::path catalogue = job.source / "store/catalogue.json";
        std::filesystem::exists(catalogue)) {
        job.output.addServerFile("store/catalogue.json", toJson(Source::read(catalogue).json()));
    }
    // The daily and timed rewards, the news of the shop and the promotion are the stand-in's to give out.
    if (const std::filesystem::path rewards = job.source / "rewards.json"; std::filesystem::exists(rewards)) {
        job.output.addServerFile("rewards.json", toJson(Source::read(rewards).json()));
    }
}

/// The friends whom every player has, with their stations, and their faces for the avatar route; and the other players
/// whom the leaderboards rank.
void packFriends(Job& job) {
    for (const Source& friendFile : Source::readFolder(job.source / "friends", ".json")) {
        const Value friendData = friendFile.json();
        for (const char* section : {"profile", "station"}) {
            if (!friendData[section].isMap()) {
                throw ContentError(fmt::format("{}:1: a friend needs a \"{}\"", friendFile.path.string(), section));
            }
        }
        const std::string id = friendFile.name();
        job.output.addServerFile(fmt::format("friends/{}.json", id), toJson(friendData));
        const std::filesystem::path portrait = job.source / "portraits" / fmt::format("friend-{}.svg", id);
        if (std::filesystem::exists(portrait)) {
            const Source svg = Source::read(portrait);
            job.output.addServerFile(fmt::format("avatars/{}.png", id),
                                     job.cache.get("avatar-" + id, {svg.text}, [&] { return pngOf(rasterise(svg)); }));
        }
    }
    // Whoever has no picture of their own shows a plain figure, which no friend or contractor owns.
    if (const std::filesystem::path portrait = job.source / "portraits/player.svg"; std::filesystem::exists(portrait)) {
        const Source svg = Source::read(portrait);
        job.output.addServerFile("avatars/default.png",
                                 job.cache.get("avatar-default", {svg.text}, [&] { return pngOf(rasterise(svg)); }));
    }
    if (std::filesystem::exists(job.source / "leaderboard.json")) {
        job.output.addServerFile("leaderboard.json", toJson(Source::read(job.source / "leaderboard.json").json()));
    }
}

} // namespace

void buildContent(Job& job) {
    packConfig(job);
    packTexts(job);
    packSounds(job);
    packDefinitions(job);
    packLayouts(job);
    packAtlas(job, "core", "core_graphics");
    packAtlas(job, "balloons", "balloons_chests");
    packBuildables(job);
    packSkeletons(job);
    packMiniGame(job);
    packTrains(job);
    packDestinationStations(job);
    packContractorStations(job);
    packThemes(job);
    packThumbnails(job);
    packUIPackages(job);
    packLanguageFonts(job);
    packPlayers(job);
    packFriends(job);
    packLevels(job);
    packLateGamePlayer(job);
}

} // namespace duzeva::pack
