#include "devserver/rules/World.h"

#include "devserver/Content.h"
#include "game/definitions/DefinitionLinks.h"

namespace duzeva::devserver {

std::shared_ptr<const World> World::load(const Content& content) {
    auto world = std::make_shared<World>();
    world->definitions = game::loadDefinitions(content.coreFile("definitions"));
    world->levels = content.levels();
    return world;
}

} // namespace duzeva::devserver
