/*
 * Reads each JSON layout, checks by key name that what it refers to exists, and hands it to the
 * output for the core list. A LayoutChecker is made for each layout and walks its whole tree
 * before the file is served, so a bad reference stops the run with a message that points into the
 * layout's text. The checks look things up in the job's texts and definitions, which must be
 * filled before packLayouts runs.
 */
#include "pack/Layouts.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "pack/Source.h"
#include "runtime/Json.h"

#include <fmt/core.h>

#include <set>

namespace duzeva::pack {

namespace {

using game::ObjectType;

/// The folders whose pictures the UI packages hold, by file name.
constexpr const char* PICTURE_FOLDERS[] = {"ui", "materials"};

class LayoutChecker {
public:
    LayoutChecker(const Job& job, const Source& layout) : _job(job), _layout(layout) {
        for (const char* folder : PICTURE_FOLDERS) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(job.source / folder)) {
                // Only the bare name counts: ui/a/gem.svg is found as "gem", whatever its
                // subfolder.
                if (entry.path().extension() == ".svg") {
                    _pictures.insert(entry.path().stem().string());
                }
            }
        }
    }

    // Goes down through lists and maps alike. A plain value ends the walk, because the rules hang
    // on the key above it.
    void check(const Value& value) {
        if (value.isList()) {
            for (const Value& item : value.items()) {
                check(item);
            }
        }
        if (!value.isMap()) {
            return;
        }
        for (const auto& [key, inner] : value.entries()) {
            checkEntry(key, inner);
            check(inner);
        }
    }

private:
    void checkEntry(const std::string& key, const Value& value) {
        // The suffix takes in longer keys such as title_loca_key.
        if (key.ends_with("loca_key") && value.isText() && !_job.gameTexts.contains(value.asText())) {
            fail(value.asText(), "there is no text \"{}\"");
        }
        if (key == "icon" && value.isText() && !_pictures.contains(value.asText())) {
            fail(value.asText(), "there is no picture \"{}\"");
        }
        if (key == "prices" && value.isList()) {
            for (const Value& price : value.items()) {
                requireDefinition(ObjectType::PRICE, price.toText());
            }
        }
        // The player's shop names the lists of shop_prices by what follows the owner's id.
        if (key == "prices_id" && value.isText() && _layout.name() == "shop_player") {
            requireDefinition(ObjectType::SHOP_PRICES, ObjectType::PLAYER + value.asText());
        }
        if (key == "items" && value.isText()) {
            requireDefinition(ObjectType::ACHIEVEMENT_STRUCTURE_2, value.asText());
        }
    }

    void requireDefinition(const char* type, const std::string& id) {
        if (!_job.definitions->hasDefinition(type, id)) {
            // The doubled braces survive this format as {}, which fail then fills with the id.
            fail(id, fmt::format("there is no {} \"{{}}\"", type));
        }
    }

    [[noreturn]] void fail(const std::string& value, const std::string& message) {
        // The value is sought with its quotes, so "gem" does not stop at "gems".
        _layout.fail(fmt::vformat(message, fmt::make_format_args(value)), _layout.text.find('"' + value + '"'));
    }

    const Job& _job;
    const Source& _layout;
    std::set<std::string> _pictures;
};

} // namespace

// The client loads these at start-up, with the core files.
void packLayouts(Job& job) {
    for (const Source& layout : Source::readFolder(job.source / "layouts", ".json")) {
        const Value json = layout.json();
        LayoutChecker(job, layout).check(json);
        job.output.serve(FileList::Core, layout.name(), toJson(json));
    }
}

} // namespace duzeva::pack
