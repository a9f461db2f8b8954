#pragma once

#include "game/view/gifts/receive/IGiftBoxRendererDelegate.h"
#include "game/view/gui/BaseViewController.h"

#include <set>
#include <string>
#include <vector>

namespace duzeva::ui {
class Button;
class IHaveInteraction;
class IHaveText;
class ListControl;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class GiftReceivedDTO;
class IPlayerModel;
class IReceivedGiftsDelegate;
class ListControlArrows;

/// The gift box side of the gifts screen: the gifts that friends sent, gems first and then the newest, the box's
/// capacity, accept all, and the caption of the box's tab. Whatever the player does with a gift goes to the screen.
class ReceivedGiftsControllerZentile : public BaseViewController, public IGiftBoxRendererDelegate {
public:
    static void describe(ClassBuilder<ReceivedGiftsControllerZentile>& c);

    /// `view` is the screen's, whose controls this side maps; `delegate` is the screen.
    ReceivedGiftsControllerZentile(ui::View* view, IReceivedGiftsDelegate* delegate);

    void created() override;
    void destroy() override;

    /// Sorts the rows and shows them.
    void setGifts(std::vector<Ref<GiftReceivedDTO>> gifts);
    /// The amount counts the gifts that take room in the box, gems not among them.
    virtual void setCapacity(int amount, int capacity);
    /// Drops the row of that gift; an unknown key only refreshes the counts.
    void removeGift(const std::string& giftKey);
    bool hasReceivedGifts() const;
    /// Null when no row has that key.
    Ref<GiftReceivedDTO> getGiftDTO(const std::string& giftKey) const;
    /// The tab's caption and state from every row, and the capacity from those that are not gems.
    void updateGiftsAmount();
    void onCollectAllGifts();

    /// The gifts that keep their "new" mark while the screen is shown, though the model has marked them seen.
    void setShownAsNew(std::set<std::string> giftKeys);
    bool isShownAsNew(const std::string& giftKey) const override { return _shownAsNew.contains(giftKey); }

    IReceivedGiftsDelegate* receivedGiftsDelegate() const override { return _delegate.get(); }
    IPlayerModel* playerModel() const override { return _playerModel.get(); }
    int capacity() const { return _capacity; }

    Ref<ui::ListControl> listReceivedGifts;
    Ref<ui::Button> btnGiftBox;
    Ref<ui::IHaveInteraction> btnCollectAll;
    Ref<ui::IHaveText> lblCapacity;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnBegin;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnEnd;

protected:
    static std::string capacityText(int amount, int capacity);

    Ref<ui::View> _hostView;
    Weak<IReceivedGiftsDelegate> _delegate;
    Ref<IPlayerModel> _playerModel;
    int _capacity = 0;

private:
    std::vector<Ref<GiftReceivedDTO>> rows() const;

    Ref<ListControlArrows> _arrows;
    std::set<std::string> _shownAsNew;
};

} // namespace duzeva::game
