#pragma once

#include "core/signals/Signal.h"
#include "game/view/gui/BaseViewController.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::ui {
class ComponentsMap;
class IBaseControl;
class IHaveInteraction;
class TextInput;
class TextInputWrapper;
class ToggleButton;
} // namespace duzeva::ui

namespace duzeva::game {

class ITrain;

/// Which bar of the trains filter is open.
enum class FilterControllerState { DEFAULT, FILTER, SEARCH };

/// The kind of train that the type bar picks; `NULL_TYPE` lets every train through.
enum class FilterTrainType { NULL_TYPE, GOLD, MATERIAL, HYPERLOOP };

/// How the search text is matched against the names of a train's parts.
class FindTrainPartHelper final {
public:
    /// How many of the train's parts (locomotive and wagons) show a name that contains the text, in any letter case.
    /// Two wagons of one kind count twice; an empty text matches nothing.
    static int findPartsCount(const ITrain& train, const std::string& text);
    /// Whether `s2` occurs in `s1`, ignoring letter case.
    static bool contentEqualText(const std::string& s1, const std::string& s2);
};

/// The filter bar of the train management screen: three type buttons, or a search field over the names of the trains'
/// parts. It keeps which bar is open, the type chosen and the text typed, and tells the screen when that changed; the
/// screen does the selecting.
class TrainsFilterController final : public BaseViewController {
public:
    static constexpr int SEARCH_DELAY_MS = 300;

    static void describe(ClassBuilder<TrainsFilterController>& c);

    explicit TrainsFilterController(const ui::ComponentsMap& componentsMap);

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    void isblocked(bool blocked) override;

    /// Whether the screen should narrow its lists: a type bar is open, or a search text is typed.
    bool isActive() const;
    /// Closes the bars without telling the screen.
    void setToDefaultState();
    std::string searchText() const;

    FilterControllerState currentState = FilterControllerState::DEFAULT;
    FilterTrainType trainType = FilterTrainType::NULL_TYPE;
    /// The selection changed.
    core::Signal1<TrainsFilterController*> onChange;

    // The controls, by the names that the screen's view gives them.
    Ref<ui::IHaveInteraction> btnFilter;
    Ref<ui::IHaveInteraction> btnSearch;
    Ref<ui::IHaveInteraction> btnCloseFilter;
    Ref<ui::IBaseControl> grpButtons;
    Ref<ui::IBaseControl> scSearchOpened;
    Ref<ui::TextInput> tiSearch;
    Ref<ui::IBaseControl> scFilterOpened;
    Ref<ui::ToggleButton> btnGoldTrains;
    Ref<ui::ToggleButton> btnMaterialTrains;
    Ref<ui::ToggleButton> btnHyperloopTrains;

private:
    void setState(FilterControllerState state);
    void updateView(bool focusSearchBar);
    void onFilterTriggered();
    void onSearchTriggered();
    void onCloseTriggered();
    void onTextInputCange();
    void onTrainTypeGoldTriggered();
    void onTrainTypeMaterialTriggered();
    void onTrainTypeHyperloopTriggered();
    void chooseType(FilterTrainType type);
    void updateTypeButtons();

    Ref<ui::TextInputWrapper> _tiSearchWrapper;
    std::vector<Ref<ui::ToggleButton>> _trainTypeBtns;
    std::map<FilterTrainType, Ref<ui::ToggleButton>> _typeButtons;
};

} // namespace duzeva::game
