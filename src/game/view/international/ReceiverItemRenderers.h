#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IBaseControl;
class ICanBeSelected;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class FriendItemDTO;
class IInternationalTrainsPicker;
class MultiSelectableListControlContext;
class SelectedFriendItemDTO;

// The rows of the send screen's receiver lists. Each shows one item and hands the player's taps to the lists
// controller, which keeps the receivers, the limits and the alerts. Only the phone rows show a selection, which they
// read from the list's context.

/// One contractor that may receive the train: avatar, name, trip time, lock and finished marks, and the pin toggle.
class ContractorItemViewRendererZentile : public ui::BaseListController {
public:
    static void describe(ClassBuilder<ContractorItemViewRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<FriendItemDTO>& item() const { return _contractorItemDTO; }

    Ref<ui::IHaveInteraction> btnSelect;
    Ref<ui::IHaveSkin> imgContractor;
    Ref<ui::IHaveText> lblFriendName;
    Ref<ui::IHaveSkin> imgDuration;
    Ref<ui::IHaveText> lblDuration;
    Ref<ui::IHaveSkin> imgLocked;
    Ref<ui::IHaveSkin> imgFinished;
    Ref<ui::ICanBeSelected> btnPin;

protected:
    virtual void onBtnTriggered();
    void onBtnPinSelected(bool selected);
    void deinit();
    IInternationalTrainsPicker* listController() const;

    Ref<FriendItemDTO> _contractorItemDTO;
    Weak<MultiSelectableListControlContext> _listContext;
};

/// The phone's contractor row, which is marked while its contractor is a receiver.
class ContractorItemViewMobileRendererZentile final : public ContractorItemViewRendererZentile {
public:
    static constexpr const char* SELECTED_STATE = "SELECTED";

    static void describe(ClassBuilder<ContractorItemViewMobileRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;

private:
    void onBtnTriggered() override;
    void onChange();
};

/// One friend who may receive the train: name, lock mark and the three group toggles.
class FriendItemViewRendererZentile : public ui::BaseListController {
public:
    static void describe(ClassBuilder<FriendItemViewRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;

    const Ref<FriendItemDTO>& item() const { return _friendItemDTO; }

    Ref<ui::IHaveInteraction> btnSelect;
    Ref<ui::IHaveText> lblFriendName;
    Ref<ui::IHaveSkin> imgLocked;
    Ref<ui::ICanBeSelected> btnGroup1;
    Ref<ui::ICanBeSelected> btnGroup2;
    Ref<ui::ICanBeSelected> btnGroup3;

protected:
    virtual void onBtnTriggered();
    void onGroup1Change(bool selected);
    void onGroup2Change(bool selected);
    void onGroup3Change(bool selected);
    void onGroupChange(int group, bool selected);
    IInternationalTrainsPicker* listController() const;

    Ref<FriendItemDTO> _friendItemDTO;
    Weak<MultiSelectableListControlContext> _listContext;
};

/// The phone's friend row, which is marked while its friend is a receiver.
class FriendItemViewMobileRendererZentile final : public FriendItemViewRendererZentile {
public:
    static constexpr const char* SELECTED_STATE = "SELECTED";

    static void describe(ClassBuilder<FriendItemViewMobileRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;

private:
    void onBtnTriggered() override;
    void onChange();
};

/// One receiver slot: empty, locked, or showing its receiver's picture and first name with a remove button.
class SelectedRecipientsViewRendererZentile final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<SelectedRecipientsViewRendererZentile>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;

    Ref<ui::IHaveSkin> imgRecipient;
    Ref<ui::IBaseControl> scDisabled;
    Ref<ui::IHaveSkin> imgLock;
    Ref<ui::IHaveText> lblFriendName;
    Ref<ui::IHaveText> lblUnlock;
    Ref<ui::IHaveInteraction> btnRemoveFriend;

private:
    void draw();
    void loadRecipientImage();
    void releasePicture();
    void onBtnTriggered();

    Ref<SelectedFriendItemDTO> _selectedFriendItemDTO;
    Weak<IInternationalTrainsPicker> _listContext;
};

} // namespace duzeva::game
