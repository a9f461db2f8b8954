#pragma once

#include "game/view/gui/BaseViewController.h"

#include <array>
#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class DailyRewardDTO;
class ISocialService;

/// Shows the six days of the daily run with today's slot marked, and reports today's reward once, as it is collected
/// or closed; it can also tell the player's friends of it.
class DailyRewardControllerZentile final : public BaseViewController {
public:
    static constexpr int DAYS = 6;
    static constexpr std::array<const char*, DAYS> DAY_VIEW_STATES{"default", "DAY2", "DAY3", "DAY4", "DAY5", "DAY6"};

    static void describe(ClassBuilder<DailyRewardControllerZentile>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void setRewardIcon(ui::IHaveSkin* image, const std::string& materialId);
    void onBtnCollect();
    void onCloseButton();
    void releaseIcons();

    static void setRewardAmount(ui::IHaveText* label, const std::string& text);
    static void setRewardLabel(ui::IHaveText* label, const std::string& day);

    Ref<ISocialService> socialService;

    Ref<DailyRewardDTO> _dto;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::ToggleButton> btnCheck;
    std::array<Ref<ui::IHaveText>, DAYS> lblDays;
    std::array<Ref<ui::IHaveText>, DAYS> lblCounts;
    std::array<Ref<ui::IHaveSkin>, DAYS> imgDays;
};

} // namespace duzeva::game
