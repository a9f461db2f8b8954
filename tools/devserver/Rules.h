#pragma once

#include "runtime/Value.h"

#include <functional>
#include <map>

namespace duzeva::devserver {

/// One task or data request, as the rule for it sees it.
struct Turn {
    /// The player's initial data, to be changed in place.
    Value sections;
    /// The player's profile from the login (names, country, id), to be read only.
    Value player;
    /// A task's parameters, or a data request's form fields.
    Value params;
    /// When the player acted, on the server's clock.
    std::int64_t timeMs = 0;
    /// When the request that carries the turn arrived, on the server's clock: what the turn hands out reaches the game
    /// with its answer, and so no sooner. 0 for a turn that no request carries, which then counts from `timeMs`.
    std::int64_t requestMs = 0;
    /// What the client is told.
    Value results = Value::list();

    void addResult(const std::string& module, Value data) const {
        results.push(Value::map({{"module", module}, {"success", true}, {"data", std::move(data)}}));
    }
};

/// Applies a turn. A rule that throws fails alone, and whatever it had changed is undone.
using Rule = std::function<void(const Turn&)>;

/// The rules by "module/action". Each feature adds its own.
using Rules = std::map<std::string, Rule>;

/// The rule, if there is one, that brings a player's state up to the time of a login before it is sent.
constexpr const char* LOGIN_RULE = "login/initial_data";

/// The section in which the rules keep the language that the player chose; a login's profile names it.
constexpr const char* LOCALE_SECTION = "player_locale";

} // namespace duzeva::devserver
