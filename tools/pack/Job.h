#pragma once

#include "pack/Cache.h"
#include "pack/Output.h"
#include "pack/Texts.h"
#include "runtime/Value.h"

namespace duzeva::game {
class IDefinitionsDatabase;
}

namespace duzeva::pack {

/// One run of the tool: what every step reads from and adds to.
struct Job {
    /// The content/ folder.
    std::filesystem::path source;
    Cache cache;
    Output output;
    /// The texts that are there before the login, and those that the game adds.
    Texts preloaderTexts;
    Texts gameTexts;
    /// The definitions as the client reads them, once they are built.
    Ref<game::IDefinitionsDatabase> definitions;
    /// The player's levels in order, once they are read.
    Value levels = Value::list();
};

} // namespace duzeva::pack
