#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class IHaveText;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::game {

class BuildableDTO;
class IGameSettingsDefinitions;

/// Fills the small panel of the item being placed or moved: its name, and by its kind the passengers and width of a
/// building, the ability of a special one, or the bonuses and remaining life of a flag.
class BuildableInfoController final : public Object {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_BUILDING = "BUILDING";
    static constexpr const char* STATE_SPECIAL_BUILDING = "SPECIAL_BUILDING";
    static constexpr const char* STATE_DECORATION = "DECORATION";
    static constexpr const char* STATE_FLAG = "FLAG";

    BuildableInfoController(ui::NestedView* cfcInfo, IGameSettingsDefinitions* gameSettings);

    /// Null clears the panel. A contractor's station pays a share of a building's passengers.
    void update(BuildableDTO* buildable, bool isContractor);

private:
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblPassengersNumber;
    Ref<ui::IHaveText> lblGridNumber;
    Ref<ui::IHaveText> lblLimitNumber;
    Ref<ui::IHaveText> lblIncomeNumber;
    Ref<ui::IHaveText> lblDurationNumber;
    Ref<ui::IHaveText> lblSpecialText;
    Ref<IGameSettingsDefinitions> _gameSettings;
    Ref<ui::NestedView> _cfcInfo;
};

} // namespace duzeva::game
