#pragma once

#include "game/view/trains/assembly/IConstructionYardScreenControllerZentile.h"

#include <string>
#include <vector>

namespace duzeva::core {
class Pool;
} // namespace duzeva::core

namespace duzeva::game {

class SmallStorageItemDTO;

/// What the yard's storage filter panel asks of the screen. The panel takes its entries from the screen's pool, and
/// lends those it keeps to the storage list until the list is reset.
class ICYFilterStorageControllerDelegateZentile : public virtual IConstructionYardScreenControllerZentile {
public:
    /// Shows the entries in the storage list under the category `uid`.
    virtual void setStorageListData(const std::vector<Ref<SmallStorageItemDTO>>& data, const std::string& uid) = 0;
    virtual void setStorageListVisibility(bool visible) = 0;
    /// -1 when the screen has no storage list.
    virtual int getStorageCountOfVisibleItems() const = 0;
    /// Opens the shop on the train parts that fit the train under construction.
    virtual void onShopTriggered(const std::string& filtersSetId, const std::string& filterId, int slotsFilter) = 0;
    virtual void hideSendButtons() = 0;
    /// Empties the storage list and returns its entries to the pool.
    virtual void resetStorageListData() = 0;
    /// The pool of storage entries, shared with the storage list.
    virtual Ref<core::Pool> getStorageListPool() const = 0;
};

} // namespace duzeva::game
