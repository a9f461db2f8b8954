#pragma once

#include "game/view/gui/IViewControllerDelegate.h"

#include <string>

namespace duzeva::game {

class IDefinitionsDatabase;
class OrderPackageData;

/// What a package row of a multi-package offer asks of its popup.
class IDezarRendererDelegate : public virtual IViewControllerDelegate {
public:
    virtual void onBuyPackageTriggered(OrderPackageData* orderPackageData,
                                       const std::string& packageReferenceIdentifier) = 0;
    /// The definitions that the per-material rows read their material from.
    virtual IDefinitionsDatabase* definitionsDatabase() const = 0;
};

} // namespace duzeva::game
