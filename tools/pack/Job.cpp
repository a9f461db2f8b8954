/*
 * Runs the steps that turn the content folder into the output, all sharing one Job that they read
 * from and add to. Config, texts, definitions, UI packages and players follow in that order, and
 * an exception in one step ends the run before the later ones.
 */
#include "pack/Job.h"

#include "pack/Definitions.h"
#include "pack/Source.h"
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

// Fills both sets of texts in the job before the definitions step is handed that same job. The
// CSVs are made here, so a text added to the job later does not reach them.
void packTexts(Job& job) {
    job.preloaderTexts = readTexts(job.source / "texts/preloader");
    job.gameTexts = readTexts(job.source / "texts/game");
    for (const char* language : PRELOADER_LANGUAGES) {
        job.output.package(fmt::format("localization/preloader_{}.csv", language), toCsv(job.preloaderTexts));
    }
    job.output.serve(FileList::Core, "localization_content", toCsv(job.gameTexts));
    job.output.serve(FileList::Core, "languages", "en;English");
}

void packDefinitions(Job& job) {
    job.output.serve(FileList::Core, "definitions", buildDefinitionsTable(job));
}

void packPlayers(Job& job) {
    for (const Source& player : Source::readFolder(job.source / "players", ".json")) {
        job.output.addPlayer(player.name(), player.json());
    }
}

} // namespace

void buildContent(Job& job) {
    packConfig(job);
    packTexts(job);
    packDefinitions(job);
    packUIPackages(job);
    packPlayers(job);
}

} // namespace duzeva::pack
