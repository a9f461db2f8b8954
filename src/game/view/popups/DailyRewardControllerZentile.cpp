/*
 * Fills the six slots of the daily run from a DailyRewardDTO and marks the current day through a
 * view state. init puts the DTO into _dto, which from then on also stands for a report still owed:
 * closing takes it out and dispatches the event, so a further press finds nothing to send.
 * Collecting runs through the same closing path after an optional share. The button handlers are
 * added in init and removed in deinit, so the two must stay paired.
 */
#include "game/view/popups/DailyRewardControllerZentile.h"

#include "game/controller/social/GetWallpostDataMessage.h"
#include "game/core/localization/ILocalization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/social/ISocialService.h"
#include "game/model/social/ShareData.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/popups/RewardSkins.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Number.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/View.h"

namespace duzeva::game {

namespace {
constexpr const char* DAY_CAPTION_KEY = "DRW002";
constexpr std::array<const char*, DailyRewardControllerZentile::DAYS> DAY_TEXTS{"1", "2", "3", "4", "5", "6+"};
} // namespace

void DailyRewardControllerZentile::describe(ClassBuilder<DailyRewardControllerZentile>& c) {
    c.base<BaseViewController>()
        .inject(&DailyRewardControllerZentile::socialService)
        .view(&DailyRewardControllerZentile::_view, "dailyRewardsViewXML")
        .component(&DailyRewardControllerZentile::btnClose, "btnClose")
        .component(&DailyRewardControllerZentile::btnCollect, "btnCollect")
        .component(&DailyRewardControllerZentile::btnCheck, "btnCheck")
        .extension(OptionalControls{{"btnCollect", "btnCheck"}});
}

void DailyRewardControllerZentile::created() {
    BaseViewController::created();
    // Slots count from 0 but the view's names count from 1, so day 0 looks up lblDay1,
    // lblDay1Count and imgDay1. The setters test for null, so a control that was not found is
    // passed over.
    for (int day = 0; day < DAYS; ++day) {
        const std::string number = std::to_string(day + 1);
        lblDays[day] = _view->component<ui::IHaveText>("lblDay" + number);
        lblCounts[day] = _view->component<ui::IHaveText>("lblDay" + number + "Count");
        imgDays[day] = _view->component<ui::IHaveSkin>("imgDay" + number);
    }
}

void DailyRewardControllerZentile::init() {
    BaseViewController::init();
    btnClose->onTriggered().add(bound(this, &DailyRewardControllerZentile::onCloseButton));
    // describe lists btnCollect and btnCheck as optional controls, so both are tested before use.
    if (btnCollect) {
        btnCollect->onTriggered().add(bound(this, &DailyRewardControllerZentile::onBtnCollect));
    }
    // The close handler is already in place here, so a popup opened with other data can still be
    // closed; it just reports nothing.
    _dto = as<DailyRewardDTO>(data());
    if (!_dto) {
        return;
    }
    for (int day = 0; day < DAYS; ++day) {
        // A slot past the end of a shorter run shows neither an amount nor an icon.
        const bool known = !_dto->getReward(day).isNull();
        setRewardAmount(lblCounts[day], known ? std::to_string(_dto->getRewardAmount(day)) : std::string());
        setRewardIcon(imgDays[day], _dto->getRewardMaterialId(day));
        setRewardLabel(lblDays[day], DAY_TEXTS[day]);
    }
    // An index of 2 selects "DAY3"; one outside 0 to 5 has no state name and leaves the view's
    // state alone.
    if (_dto->rewardIndex >= 0 && _dto->rewardIndex < DAYS) {
        _view->setCurrentState(DAY_VIEW_STATES[_dto->rewardIndex]);
    }
    // A day outside the run has no reward to report.
    if (_dto->getReward(_dto->rewardIndex).isNull()) {
        // Dropping the DTO also keeps onBtnCollect from sharing.
        _dto = nullptr;
    }
}

void DailyRewardControllerZentile::setRewardIcon(ui::IHaveSkin* image, const std::string& materialId) {
    if (!image) {
        return;
    }
    // An empty id lets go of the picture, so an icon from an earlier showing does not stay in a
    // slot without one.
    if (materialId.empty()) {
        releaseSkinOf(image);
        return;
    }
    loadRewardIcon(image, this, materialId);
}

void DailyRewardControllerZentile::setRewardAmount(ui::IHaveText* label, const std::string& text) {
    if (label) {
        label->setText(text);
    }
}

void DailyRewardControllerZentile::setRewardLabel(ui::IHaveText* label, const std::string& day) {
    if (label) {
        label->setText(StaticContext::getLocalization()->getString(DAY_CAPTION_KEY, {Value(day)}));
    }
}

void DailyRewardControllerZentile::onBtnCollect() {
    // The share has to come before onCloseButton, which empties _dto. A second press therefore
    // shares nothing either.
    if (btnCheck && btnCheck->selected() && _dto) {
        const auto share = make<ShareData>(GetWallpostDataMessage::DAILY_REWARD, Value::map({{"id", 1}}));
        // The timestamp is text; 0 goes out when it does not parse as a number.
        socialService->share(share, nullptr, parseDouble(_dto->timestamp).value_or(0));
    }
    onCloseButton();
}

void DailyRewardControllerZentile::onCloseButton() {
    // Reported once a showing, however often collect and close are pressed.
    if (const Ref<DailyRewardDTO> dto = std::exchange(_dto, nullptr)) {
        dispatch(make<DailyRewardEvent>(DailyRewardEvent::SHOWED, dto->objectTypeId(), dto->objectDefinitionId(),
                                        dto->amount()));
    }
    // The popup closes even when there was nothing left to report.
    answer(ActionResponder::ACTION_CLOSE);
}

void DailyRewardControllerZentile::releaseIcons() {
    for (const auto& image : imgDays) {
        releaseSkinOf(image);
    }
}

// Undoes init: removal names the same object and method pairs that were added there, so another
// init does not leave a button with two handlers.
void DailyRewardControllerZentile::deinit() {
    btnClose->onTriggered().remove(bound(this, &DailyRewardControllerZentile::onCloseButton));
    if (btnCollect) {
        btnCollect->onTriggered().remove(bound(this, &DailyRewardControllerZentile::onBtnCollect));
    }
    releaseIcons();
    BaseViewController::deinit();
}

void DailyRewardControllerZentile::destroy() {
    releaseIcons();
    BaseViewController::destroy();
}

} // namespace duzeva::game
