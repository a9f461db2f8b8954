/*
 * Keeps a vector of routes for each module name, so that a lookup returns them in the order of
 * their adding.
 */
#include "game/controller/results/ResultRoutes.h"

namespace duzeva::game {

ResultRoutes& ResultRoutes::add(std::string_view module, Route route) {
    const auto found = _routes.find(module);
    // The lookup takes the view as it is; a string is built only for a module's first route.
    auto& routes = found != _routes.end() ? found->second : _routes[std::string(module)];
    routes.push_back(std::move(route));
    return *this;
}

const std::vector<ResultRoutes::Route>& ResultRoutes::routesOf(std::string_view module) const {
    // One shared empty vector lets the function return a reference for unknown modules too.
    static const std::vector<Route> none;
    const auto found = _routes.find(module);
    return found != _routes.end() ? found->second : none;
}

} // namespace duzeva::game
