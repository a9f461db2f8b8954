#pragma once

#include "game/core/localization/ILocalization.h"

#include <unordered_map>

namespace duzeva::game {

/// The table of all texts, filled first from the preloader's file and later from the content's.
class Localization final : public ILocalization {
public:
    static constexpr const char* STRING_REP = "%s";

    /// Puts each value in place of the first remaining "%s". Surplus placeholders stay, surplus values are ignored.
    static std::string replaceSpecials(std::string text, const std::vector<Value>& values);

    std::string getString(const std::string& key, const std::vector<Value>& values = {}) const override;
    void parseCSV(std::string_view text) override;

private:
    std::unordered_map<std::string, std::string> _data;
};

} // namespace duzeva::game
