#pragma once

#include "game/core/localization/ILocalization.h"
#include "ui/describe/UIDataProvider.h"

namespace duzeva::game {

/// Gives views the texts of a localization.
class UILocalizationAdapter final : public ui::UIDataProvider {
public:
    explicit UILocalizationAdapter(Ref<ILocalization> localization) : _localization(std::move(localization)) {}

    std::string getValue(const std::string& key, const std::vector<Value>& values) override {
        return _localization->getString(key, values);
    }

private:
    Ref<ILocalization> _localization;
};

/// For packages whose texts are all set from code: a text that a view does ask for shows as its key.
class PrivateUILocalizationAdapter final : public ui::UIDataProvider {
public:
    std::string getValue(const std::string& key, const std::vector<Value>&) override { return "[" + key + "]"; }
};

} // namespace duzeva::game
