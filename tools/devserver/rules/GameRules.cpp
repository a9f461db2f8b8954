#include "devserver/rules/GameRules.h"

#include "devserver/Content.h"
#include "devserver/rules/ServerRules.h"
#include "devserver/rules/World.h"

namespace duzeva::devserver {

Rules gameRules(const std::shared_ptr<const World>& world) {
    Rules rules;
    addServerRules(rules, world);
    return rules;
}

Rules gameRules(const Content& content) {
    return gameRules(World::load(content));
}

} // namespace duzeva::devserver
