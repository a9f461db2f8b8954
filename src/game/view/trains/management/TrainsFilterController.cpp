/*
 * Decides which part of a filter bar is shown and matches search text against the localized names
 * of a train's locomotive and wagons. User input reaches a handler, which either goes through
 * setState() to switch bars or through chooseType() to pick a type; updateView() then derives the
 * visibility of the controls from currentState alone. The text wrapper made in created() is shared
 * by nearly all of this, so created() has to run before init() or any state change. Listeners of
 * onChange receive the controller itself and can read the state, type and text from it.
 */
#include "game/view/trains/management/TrainsFilterController.h"

#include "game/core/StaticContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/ITrain.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Text.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::game {

namespace {

// Without a localization service the raw key is returned, so a search still has something to match
// against. The definition must not be null; findPartsCount() checks for that before calling.
std::string displayedName(const Definition* definition) {
    const auto localization = StaticContext::getLocalization();
    const std::string& key = definition->nameLocaKey();
    return localization ? localization->getString(key) : key;
}

} // namespace

int FindTrainPartHelper::findPartsCount(const ITrain& train, const std::string& text) {
    // Every string contains the empty string, so without this early return an empty search would
    // count every part of the train.
    if (text.empty()) {
        return 0;
    }
    // For example, the text "red" on a train with the locomotive "Red Star" and the wagons "Red
    // Box", "Blue Box" and "Red Box" gives 1 + 1 + 0 + 1 = 3.
    int count = 0;
    if (const auto locomotive = train.getLocoDefinition()) {
        count += contentEqualText(displayedName(locomotive), text) ? 1 : 0;
    }
    for (int i = 0; i < train.numWagons(); ++i) {
        if (const auto wagon = train.getWagonDefinition(i)) {
            count += contentEqualText(displayedName(wagon), text) ? 1 : 0;
        }
    }
    return count;
}

// This is a containment test, not equality, so the order of the arguments matters: ("Steam Wagon",
// "wag") is true, while ("wag", "Steam Wagon") is false.
bool FindTrainPartHelper::contentEqualText(const std::string& s1, const std::string& s2) {
    return text::toUpper(s1).find(text::toUpper(s2)) != std::string::npos;
}

void TrainsFilterController::describe(ClassBuilder<TrainsFilterController>& c) {
    c.base<BaseViewController>()
        .component(&TrainsFilterController::btnFilter, "btnFilter")
        .component(&TrainsFilterController::btnSearch, "btnSearch")
        .component(&TrainsFilterController::btnCloseFilter, "btnCloseFilter")
        .component(&TrainsFilterController::grpButtons, "grpButtons")
        .component(&TrainsFilterController::scSearchOpened, "scSearchOpened")
        .component(&TrainsFilterController::tiSearch, "tiSearch")
        .component(&TrainsFilterController::scFilterOpened, "scFilterOpened")
        .component(&TrainsFilterController::btnGoldTrains, "btnGoldTrains")
        .component(&TrainsFilterController::btnMaterialTrains, "btnMaterialTrains")
        .component(&TrainsFilterController::btnHyperloopTrains, "btnHyperloopTrains");
}

// The controls are taken from the map of an existing view. They have to be mapped here because
// created() uses them without null checks.
TrainsFilterController::TrainsFilterController(const ui::ComponentsMap& componentsMap) {
    ui::ViewFactory::mapComponents(this, componentsMap);
}

void TrainsFilterController::created() {
    BaseViewController::created();
    btnFilter->onTriggered().add(bound(this, &TrainsFilterController::onFilterTriggered));
    btnSearch->onTriggered().add(bound(this, &TrainsFilterController::onSearchTriggered));
    btnCloseFilter->onTriggered().add(bound(this, &TrainsFilterController::onCloseTriggered));
    // The wrapper must exist before setState() at the end of created(), since updateView() uses it
    // unchecked. Typing is reported through its delayed signal, so onChange does not have to fire
    // for each keystroke.
    _tiSearchWrapper = make<ui::TextInputWrapper>(uiFactory(), tiSearch, SEARCH_DELAY_MS);
    _tiSearchWrapper->onDelayedChange.add(bound(this, &TrainsFilterController::onTextInputCange));
    _trainTypeBtns = {btnGoldTrains, btnMaterialTrains, btnHyperloopTrains};
    // NULL_TYPE has no entry on purpose of lookup: updateTypeButtons() treats a missing type as
    // "no button selected".
    _typeButtons = {{FilterTrainType::GOLD, btnGoldTrains},
                    {FilterTrainType::MATERIAL, btnMaterialTrains},
                    {FilterTrainType::HYPERLOOP, btnHyperloopTrains}};
    btnGoldTrains->onTriggered().add(bound(this, &TrainsFilterController::onTrainTypeGoldTriggered));
    btnMaterialTrains->onTriggered().add(bound(this, &TrainsFilterController::onTrainTypeMaterialTriggered));
    btnHyperloopTrains->onTriggered().add(bound(this, &TrainsFilterController::onTrainTypeHyperloopTriggered));
    setState(FilterControllerState::DEFAULT);
}

void TrainsFilterController::init() {
    BaseViewController::init();
    // Redraws whatever state was left from the last time. Passing false keeps a search bar that is
    // still open from taking the focus just because the screen appears.
    updateView(false);
}

void TrainsFilterController::deinit() {
    // Only the text input is hidden here; currentState and trainType are kept, so the next init()
    // brings the same bar back.
    _tiSearchWrapper->setVisible(false);
    BaseViewController::deinit();
}

void TrainsFilterController::destroy() {
    if (_tiSearchWrapper) {
        _tiSearchWrapper->dispose();
    }
    BaseViewController::destroy();
}

void TrainsFilterController::isblocked(bool blocked) {
    BaseViewController::isblocked(blocked);
    // The wrapper exists only from created() on, so a call before that has nothing to show or
    // hide.
    if (_tiSearchWrapper) {
        // The parameter hides the method of the same name, so this-> is required to ask for the
        // blocked state. The input shows only when the search bar is open as well, the same
        // condition that updateView() applies.
        _tiSearchWrapper->setVisible(scSearchOpened->visible() && !this->blocked());
    }
}

bool TrainsFilterController::isActive() const {
    switch (currentState) {
    case FilterControllerState::DEFAULT:
        return false;
    case FilterControllerState::SEARCH:
        return !searchText().empty();
    case FilterControllerState::FILTER:
        return true;
    }
    return false;
}

void TrainsFilterController::setToDefaultState() {
    setState(FilterControllerState::DEFAULT);
}

std::string TrainsFilterController::searchText() const {
    return _tiSearchWrapper ? _tiSearchWrapper->text() : std::string();
}

void TrainsFilterController::setState(FilterControllerState state) {
    currentState = state;
    updateView(true);
}

void TrainsFilterController::updateView(bool focusSearchBar) {
    // Everything is hidden first and each case then shows only what it needs, so no case has to
    // know which state came before. A control added to one of the bars must also join the loop
    // below, or it stays visible after a switch.
    _tiSearchWrapper->setVisible(false);
    for (ui::IBaseControl* control :
         {static_cast<ui::IBaseControl*>(scSearchOpened.get()), static_cast<ui::IBaseControl*>(scFilterOpened.get()),
          static_cast<ui::IBaseControl*>(btnFilter.get()), static_cast<ui::IBaseControl*>(btnSearch.get()),
          static_cast<ui::IBaseControl*>(btnCloseFilter.get()), static_cast<ui::IBaseControl*>(grpButtons.get())}) {
        control->setVisible(false);
    }
    switch (currentState) {
    case FilterControllerState::DEFAULT:
        // Text and type exclude each other: DEFAULT and FILTER clear the text, while DEFAULT and
        // SEARCH reset the type.
        _tiSearchWrapper->setText("");
        grpButtons->setVisible(true);
        btnFilter->setVisible(true);
        btnSearch->setVisible(true);
        trainType = FilterTrainType::NULL_TYPE;
        break;
    case FilterControllerState::FILTER:
        _tiSearchWrapper->setText("");
        scFilterOpened->setVisible(true);
        btnCloseFilter->setVisible(true);
        // The type is not reset in this state, so a redraw from init() restores the chosen button.
        // Opened from DEFAULT, which has set NULL_TYPE, the bar starts with no button selected.
        updateTypeButtons();
        break;
    case FilterControllerState::SEARCH:
        scSearchOpened->setVisible(true);
        // The bar has to be made visible first, because this condition reads its visibility.
        _tiSearchWrapper->setVisible(scSearchOpened->visible() && !blocked());
        btnCloseFilter->setVisible(true);
        trainType = FilterTrainType::NULL_TYPE;
        if (focusSearchBar) {
            _tiSearchWrapper->setFocus();
        }
        break;
    }
}

void TrainsFilterController::onFilterTriggered() {
    setState(FilterControllerState::FILTER);
}

void TrainsFilterController::onSearchTriggered() {
    setState(FilterControllerState::SEARCH);
}

void TrainsFilterController::onCloseTriggered() {
    setState(FilterControllerState::DEFAULT);
    // Dispatched after the state change, so listeners already see an empty text and NULL_TYPE.
    onChange.dispatch(this);
}

void TrainsFilterController::onTextInputCange() {
    onChange.dispatch(this);
}

// Choosing the type that is already active keeps it and dispatches onChange again; a second press
// does not clear the choice. Only leaving the type bar does that.
void TrainsFilterController::chooseType(FilterTrainType type) {
    trainType = type;
    updateTypeButtons();
    onChange.dispatch(this);
}

void TrainsFilterController::onTrainTypeGoldTriggered() {
    chooseType(FilterTrainType::GOLD);
}

void TrainsFilterController::onTrainTypeMaterialTriggered() {
    chooseType(FilterTrainType::MATERIAL);
}

void TrainsFilterController::onTrainTypeHyperloopTriggered() {
    chooseType(FilterTrainType::HYPERLOOP);
}

void TrainsFilterController::updateTypeButtons() {
    const auto chosen = _typeButtons.find(trainType);
    const ui::ToggleButton* selected = chosen == _typeButtons.end() ? nullptr : chosen->second.get();
    for (const auto& button : _trainTypeBtns) {
        // Selection is written to all three buttons, which makes them exclusive. After GOLD and
        // then MATERIAL, gold gets false, material true and hyperloop false, whatever a press did
        // to a button's own state.
        button->setSelected(button.get() == selected);
    }
}

} // namespace duzeva::game
