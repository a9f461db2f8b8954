#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveProgress;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class AchievementOverviewItem;
class IAchievementsDelegate;

/// One line of the achievements overview: a category's icon and name, how many of its achievements are finished of
/// how many, and a bar. The line of all categories is blue, and a category whose achievements are all finished has a
/// look of its own.
class AchievementOverviewItemController final : public ui::BaseListController {
public:
    static constexpr const char* STATE_FINISHED = "FINISHED";
    static constexpr const char* STATE_BLUE = "BLUE";

    static void describe(ClassBuilder<AchievementOverviewItemController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<AchievementOverviewItem>& item() const { return _dto; }

    // The controls, by the names that the line's view gives them.
    Ref<ui::IHaveSkin> imgIcon;
    Ref<ui::IHaveText> lblDescription;
    Ref<ui::IHaveText> lblProgress;
    Ref<ui::IHaveProgress> pbarLevelProgress;

private:
    void draw();

    Ref<AchievementOverviewItem> _dto;
    Weak<IAchievementsDelegate> _listDelegate;
};

} // namespace duzeva::game
