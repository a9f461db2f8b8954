#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The counters behind a filter bar's badges: whether an entry has anything to show, and how many of its items are
/// new. An entry is a sub-category's reference id or a collection's key.
class INewItems : public virtual Object {
public:
    virtual bool hasItems(const std::string& id) const = 0;
    /// 0 for an entry without a count.
    virtual int getNewItemsCount(const std::string& id) const = 0;
};

} // namespace duzeva::game
