#pragma once

namespace duzeva::game {
class CoreConfig;
class LoginData;
} // namespace duzeva::game

namespace duzeva::platform {

/// Fills the core's start configuration after a login: `CoreConfiguration::apply(config, loginData)`.
struct CoreConfiguration {
    static void apply(game::CoreConfig* config, const game::LoginData* login);
};

} // namespace duzeva::platform
