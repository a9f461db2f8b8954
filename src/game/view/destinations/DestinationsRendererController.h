#pragma once

#include "core/time/ITickable.h"
#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class Button;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class DestinationDefinition;
class DestinationItemDTO;
class IDestinationsRendererDelegate;

/// One card of the destinations list: the destination's name and picture, the trip time on its send button, what the
/// trip earns, and whether it can be chosen now. Cards are pooled, so each binding draws its item from scratch; those
/// of countdown and seasonal destinations follow the clock once a second.
class DestinationsRendererController final : public ui::BaseListController, public core::ITickable {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_TIMED = "TIMED";
    static constexpr const char* STATE_TIMED_RESET_WITH_WATCH_AD = "WATCH_AD";
    static constexpr const char* STATE_LOCKED = "LOCKED";
    static constexpr const char* STATE_LOCKED_LEVEL = "LOCKED_LEVEL";
    static constexpr const char* STATE_MAGLEV_ONLY = "MAGLEV_ONLY";
    static constexpr const char* STATE_SEASONAL = "SEASONAL";

    static void describe(ClassBuilder<DestinationsRendererController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;
    void tick(double deltaTime) override;

    /// The send button's text: a day, two days or a week by name, any other trip as hours, minutes and seconds.
    static std::string formatDestinationTime(const DestinationDefinition& definition);
    /// The state of the effectivity row: "ONE" to "FOUR", else "default".
    static std::string translateEffectivityToViewState(int effectivity);

    const Ref<DestinationItemDTO>& item() const { return _dataDTO; }

    // The controls, by the names that the card's view gives them.
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblCountdown;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveInteraction> btnThumb;
    Ref<ui::Button> btnSend;
    Ref<ui::IHaveInteraction> btnWatchAd;
    Ref<ui::IHaveInteraction> btnLocked;
    Ref<ui::ICanHaveChildren> scAttributes;
    Ref<ui::ICanHaveChildren> scAttributesProfit;
    Ref<ui::IBaseControl> imgBestProfit;
    Ref<ui::IHaveSkin> imgSpecialIcon;

private:
    void bind();
    void renderAttributes();
    void updateState();
    void onThumbBtnTriggered();
    void onBtnSendTriggered();
    void onBtnWatchAdTriggered();
    void onDeinitSignal();
    void onResetAvailabilityChanged();
    void leaveTicker();
    void releaseSkins();
    void clearAttributes();

    Ref<DestinationItemDTO> _dataDTO;
    Ref<AttributeRendererFactory> _attributesFactory;
    Ref<AttributeRendererFactory> _profitAttributesFactory;
    Weak<IDestinationsRendererDelegate> _listContext;
};

} // namespace duzeva::game
