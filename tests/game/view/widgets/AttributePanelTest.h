#pragma once

#include "../GameUITest.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/model/settings/GameSettingsDefinitions.h"
#include "support/game/definitions/TestDefinitions.h"
#include "ui/base/ControlInterfaces.h"

#include <string>
#include <vector>

namespace duzeva::game {

class AttributeRendererFactory;

/// Attribute rows on a layer of the tablet's package, over the definitions and game settings that the test adds to
/// `definitions` before it calls `startPanel`.
class AttributePanelTest : public GameUITest {
protected:
    ~AttributePanelTest() override;

    /// Builds the definitions and the game settings from them, loads the package, and gives the factory of the rows.
    Ref<AttributeRendererFactory> startPanel();

    std::vector<std::string> rows() const { return rowTexts(container); }

    /// An item of a definition; an empty owner is the player.
    template <class Item>
    Ref<Item> item(const char* type, const char* id, const char* owner = "") const {
        const auto made = make<Item>(database->getDefinition(type, id));
        made->setOwnerId(owner);
        return made;
    }

    TestDefinitions definitions;
    Ref<IDefinitionsDatabase> database;
    Ref<GameSettingsDefinitions> settings = make<GameSettingsDefinitions>();
    Ref<ui::Group> container;
};

} // namespace duzeva::game
