#pragma once

#include "core/context/ICommand.h"
#include "game/controller/results/ResponseData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace duzeva::game {

/// Which handlers the results of each server module start, by the keys present in their data.
///
/// Each feature adds its own routes, and the keys of one module are tried in the order in which they were added.
class ResultRoutes final : public virtual Object {
public:
    using MakeData = Ref<ResponseData> (*)(bool success, const Value& data, const Value& errorData);

    struct Route {
        std::string key;
        const Class* command;
        /// The class under which the handler is given the data object.
        const Class* dataClass;
        MakeData makeData;
    };

    /// A result of `module` whose data has `key` runs a new `Command`, given that key's value as a `Data`.
    template <std::derived_from<core::ICommand> Command, std::derived_from<ResponseData> Data = ResponseData>
    ResultRoutes& add(std::string_view module, std::string key) {
        const MakeData makeData = [](bool success, const Value& data, const Value& errorData) -> Ref<ResponseData> {
            return make<Data>(success, data, errorData);
        };
        return add(module, {std::move(key), &classOf<Command>(), &classOf<Data>(), makeData});
    }

    ResultRoutes& add(std::string_view module, Route route);

    /// Empty for a module without routes.
    const std::vector<Route>& routesOf(std::string_view module) const;

private:
    std::map<std::string, std::vector<Route>, std::less<>> _routes;
};

} // namespace duzeva::game
