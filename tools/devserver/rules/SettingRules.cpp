#include "devserver/rules/RuleKit.h"
#include "devserver/rules/RuleSets.h"
#include "runtime/Number.h"

namespace duzeva::devserver {

namespace {

/// The client sends every option as text; it reads them back as numbers and flags.
Value optionValue(const std::string& text) {
    if (text == "true" || text == "false") {
        return text == "true";
    }
    if (const std::optional<double> number = parseDouble(text)) {
        return *number;
    }
    return text;
}

void saveSetting(const Turn& turn) {
    const std::string property = textParam(turn.params, "property");
    if (property.empty()) {
        fail("The task names no option.");
    }
    sectionOf(turn, "player_setting").set(property, optionValue(textParam(turn.params, "value")));
}

void setLocation(const Turn& turn) {
    const std::string location = textParam(turn.params, "location");
    if (location.empty()) {
        fail("The task names no country.");
    }
    turn.sections.set("location", location);
}

/// The player's language, which the next login's profile names. The rules see only the sections, so it waits in one
/// of the server's own until then.
void setLocale(const Turn& turn) {
    const std::string locale = textParam(turn.params, "locale");
    if (locale.empty()) {
        fail("The request names no language.");
    }
    turn.sections.set(LOCALE_SECTION, locale);
}

} // namespace

void addSettingRules(Rules& rules, const std::shared_ptr<const World>&) {
    rules["setting/save_setting"] = saveSetting;
    rules["player/set_location"] = setLocation;
    rules["player/set_locale"] = setLocale;
}

} // namespace duzeva::devserver
