#pragma once

#include "game/view/gui/BaseViewController.h"

#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class ICoreConfig;
class IDefinitionsDatabase;
class IGameSettingsDefinitions;
class IGUIService;
class IUserInfo;
class RateBoxConfigZentile;

/// The rate box's view state for each of its states.
struct RateBoxWindowStateMapper {
    static std::string getWindowState(const std::string& state);
};

/// Asks whether the player enjoys the game, leads one who does not to support, hands out a gift, and in its last
/// state leads to the store's rating page. It moves on by closing and opening itself again in the next state.
class RateBoxControllerZentile final : public BaseViewController {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_NOT_REALLY = "not_really";
    static constexpr const char* STATE_GIFT = "gift";
    static constexpr const char* STATE_RATE = "rate";

    static constexpr const char* BUTTON_CLOSE = "close";
    static constexpr const char* BUTTON_CANCEL = "cancel";
    static constexpr const char* BUTTON_CONFIRM = "confirm";
    static constexpr const char* BUTTON_NEVER = "never";

    static void describe(ClassBuilder<RateBoxControllerZentile>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

private:
    void runAction(const std::string& button, const std::string& state);
    void runActionCloseState(const std::string& state);
    void runActionCancelState(const std::string& state);
    void runActionConfirmState(const std::string& state);
    void runActionNeverState(const std::string& state);
    void onBtnClose();
    void onBtnCancel();
    void onBtnConfirm();
    void onBtnNever();
    void action(const std::string& name);
    void closeView();
    void openRateBox(const std::string& state);
    void navigateToSupport();
    std::string state() const;

    Ref<IGUIService> guiService;
    Ref<ICoreConfig> coreConfig;
    Ref<IUserInfo> userInfo;
    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<IGameSettingsDefinitions> gameSettings;

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCancel;
    Ref<ui::IHaveInteraction> btnConfirm;
    Ref<ui::IHaveInteraction> btnNever;
    Ref<ui::IHaveText> lblAmount;
    Ref<ui::IHaveSkin> imgMaterial;

    Ref<RateBoxConfigZentile> _config;
};

} // namespace duzeva::game
