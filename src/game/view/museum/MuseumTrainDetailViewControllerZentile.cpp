/*
 * Shows one train part of the museum in detail and lets the player step through the list it was
 * opened with. The part and the list come from the view data in init; the arrows go through
 * stepTo, which changes _trainPartDef and calls updateData. That method redraws the whole screen
 * from _trainPartDef, so whatever changes the part or its state has to end there. While the screen
 * is active, it also listens for locomotives added to the museum, so that the one on show is
 * redrawn once it is collected.
 */
#include "game/view/museum/MuseumTrainDetailViewControllerZentile.h"

#include "core/platform/GetUrlUtil.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/museum/MuseumEvents.h"
#include "game/model/museum/MuseumModel.h"
#include "game/model/museum/MuseumTrainDetailViewData.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/shop/ShopEvents.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/museum/MuseumTrainDetailAttributesControllerZentile.h"
#include "game/view/museum/MuseumTrainDetailWagonViewControllerZentile.h"
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ListArrows.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "runtime/ClassBuilder.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/control/scroller/Scroller.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <algorithm>

namespace duzeva::game {

namespace {

// Looks up a localized text, and gives back the key when there is no localization.
std::string text(const std::string& key) {
    const auto localization = StaticContext::getLocalization();
    return localization ? localization->getString(key) : key;
}

} // namespace

// The controls named in OptionalControls may be missing from a view, so the code tests them before
// use. The others are used without a test.
void MuseumTrainDetailViewControllerZentile::describe(ClassBuilder<MuseumTrainDetailViewControllerZentile>& c) {
    using T = MuseumTrainDetailViewControllerZentile;
    c.base<BaseViewController>()
        .inject(&T::museumModel)
        .inject(&T::playerModel)
        .view(&T::_view, "museumDetailView")
        .component(&T::imgHeader, "imgHeader")
        .component(&T::btnClose, "btnClose")
        .component(&T::btnBack, "btnBack")
        .component(&T::scMoveHorizontal, "scMoveHorizontal")
        .component(&T::scMoveVertical, "scMoveVertical")
        .component(&T::scMove, "scMove")
        .component(&T::lblCaption, "lblCaption")
        .component(&T::lblOrigin, "lblOrigin")
        .component(&T::lblInfo, "lblInfo")
        .component(&T::btnSource, "btnSource")
        .component(&T::scAttributes, "scAttributes")
        .component(&T::scAttributesBackground, "scAttributesBackground")
        .component(&T::listItems, "listItems")
        .component(&T::imgSet, "imgSet")
        .component(&T::imgMultiSlotBadge, "imgMultiSlotBadge")
        .component(&T::btnPrev, "btnPrev")
        .component(&T::btnNext, "btnNext")
        .component(&T::lblNotCollected, "lblNotCollected")
        .component(&T::btnBuy, "btnBuy")
        .component(&T::btnNextList, "btnNextList")
        .component(&T::btnPrevList, "btnPrevList")
        .component(&T::btnDownload, "btnDownload")
        .extension(OptionalControls{{"btnNextList", "btnPrevList", "btnDownload", "scAttributesBackground"}});
}

// Both ends belong to the range: for 0 to 4, a value of 5 gives 4 and -1 gives 0.
int MuseumTrainDetailViewControllerZentile::clamp(int value, int min, int max) {
    if (value < min) {
        return min;
    }
    return value > max ? max : value;
}

// Builds the helpers that updateData calls without null tests, so it has to run before init.
void MuseumTrainDetailViewControllerZentile::created() {
    using T = MuseumTrainDetailViewControllerZentile;
    BaseViewController::created();
    btnClose->onTriggered().add(bound(this, &T::onBtnCloseTriggered));
    btnBack->onTriggered().add(bound(this, &T::onBtnBackTriggered));
    btnBuy->onTriggered().add(bound(this, &T::onBtnBuyTriggered));
    btnPrev->onTriggered().add(bound(this, &T::onBtnPreviousTriggered));
    btnNext->onTriggered().add(bound(this, &T::onBtnNextTriggered));
    if (btnDownload) {
        btnDownload->onTriggered().add(bound(this, &T::onDonwloadTriggered));
    }
    _trainPreview = make<TrainPreviewSpriteZentile>(uiFactory(), scMove, scMoveHorizontal, scMoveVertical);
    // The last argument asks for the train set rows below the locomotive's own values.
    _locoAttributesController = make<MuseumTrainDetailAttributesControllerZentile>(
        uiFactory(), make<AttributeRendererFactory>(make<ZentileUIFactory>(uiFactory(), scAttributes)), true);
    listItems->setControlClass(&classOf<MuseumTrainDetailWagonViewControllerZentile>());
    listItems->setRendererContext(Value(static_cast<const Object*>(this)));
    // The wagon arrows need both controls; with one missing, the list has no arrows and updateData
    // skips them.
    if (btnNextList && btnPrevList) {
        // Both arrows go all the way: to the last page and back to the first.
        _wagonArrows = make<ListControlArrows>(listItems, btnNextList, btnPrevList, btnNextList, btnPrevList);
    }
    _setAndMultiSlotBadgeController =
        make<SetAndMultiSlotBadgeController>(uiFactory(), imgSet, imgMultiSlotBadge, true);
    // These controls are looked up by hand because they are wanted on mobile alone. The same name
    // is asked for twice, once for its clicks and once for its text. Elsewhere they stay null, and
    // the later tests on them skip the panel switching.
    if (ui::ViewFactory::isMobile()) {
        btnShow = _view->component<ui::IHaveInteraction>("btnShow");
        btnShowText = _view->component<ui::IHaveText>("btnShow");
        scInfo = _view->component<ui::IBaseControl>("scInfo");
        // The click handler reads scInfo without a test, so it is connected only when that panel
        // exists.
        if (btnShow && scInfo) {
            btnShow->onTriggered().add(bound(this, &T::onBtnShowTriggered));
        }
    }
    btnSource->onTriggered().add(bound(this, &T::onSourceTriggered));
}

void MuseumTrainDetailViewControllerZentile::init() {
    BaseViewController::init();
    // Takes the part and the list over only when the data object is another one than last time. If
    // the screen was opened at the third locomotive and the player stepped to the fifth, an init
    // with the same object stays at the fifth.
    if (const auto opening = as<MuseumTrainDetailViewData>(data()); opening && opening != _openedWith.get()) {
        _openedWith = opening;
        _trainPartDef = opening->trainPartDef;
        _trainPartDefList = opening->trainPartDefList;
    }
    updateData();
    museumModel->locomotiveAdded().add(bound(this, &MuseumTrainDetailViewControllerZentile::onMuseumLocoAdded));
}

void MuseumTrainDetailViewControllerZentile::deinit() {
    // Undoes the add of init, so it must name the same object and method. Without it the handler
    // would stay connected after the screen is left, and the next init would add it again.
    museumModel->locomotiveAdded().remove(bound(this, &MuseumTrainDetailViewControllerZentile::onMuseumLocoAdded));
    BaseViewController::deinit();
}

// Redraws everything from _trainPartDef, which may be a part other than a locomotive. Without a
// part the screen is left untouched.
void MuseumTrainDetailViewControllerZentile::updateData() {
    if (!_trainPartDef) {
        return;
    }
    TrainPartDefinition* part = _trainPartDef;
    const auto locomotive = as<LocomotiveDefinition>(part);
    // Stays false for a part that is no locomotive, so the steps below test locomotive as well
    // where they mean one that is not yet collected.
    const bool collected = locomotive && museumModel->hasLoco(locomotive);

    std::string caption = text(part->nameLocaKey());
    if (Config::SHOW_IDS) {
        caption += " (" + part->id() + ")";
    }
    lblCaption->setText(caption);
    lblOrigin->setVisible(false);
    _locoAttributesController->update(part);
    // Comes after the update above, since the rows must exist before they can be fitted to the
    // width.
    ZentileUIFactory::fitRows(scAttributes, scAttributes->width());
    _trainPreview->renderDefinitionPreview(part, true, locomotive && !collected, false);

    std::vector<Ref<WagonDefinition>> wagons;
    imgSet->setVisible(part->hasTrainSet());
    if (part->hasTrainSet()) {
        // Lists the wagons of the first train set, although the attribute rows name all sets.
        // Taking the front element relies on hasTrainSet being true just when the list has an
        // entry.
        wagons = part->trainSets().front()->wagonsDefs();
    }
    // Has to be worked out before the next line, which moves the wagons away.
    const bool paged = std::ssize(wagons) > WAGONS_PER_PAGE;
    listItems->setDataProvider(ui::ListProvider::createFrom(std::move(wagons)));
    if (_wagonArrows) {
        _wagonArrows->setVisible(paged);
    }
    if (btnShow) {
        btnShow->setVisible(imgSet->visible());
        // Without a train set the switch button is hidden, so the info panel is brought up;
        // otherwise the player could be left on an empty wagon list with no way back. With a set,
        // the panel chosen earlier stays.
        if (!imgSet->visible()) {
            showInfoPanel();
        }
    }

    showStory(locomotive, collected);
    lblNotCollected->setText(text(collected ? "MNT014" : "MNT015"));
    // Offered for a locomotive that is still missing and that the model allows to be bought.
    btnBuy->setVisible(locomotive && !collected && museumModel->canBuy(locomotive));
    updateButtons();

    imgHeader->setSkin(UITextureSkinFactory::getItemHeaderTextureSkin(uiFactory(), part));
    scMoveHorizontal->setSkin(UITextureSkinFactory::getItemBackgroundTextureSkin(uiFactory(), part));
    // A view without a separate background control has the attribute container itself coloured.
    const auto tinted =
        scAttributesBackground ? scAttributesBackground.get() : static_cast<ui::IBaseControl*>(scAttributes);
    tinted->setColor(UITextureSkinFactory::getItemBackgroundColor(part));
    _setAndMultiSlotBadgeController->updateDefinition(part);
    // Looking at a locomotive is what takes its new mark away; the counts follow at the next count event.
    if (locomotive) {
        museumModel->removeFromNewLocosInMuseum(locomotive);
    }
}

// There are three cases: no locomotive or no story key leaves the text empty, an uncollected
// locomotive gets one common text, and a collected one gets its own story. The source stays empty
// except in the last case, and there it also needs a player whose language is
// TEXT_SOURCE_LANG_CODE.
void MuseumTrainDetailViewControllerZentile::showStory(const LocomotiveDefinition* locomotive, bool collected) {
    std::string source;
    if (!locomotive || locomotive->museumTextLoca().empty()) {
        lblInfo->setText("");
    } else if (!collected) {
        lblInfo->setText(text("MNT072"));
    } else {
        lblInfo->setText(text(locomotive->museumTextLoca()));
        const auto player = playerModel->player();
        if (player && player->languageCode() == TEXT_SOURCE_LANG_CODE) {
            source = sourceText(*locomotive);
        }
    }
    // The plus signs bind tighter than the choice, so an empty source gives an empty text without
    // the prefix.
    btnSource->setText(source.empty() ? "" : text("MTS00") + " " + source);
    btnSource->setVisible(!source.empty());
}

// Gives an empty text when there is no source to name, which showStory takes as the sign to hide
// the button. Besides the mark below, the key wrapped as "[%key%]" counts as no source.
std::string MuseumTrainDetailViewControllerZentile::sourceText(const LocomotiveDefinition& locomotive) const {
    const std::string key = locomotive.museumTextSourceLoca();
    const std::string source = text(key);
    // "!!!" stands for a story of no known source.
    if (source == "!!!" || source == "[%" + key + "%]") {
        return "";
    }
    return source;
}

// Gives -1 when the part is not in the list, which includes an empty list; callers test for that
// before they use the index.
int MuseumTrainDetailViewControllerZentile::shownIndex() const {
    const auto found = std::ranges::find(_trainPartDefList, _trainPartDef);
    return found == _trainPartDefList.end() ? -1 : static_cast<int>(found - _trainPartDefList.begin());
}

// In a list of five, index 0 disables the previous arrow, and index 4 disables the next one since
// 4 + 1 equals the length. A list of one hides both. A part outside the list leaves the arrows as
// they are.
void MuseumTrainDetailViewControllerZentile::updateButtons() {
    const int index = shownIndex();
    if (index < 0) {
        return;
    }
    const int length = static_cast<int>(_trainPartDefList.size());
    btnPrev->setEnabled(index != 0);
    btnNext->setEnabled(index + 1 != length);
    btnPrev->setVisible(length != 1);
    btnNext->setVisible(length != 1);
}

// Moves to the nearest valid index and redraws only when that changes the part. In a list of five,
// a step on from index 4 asks for 5, is held at 4 and does nothing.
void MuseumTrainDetailViewControllerZentile::stepTo(int index) {
    const int current = shownIndex();
    // A found part also proves that the list is not empty, so the upper bound below is at least 0.
    if (current < 0) {
        return;
    }
    const int target = clamp(index, 0, static_cast<int>(_trainPartDefList.size()) - 1);
    if (target != current) {
        _trainPartDef = _trainPartDefList[static_cast<std::size_t>(target)];
        updateData();
    }
}

void MuseumTrainDetailViewControllerZentile::onBtnPreviousTriggered() {
    stepTo(shownIndex() - 1);
}

void MuseumTrainDetailViewControllerZentile::onBtnNextTriggered() {
    // For a part outside the list this asks for index 0, but stepTo stops before it gets that far.
    stepTo(shownIndex() + 1);
}

// Asks for the shop to be opened with this locomotive and changes nothing on the screen itself.
// The redraw comes through onMuseumLocoAdded when the museum reports it.
void MuseumTrainDetailViewControllerZentile::onBtnBuyTriggered() {
    if (const auto locomotive = as<LocomotiveDefinition>(_trainPartDef.get())) {
        dispatch(make<ShopOpenFromMuseumEvent>(ShopOpenFromMuseumEvent::REQUEST_OPEN, locomotive));
    }
}

void MuseumTrainDetailViewControllerZentile::onSourceTriggered() {
    const auto locomotive = as<LocomotiveDefinition>(_trainPartDef.get());
    if (!locomotive) {
        return;
    }
    // The browser is given only web addresses; any other text opens nothing.
    if (const std::string source = sourceText(*locomotive); !source.empty()) {
        core::GetUrlUtil::getUrl(source);
    }
}

// The file is named after the localized part name, without the id that the caption may carry:
// Alpine becomes "Alpine_day.jpg".
void MuseumTrainDetailViewControllerZentile::onDonwloadTriggered() {
    if (_trainPartDef) {
        _trainPreview->exportCurrentGraphics(text(_trainPartDef->nameLocaKey()) + "_day.jpg");
    }
}

// Uses the visibility of scInfo as the state of the switch, so no separate flag has to be kept in
// step.
void MuseumTrainDetailViewControllerZentile::onBtnShowTriggered() {
    if (scInfo->visible()) {
        showWagonsPanel();
    } else {
        showInfoPanel();
    }
}

// Shows the info panel in place of the wagon list and changes the button's text to match. It hides
// the list even when there is no info panel, so updateData calls it only where btnShow exists.
void MuseumTrainDetailViewControllerZentile::showInfoPanel() {
    if (scInfo) {
        scInfo->setVisible(true);
    }
    listItems->setVisible(false);
    if (btnShowText) {
        btnShowText->setText(text("MNT076"));
    }
}

// The counterpart of showInfoPanel: the two must set the same three controls, or the panels would
// overlap or the button's text would no longer fit.
void MuseumTrainDetailViewControllerZentile::showWagonsPanel() {
    if (scInfo) {
        scInfo->setVisible(false);
    }
    listItems->setVisible(true);
    if (btnShowText) {
        btnShowText->setText(text("MNT077"));
    }
}

// Compares by address, so other locomotives cause no redraw. For the one on show, the story, the
// collected text and the buy button all change, which is why everything is drawn again.
void MuseumTrainDetailViewControllerZentile::onMuseumLocoAdded(LocomotiveDefinition* locomotive) {
    if (locomotive == _trainPartDef.get()) {
        updateData();
    }
}

// Closes this screen alone through its responder, while the close button sends an event for the
// museum.
void MuseumTrainDetailViewControllerZentile::onBtnBackTriggered() {
    if (const auto responder = actionResponder()) {
        responder->close();
    }
}

void MuseumTrainDetailViewControllerZentile::onBtnCloseTriggered() {
    dispatch(make<CloseMuseumEvent>(CloseMuseumEvent::CLOSE));
}

// Both helpers are tested: the preview does not exist before created has run, and the arrows are
// made only for views that have both controls. They are disposed of before the base class tears
// down the rest.
void MuseumTrainDetailViewControllerZentile::destroy() {
    if (_trainPreview) {
        _trainPreview->dispose();
    }
    if (_wagonArrows) {
        _wagonArrows->dispose();
    }
    BaseViewController::destroy();
}

} // namespace duzeva::game
