#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class MaterialDefinition;

/// What a row of the materials list asks of the screen that lists it.
class IMaterialsListDelegate : public virtual Object {
public:
    virtual ui::UIFactory* uiFactory() const = 0;
    /// Tells the rows the id of a material whose amount changed; the row that shows it draws itself again.
    virtual core::Signal1<std::string>& updateMaterialSignal() = 0;
    virtual void sellMaterialTriggered(const std::string& materialId, const std::string& ownerId,
                                       MaterialDefinition* def) = 0;
    virtual void warningIconTriggered(const std::string& materialId, const std::string& ownerId) = 0;
    virtual void maxIconTriggered(const std::string& materialId, const std::string& ownerId) = 0;
};

} // namespace duzeva::game
