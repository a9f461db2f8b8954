#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveProgress;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// One row of the museum's statistics: a group of locomotives, how many of them the player has, and a bar.
class MuseumStatisticsItemRendererControllerZentile final : public ui::BaseListController {
public:
    /// The look of the highlighted row, the whole collection's.
    static constexpr const char* STATE_BLUE = "BLUE";

    static void describe(ClassBuilder<MuseumStatisticsItemRendererControllerZentile>& c);

    void setView(ui::IView* view) override;
    void setData(const Value& data) override;

    // The controls, by the names that the row's view gives them
    Ref<ui::IHaveText> lblDescription;
    Ref<ui::IHaveText> lblProgress;
    Ref<ui::IHaveProgress> pbarLevelProgress;
};

} // namespace duzeva::game
