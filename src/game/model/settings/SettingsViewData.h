#pragma once

#include "game/model/gui/IViewData.h"
#include "runtime/Value.h"

#include <vector>

namespace duzeva::game {

class LocationDefinition;
class Player;

/// The countries that the location picker lists, in their order, and the one that the player picked.
class LocationPickerDTO final : public IViewData {
public:
    explicit LocationPickerDTO(std::vector<Ref<LocationDefinition>> locations) : _locations(std::move(locations)) {}

    const std::vector<Ref<LocationDefinition>>& locations() const { return _locations; }

    /// Null until the player picks one.
    const Ref<LocationDefinition>& resultLocationDef() const { return _resultLocationDef; }
    void setResultLocationDef(Ref<LocationDefinition> value) { _resultLocationDef = std::move(value); }

private:
    std::vector<Ref<LocationDefinition>> _locations;
    Ref<LocationDefinition> _resultLocationDef;
};

/// Two accounts side by side, the one in use and another, for the player to choose between. The dialog leaves the
/// choice here.
class ConnectDialogViewData final : public IViewData {
public:
    /// The choices that `selected` may hold.
    static constexpr int NONE = 0;
    static constexpr int CURRENT = 1;
    static constexpr int NEW = 2;

    /// `currentData` is the account in use as the server sent it: its "player" holds "first_name", "last_name",
    /// "level" and "gems". `newData` is the other account's player, as its login gave it.
    ConnectDialogViewData(Value currentData, Ref<Player> newData)
        : _currentData(std::move(currentData)), _newData(std::move(newData)) {}

    const Value& currentData() const { return _currentData; }
    const Ref<Player>& newData() const { return _newData; }

    int selected() const { return _selected; }
    void setSelected(int value) { _selected = value; }

private:
    Value _currentData;
    Ref<Player> _newData;
    int _selected = NONE;
};

} // namespace duzeva::game
