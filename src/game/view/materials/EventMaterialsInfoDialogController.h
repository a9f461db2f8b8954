#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IDefinitionsDatabase;
class ILocalization;

/// Tells what an event's material is worth once the event is over: the item that it turns into, and at what rate.
class EventMaterialsInfoDialogController final : public BaseViewController {
public:
    static void describe(ClassBuilder<EventMaterialsInfoDialogController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    Ref<ui::IHaveText> lblHeader;
    Ref<ui::IHaveText> lblDescription;
    Ref<ui::IHaveText> lblNumberOfFlags;
    Ref<ui::IHaveSkin> imgEventMaterial;
    Ref<ui::IHaveSkin> imgCompensation;
    Ref<ui::IHaveInteraction> btnClose;

private:
    void onBtnCloseTriggered();
    void releaseSkins();

    Ref<IDefinitionsDatabase> definitionsDatabase;
    Ref<ILocalization> localization;
};

} // namespace duzeva::game
