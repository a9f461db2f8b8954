/*
 * Shows an offer of several packages as two lists, primary packages on the left and the others on
 * the right, centred together. The shared base class splits the offer's entries, lays out the
 * lists and turns a row's buy press back into an entry of the offer. Its two concrete popups
 * supply the view, the row class and the texts, one for gems and one for materials. Timing, prices
 * and closing come from `OfferPopupController`.
 */
#include "game/view/popups/dezar/PackageOfferDezarController.h"

#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/OrderPackageData.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/player/PackagesOffer.h"
#include "game/view/popups/OfferPictures.h"
#include "game/view/popups/RewardSkins.h"
#include "game/view/popups/dezar/DezarRendererViewController.h"
#include "game/view/widgets/CountdownController.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"

#include <algorithm>

namespace duzeva::game {

// Names no view of its own: each concrete popup does, and that view has to hold these components,
// which `created` uses unchecked.
void DezarOfferPopup::describe(ClassBuilder<DezarOfferPopup>& c) {
    c.base<OfferPopupController>()
        .inject(&DezarOfferPopup::definitions)
        .component(&DezarOfferPopup::lblTitle, "lblTitle")
        .component(&DezarOfferPopup::btnClose, "btnClose")
        .component(&DezarOfferPopup::listPrimaryPackages, "listPrimaryPackages")
        .component(&DezarOfferPopup::listPackages, "listPackages");
}

void DezarOfferPopup::created() {
    OfferPopupController::created();
    btnClose->onTriggered().add(bound(this, &DezarOfferPopup::close));
    for (ui::ListControl* list : {listPackages.get(), listPrimaryPackages.get()}) {
        list->setDataProvider(ui::ListProvider::createFrom(std::vector<Value>()));
        list->setControlClass(&rendererClass());
        // Each row receives the popup itself as its context and reads it as an
        // `IDezarRendererDelegate`. Row class and context are set once here; later showings only
        // swap the data.
        list->setRendererContext(Value(static_cast<const Object*>(this)));
    }
    _countdownController = make<CountdownController>(_view, false);
    // The outer edges of the room for both lists, taken before `layOutLists` first moves them.
    // Reading them later would centre the packages within an already shifted layout.
    _listsLeft = listPrimaryPackages->x();
    _listsRight = listPackages->x() + listPackages->width();
}

// Without an offer the texts stay as they are, but the lists are still emptied.
void DezarOfferPopup::fill() {
    if (offer()) {
        fillTexts(*offer());
    }
    showItems();
}

void DezarOfferPopup::showItems() {
    std::vector<Value> primary;
    std::vector<Value> others;
    if (offer()) {
        for (const Ref<PackageReference>& entry : offer()->getAllPackageReferences()) {
            // Any category other than the main one goes to the right-hand list. Within each list
            // the offer's order is kept.
            const bool isPrimary = entry->orderPackageData()->packageCategory() == MAIN_CATEGORY;
            (isPrimary ? primary : others).emplace_back(static_cast<const Object*>(entry.get()));
        }
    }
    // The counts have to be taken here, because the moves below hand the vectors' contents to the
    // lists.
    layOutLists(primary.size(), others.size());
    listPrimaryPackages->setDataProvider(ui::ListProvider::createFrom(std::move(primary)));
    listPackages->setDataProvider(ui::ListProvider::createFrom(std::move(others)));
}

void DezarOfferPopup::layOutLists(std::size_t primaryCount, std::size_t otherCount) {
    // A list shorter than its room would leave an empty column beside its packages, between the two lists or at the
    // right: the packages stand together in the middle instead.
    const auto shownWidth = [](const ui::ListControl& list, std::size_t count) {
        // Needs at least one item per page, as the width is divided by it. More packages than fit
        // a page count as one full page: 5 packages at 3 per page take the list's whole width.
        const auto perPage = static_cast<std::size_t>(list.itemsPerPage());
        return list.width() / static_cast<double>(perPage) * static_cast<double>(std::min(count, perPage));
    };
    // Each slot holds its package with the margin around it, so the second list starts where the first one's last
    // slot ends: any gap more between the lists would part its first package further from the primary ones than
    // the packages of one list stand from each other.
    const double primaryWidth = shownWidth(*listPrimaryPackages, primaryCount);
    const double otherWidth = shownWidth(*listPackages, otherCount);
    // With edges at 20 and 820, a primary width of 200 and 400 for the others, the left is (840 -
    // 600) / 2 = 120. The lists then start at 120 and 320 and end at 720, with 100 free on both
    // sides.
    const double left = (_listsLeft + _listsRight - primaryWidth - otherWidth) / 2;
    listPrimaryPackages->setX(left);
    listPackages->setX(left + primaryWidth);
}

void DezarOfferPopup::showTimeLeft(int seconds) {
    _countdownController->showTime(seconds);
}

// A row knows just its package and identifier, while `buy` needs the entry, so it is looked up in
// the shown offer. A pair that the offer does not hold is ignored. Comparing both keeps apart
// entries that might share a package.
void DezarOfferPopup::onBuyPackageTriggered(OrderPackageData* orderPackageData,
                                            const std::string& packageReferenceIdentifier) {
    if (!offer()) {
        return;
    }
    for (const Ref<PackageReference>& entry : offer()->getAllPackageReferences()) {
        if (entry->orderPackageData().get() == orderPackageData &&
            entry->packageIdentifier() == packageReferenceIdentifier) {
            buy(*entry);
            // Leaves the loop at once: `buy` has closed the popup, and one press must ask for one
            // purchase.
            return;
        }
    }
}

void DezarOfferPopup::destroy() {
    _countdownController = nullptr;
    OfferPopupController::destroy();
}

void PackageOfferDezarController::describe(ClassBuilder<PackageOfferDezarController>& c) {
    c.base<DezarOfferPopup>()
        .view(&PackageOfferDezarController::_view, "billsDeal")
        .component(&PackageOfferDezarController::lblDescription, "lblDescription")
        .component(&PackageOfferDezarController::imgHeader, "imgHeader");
}

const Class& PackageOfferDezarController::rendererClass() const {
    return classOf<DezarRendererViewController>();
}

// Runs at each showing, which the header picture needs because `deinit` releases it whenever the
// popup hides.
void PackageOfferDezarController::fillTexts(const PackagesOffer& offer) {
    lblTitle->setText(offerText(offer.titleLoc));
    lblDescription->setText(offerText(offer.descriptionLoc));
    loadOfferPicture(imgHeader, offer.headerResourceId);
}

void PackageOfferDezarController::deinit() {
    releaseSkinOf(imgHeader.get());
    DezarOfferPopup::deinit();
}

void PackageOfferDezarController::destroy() {
    // Repeats the release of `deinit`, so the picture is also let go when the popup is destroyed
    // while showing.
    releaseSkinOf(imgHeader.get());
    DezarOfferPopup::destroy();
}

// Adds no components and loads no picture of its own, so it needs no `deinit` or `destroy` here.
void PackageOfferDezarMaterialController::describe(ClassBuilder<PackageOfferDezarMaterialController>& c) {
    c.base<DezarOfferPopup>().view(&PackageOfferDezarMaterialController::_view, "dezarMaterial");
}

// These rows show the material's icon and name in place of the package's picture and bonus.
const Class& PackageOfferDezarMaterialController::rendererClass() const {
    return classOf<DezarMaterialRendererViewController>();
}

void PackageOfferDezarMaterialController::fillTexts(const PackagesOffer& offer) {
    // This popup's only text is the description, in the title's place.
    lblTitle->setText(offerText(offer.descriptionLoc));
}

} // namespace duzeva::game
