/*
 * Runs a level filter that opens as a menu, and fills the set, level and savings displays of
 * items. The filter keeps one number, 0 for everything or else an era level; setSelected changes
 * it, tells the owner if asked, and ends in closeDropDown, which redraws through updateState.
 * While the menu is open, a mouse release reported by the framework closes it. The badge
 * controller reduces each kind of item to its definition and draws from that. The bulk controller
 * writes to whichever of its controls the view has.
 */
#include "game/view/widgets/MultiSlotDropDownFilter.h"

#include "core/time/TimeUtils.h"
#include "core/util/NumberFormatUtil.h"
#include "game/core/Config.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/BulkItemDTO.h"
#include "game/view/gui/OptionalControls.h"
#include "game/view/gui/UITextureSkinFactory.h"
#include "game/view/trains/assembly/IStorageItemDTO.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"
#include "ui/zentile/ZentileLabel.h"

namespace duzeva::game {

namespace {

constexpr const char* OPTION_PREFIX = "btnMultiSlotOption";
constexpr const char* DECORATIONS[] = {"DefaultSelectedIcon", "MouseOverSelectedIcon", "SelectedSelectedIcon"};
// The material id whose saved amount BulkAttributesController shows.
constexpr const char* GEMS = "2";

} // namespace

void MultiSlotDropDownFilter::describe(ClassBuilder<MultiSlotDropDownFilter>& c) {
    c.component(&MultiSlotDropDownFilter::btnShowMultiSlot, "btnShowMultiSlot")
        .component(&MultiSlotDropDownFilter::imgMultiSlotButtonIcon, "imgMultiSlotButtonIcon")
        .component(&MultiSlotDropDownFilter::lblMultiSlotButtonText, "lblMultiSlotButtonText")
        .component(&MultiSlotDropDownFilter::imgMultiSlotButtonMouseOverIcon, "imgMultiSlotButtonMouseOverIcon")
        .component(&MultiSlotDropDownFilter::lblMultiSlotButtonMouseOverText, "lblMultiSlotButtonMouseOverText")
        .component(&MultiSlotDropDownFilter::imgMultiSlotButtonSelectedIcon, "imgMultiSlotButtonSelectedIcon")
        .component(&MultiSlotDropDownFilter::lblMultiSlotButtonSelectedText, "lblMultiSlotButtonSelectedText")
        .component(&MultiSlotDropDownFilter::grpMultislotButtonsMenu, "grpMultislotButtonsMenu");
}

MultiSlotDropDownFilter::MultiSlotDropDownFilter(ui::IView* view, ui::UIFactory* uiFactory, const Callback<>& onOpen,
                                                 const Callback<int>& onChange)
    : _onOpen(onOpen), _onChange(onChange), _uiFactory(uiFactory) {
    ui::ViewFactory::mapComponents(this, view->componentsMap());
    btnShowMultiSlot->onTriggered().add(bound(this, &MultiSlotDropDownFilter::onButtonTriggered));
    // The options must be numbered from 0 without a gap, as the first id that the view lacks ends
    // the search.
    for (int k = 0;; ++k) {
        const std::string id = OPTION_PREFIX + std::to_string(k);
        const auto option = view->component<ui::ToggleButton>(id);
        if (!option) {
            break;
        }
        // `k` is captured by value, since the loop goes on counting after the handler is made.
        option->onTriggered().add(bound(this, [this, k] { setSelected(k, true); }));
        // updateState uses the decorations unchecked, so the view needs all three for each option.
        // The first one of option 2 is "btnMultiSlotOption2DefaultSelectedIcon".
        for (const char* decoration : DECORATIONS) {
            _additionalComponents[k].push_back(view->component<ui::IBaseControl>(id + decoration));
        }
        _options.push_back(option);
        // A hidden option still takes its place in `_options`, so that an option's index stays
        // equal to the level it selects.
        if (k > DefinitionLinks::UNLOCK_LEVEL) {
            option->setVisible(false);
        }
    }
    // Hides the menu and draws the first state. No mouse listener has been added yet, so the
    // removal inside finds nothing to remove.
    closeDropDown();
}

// Derives the whole look from `_selected`, so it can run as often as needed. For 3, the text is
// the name of level 3, one tier icon serves all three faces of the button, and option 3 alone is
// selected and decorated.
void MultiSlotDropDownFilter::updateState() {
    std::string text;
    std::string normalIcon;
    std::string otherIcon;
    if (_selected == 0) {
        text = StaticContext::getLocalization()->getString("GBM102");
        normalIcon = "filter-all-icon-up";
        otherIcon = "filter-all-icon-down";
    } else {
        text = EraLevelDefinition::getLevelLocalizedNameStatic(_selected);
        if (_selected == 1) {
            normalIcon = "filter-steam-icon-up";
            otherIcon = "filter-steam-icon-down";
        } else {
            normalIcon = otherIcon = UITextureSkinFactory::getLocoTierSkinId(_selected, false);
        }
    }
    // The button's selected look says that a filter is active, not that the menu is open.
    btnShowMultiSlot->setSelected(_selected != 0);
    for (ui::IHaveText* label :
         {lblMultiSlotButtonText.get(), lblMultiSlotButtonMouseOverText.get(), lblMultiSlotButtonSelectedText.get()}) {
        label->setText(text);
    }
    imgMultiSlotButtonIcon->setSkin(_uiFactory->getTexture(normalIcon));
    imgMultiSlotButtonMouseOverIcon->setSkin(_uiFactory->getTexture(otherIcon));
    imgMultiSlotButtonSelectedIcon->setSkin(_uiFactory->getTexture(otherIcon));
    for (int k = 0; k < static_cast<int>(_options.size()); ++k) {
        for (const auto& decoration : _additionalComponents[k]) {
            decoration->setVisible(k == _selected);
        }
        _options[k]->setSelected(k == _selected);
    }
}

// Choosing the current option again stops at the first check: the owner hears nothing, and closing
// the menu is left to the mouse release.
void MultiSlotDropDownFilter::setSelected(int selected, bool dispatch) {
    if (selected == _selected) {
        return;
    }
    // Stored before the callback, so that code run from it already finds the new value.
    _selected = selected;
    if (dispatch) {
        _onChange(selected);
    }
    closeDropDown();
}

void MultiSlotDropDownFilter::setVisible(bool visible) {
    btnShowMultiSlot->setVisible(visible);
    // The button's face lies beside it in the view, not inside it.
    as<ui::IBaseControl>(imgMultiSlotButtonIcon)->setVisible(visible);
    as<ui::IBaseControl>(lblMultiSlotButtonText)->setVisible(visible);
    // A filter out of sight goes back to 0 without calling `_onChange`, so the owner has to drop
    // its own filtering when it hides the control.
    if (!visible) {
        setSelected(0, false);
    }
}

// The visibility of the menu group is the one record of being open; no separate flag has to be
// kept in step.
bool MultiSlotDropDownFilter::isOpen() const {
    return grpMultislotButtonsMenu->visible();
}

void MultiSlotDropDownFilter::onButtonTriggered() {
    if (isOpen()) {
        closeDropDown();
    } else {
        openDropDown();
    }
}

void MultiSlotDropDownFilter::openDropDown() {
    updateState();
    grpMultislotButtonsMenu->setVisible(true);
    if (_onOpen) {
        _onOpen();
    }
    // From the next frame on, so that the release of the tap that opened the menu does not close it again.
    core::TimeUtils::onNextFrame(bound(this, &MultiSlotDropDownFilter::setUpMouseUp));
}

void MultiSlotDropDownFilter::setUpMouseUp() {
    // The menu may have closed again before this frame came, and a listener added then would stay
    // behind with the menu hidden.
    if (isOpen()) {
        _uiFactory->framework()->onMouseUp().add(bound(this, &MultiSlotDropDownFilter::onMouseUp));
    }
}

void MultiSlotDropDownFilter::onMouseUp(double, double, bool) {
    closeDropDown();
}

void MultiSlotDropDownFilter::closeDropDown() {
    // Undoes setUpMouseUp, so that releases are heard only while the menu is open. It also runs
    // when the menu closes before the listener was added.
    _uiFactory->framework()->onMouseUp().remove(bound(this, &MultiSlotDropDownFilter::onMouseUp));
    grpMultislotButtonsMenu->setVisible(false);
    updateState();
}

SetAndMultiSlotBadgeController::SetAndMultiSlotBadgeController(ui::UIFactory* factory, ui::IHaveSkin* imgSetBadge,
                                                               ui::IHaveSkin* imgMultiSlotBadge, bool small)
    : _factory(factory), _imgSetBadge(imgSetBadge), _imgMultiSlotBadge(imgMultiSlotBadge), _small(small) {}

void SetAndMultiSlotBadgeController::updateBaseItem(const BaseItemDTO* data) {
    // A pack shows the badges of its first item. If it has none, the badges stay as they were.
    if (const auto pack = as<BulkItemDTO>(data)) {
        if (const auto first = pack->getBulkItemAt(0)) {
            updateBaseItem(first);
        }
        return;
    }
    updateDefinition(Ref(data)->definition());
}

void SetAndMultiSlotBadgeController::updateStorageItem(const IStorageItemDTO* storageItem) {
    updateDefinition(Ref(storageItem)->trainPartDef());
}

// Only a locomotive can bring a level here. A wagon keeps level 1, and a definition of another
// kind also counts as belonging to no set.
void SetAndMultiSlotBadgeController::updateDefinition(const Definition* def) {
    bool inSet = false;
    int level = 1;
    if (const auto locomotive = as<LocomotiveDefinition>(def)) {
        inSet = locomotive->hasTrainSet();
        if (const auto eraLevel = locomotive->eraLevelDef()) {
            level = eraLevel->level();
        }
    } else if (const auto wagon = as<WagonDefinition>(def)) {
        inSet = wagon->hasTrainSet();
    }
    _imgSetBadge->setVisible(inSet);
    // The level badge may be null, while the set badge is required.
    if (_imgMultiSlotBadge) {
        const std::string badge = UITextureSkinFactory::getLocoTierSkinId(level, _small);
        // An empty skin id means that the level has no badge, so the skin is cleared instead of a
        // texture being asked for.
        _imgMultiSlotBadge->setSkin(badge.empty() ? nullptr : _factory->getTexture(badge));
    }
}

void BulkAttributesController::describe(ClassBuilder<BulkAttributesController>& c) {
    // All four controls are optional, so update checks each one before using it.
    c.component(&BulkAttributesController::grpSave, "grpSave")
        .component(&BulkAttributesController::lblBulkAmount, "lblBulkAmount")
        .component(&BulkAttributesController::lblSave, "lblSave")
        .component(&BulkAttributesController::lblSaveTitle, "lblSaveTitle")
        .extension(OptionalControls{{"grpSave", "lblBulkAmount", "lblSave", "lblSaveTitle"}});
}

BulkAttributesController::BulkAttributesController(const ui::ComponentsMap& componentsMap) {
    ui::ViewFactory::mapComponents(this, componentsMap);
}

void BulkAttributesController::update(const BaseItemDTO* data) {
    const auto pack = as<BulkItemDTO>(data);
    // For anything but a pack nothing is touched, and the controls keep what they showed before.
    if (!data || !data->isBulk() || !pack) {
        return;
    }
    if (lblBulkAmount) {
        lblBulkAmount->setText(StaticContext::getLocalization()->getString("OM43", {pack->totalBulkAmount()}));
    }
    const auto& saved = pack->bulkMaterialsSaved();
    // A pack without a record of savings counts as saving 0.
    const double gems = saved ? saved->getMaterialAmount(GEMS) : 0;
    // Only the savings group is hidden; the pack's size, written above, still shows.
    if (gems == 0) {
        if (grpSave) {
            grpSave->setVisible(false);
        }
        return;
    }
    if (lblSave) {
        lblSave->setText(core::NumberFormatUtil::toInteger(gems));
    }
    if (Config::IS_MOBILE) {
        // The tilt turns about the label's middle, which only the scene graph's labels can do.
        for (ui::Label* shown : {lblSave.get(), lblSaveTitle.get()}) {
            if (const Ref label = as<ui::ZentileLabel>(shown)) {
                label->setPivotX(0.5);
                label->setPivotY(0.5);
                label->setRotation(PHONE_TILT);
            }
        }
    }
    // Brings the group back after an earlier pack without savings has hidden it.
    if (grpSave) {
        grpSave->setVisible(true);
    }
}

} // namespace duzeva::game
