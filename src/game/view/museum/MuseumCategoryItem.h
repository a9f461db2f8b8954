#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// One era tile of a museum: how many locomotives of the era it holds, and how many of them are new.
class MuseumCategoryItem final : public virtual Object {
public:
    MuseumCategoryItem(std::string locomotiveEraId, int locoCount, int newLocoCount)
        : _locomotiveEraId(std::move(locomotiveEraId)), _locoCount(locoCount), _newLocoCount(newLocoCount) {}

    const std::string& locomotiveEraId() const { return _locomotiveEraId; }
    int locoCount() const { return _locoCount; }
    /// 0 shows no badge.
    int newLocoCount() const { return _newLocoCount; }

private:
    std::string _locomotiveEraId;
    int _locoCount;
    int _newLocoCount;
};

} // namespace duzeva::game
