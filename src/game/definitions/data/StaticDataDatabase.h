#pragma once

#include "game/definitions/data/IStaticDataDatabase.h"

#include <map>
#include <string>

namespace duzeva::game {

/// The static data objects of one game, by type and id.
class StaticDataDatabase final : public IStaticDataDatabase {
public:
    static void describe(ClassBuilder<StaticDataDatabase>& c);

    void addObject(const std::string& staticObjectType, IStaticObject* object) override;
    Ref<IStaticObject> getObject(const std::string& staticObjectType, const std::string& id) const override;

    /// Drops every object.
    void destroy() { _data.clear(); }

private:
    std::map<std::string, std::map<std::string, Ref<IStaticObject>>> _data;
};

} // namespace duzeva::game
