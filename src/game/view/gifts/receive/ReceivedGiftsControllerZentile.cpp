/*
 * Fills the gift box list and keeps the tab button, the capacity line and the accept-all button in
 * step with it. The shown gifts live in the list's data provider and no second copy is kept here.
 * setGifts replaces that provider and removeGift takes a row out of it, and both end in
 * updateGiftsAmount, which recounts the rows and calls the virtual setCapacity. created has to run
 * before any of these, because it maps the controls they use.
 */
#include "game/view/gifts/receive/ReceivedGiftsControllerZentile.h"

#include "game/model/gifts/GiftsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/view/gifts/GiftBoxSorting.h"
#include "game/view/gifts/GiftReceivedDTO.h"
#include "game/view/gifts/GiftTexts.h"
#include "game/view/gifts/receive/GiftBoxRendererViewControllerZentile.h"
#include "game/view/gifts/receive/IReceivedGiftsDelegate.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/widgets/ListArrows.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

// The five controls named in OptionalControls may be absent from a view, which is why lblCapacity
// and btnNext are tested before use. The list and the other two buttons are used unchecked.
void ReceivedGiftsControllerZentile::describe(ClassBuilder<ReceivedGiftsControllerZentile>& c) {
    using T = ReceivedGiftsControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::_playerModel)
        .component(&T::listReceivedGifts, "listReceivedGifts")
        .component(&T::btnGiftBox, "btnGiftBox")
        .component(&T::btnCollectAll, "btnCollectAll")
        .component(&T::lblCapacity, "lblCapacity")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::btnBegin, "btnBegin")
        .component(&T::btnNext, "btnNext")
        .component(&T::btnEnd, "btnEnd")
        .extension(OptionalControls{{"btnPrev", "btnBegin", "btnNext", "btnEnd", "lblCapacity"}});
}

ReceivedGiftsControllerZentile::ReceivedGiftsControllerZentile(ui::View* view, IReceivedGiftsDelegate* delegate)
    : _hostView(view), _delegate(delegate) {}

void ReceivedGiftsControllerZentile::created() {
    BaseViewController::created();
    // Mapping fills the control fields from the screen's view, so it has to come before the first
    // use of btnCollectAll or the list.
    ui::ViewFactory::mapComponents(this, _hostView->componentsMap());
    btnCollectAll->onTriggered().add(bound(this, &ReceivedGiftsControllerZentile::onCollectAllGifts));
    // The rows get their context while the list is still empty, before the first gift comes.
    listReceivedGifts->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>{}));
    listReceivedGifts->setControlClass(&classOf<GiftBoxRendererViewControllerZentile>());
    listReceivedGifts->setRendererContext(Value(static_cast<const Object*>(this)));
    if (btnNext) {
        _arrows = make<ListControlArrows>(listReceivedGifts, btnNext, btnPrev, btnEnd, btnBegin);
    }
}

void ReceivedGiftsControllerZentile::destroy() {
    // The arrows exist only when the view has btnNext. Clearing the reference keeps a second call
    // from disposing them twice.
    if (_arrows) {
        _arrows->dispose();
        _arrows = nullptr;
    }
    BaseViewController::destroy();
}

std::vector<Ref<GiftReceivedDTO>> ReceivedGiftsControllerZentile::rows() const {
    const auto& provider = listReceivedGifts->dataProvider();
    return provider ? provider->itemsOf<GiftReceivedDTO>() : std::vector<Ref<GiftReceivedDTO>>{};
}

void ReceivedGiftsControllerZentile::setGifts(std::vector<Ref<GiftReceivedDTO>> gifts) {
    // The vector came by value, so sorting it leaves the caller's order alone.
    GiftBoxSorting::sortGiftBox(gifts);
    std::vector<Value> values;
    values.reserve(gifts.size());
    for (const auto& gift : gifts) {
        values.emplace_back(static_cast<const Object*>(gift.get()));
    }
    listReceivedGifts->setDataProvider(ui::ListProvider::createFrom(std::move(values)));
    updateGiftsAmount();
}

void ReceivedGiftsControllerZentile::updateGiftsAmount() {
    const auto shown = rows();
    const int amount = static_cast<int>(shown.size());
    // The tab counts gems too. With 5 rows, 2 of them gems, and a capacity of 20, the tab is
    // enabled and the amount passed on is 3, shown as "3 / 20". With the 2 gems alone the tab
    // stays enabled, but the line reads "0 / 20" and accept all is disabled.
    btnGiftBox->setText(giftText(amount > 0 ? "GBM70" : "GBM74"));
    btnGiftBox->setEnabled(amount > 0);
    // Gems take no room in the box and "Accept all" leaves them, so the room line counts only the rest, as the
    // screen's own refresh does. Counting every row here would make the line stand still as a gift leaves a box
    // that holds gems, and light "Accept all" in a box of gems alone, where it would take nothing.
    const auto notGems = std::ranges::count_if(shown, [](const auto& row) { return !row->gift()->isGemGift(); });
    setCapacity(static_cast<int>(notGems), _capacity);
}

std::string ReceivedGiftsControllerZentile::capacityText(int amount, int capacity) {
    return std::to_string(amount) + " / " + std::to_string(capacity);
}

void ReceivedGiftsControllerZentile::setCapacity(int amount, int capacity) {
    // Kept because updateGiftsAmount knows only the new amount and passes this value back in.
    _capacity = capacity;
    if (lblCapacity) {
        lblCapacity->setText(capacityText(amount, capacity));
    }
    btnCollectAll->setEnabled(amount > 0);
}

void ReceivedGiftsControllerZentile::removeGift(const std::string& giftKey) {
    const auto& provider = listReceivedGifts->dataProvider();
    for (int i = 0; provider && i < provider->length(); ++i) {
        const auto row = as<GiftReceivedDTO>(provider->getItemAt(i).asObject());
        if (row && row->gift()->key() == giftKey) {
            provider->removeItemAt(i);
            // Removal moves the later items to lower indexes, so the loop stops at the first match
            // instead of going on with a stale index.
            break;
        }
    }
    updateGiftsAmount();
}

bool ReceivedGiftsControllerZentile::hasReceivedGifts() const {
    const auto& provider = listReceivedGifts->dataProvider();
    // Gems count here as well, so this can be true while the capacity line shows 0.
    return provider && provider->length() > 0;
}

Ref<GiftReceivedDTO> ReceivedGiftsControllerZentile::getGiftDTO(const std::string& giftKey) const {
    for (const auto& row : rows()) {
        if (row->gift()->key() == giftKey) {
            return row;
        }
    }
    return nullptr;
}

void ReceivedGiftsControllerZentile::onCollectAllGifts() {
    // The screen is held weakly and may be gone by the time of the tap.
    if (const auto delegate = _delegate.get()) {
        delegate->onGiftBoxAction(GiftBoxAction::ACCEPT_ALL, {});
    }
}

void ReceivedGiftsControllerZentile::setShownAsNew(std::set<std::string> giftKeys) {
    // The set is replaced before the refresh, so that a row asking isShownAsNew while it updates
    // gets the answer for the new keys.
    _shownAsNew = std::move(giftKeys);
    listReceivedGifts->updateData(true);
}

} // namespace duzeva::game
