#pragma once

#include "ui/base/ClassTable.h"

namespace duzeva::ui {

/// The class table that views are built from: makes the object that a class name in a view description stands for.
/// This one knows what needs no backend. The backend and the game derive from it and add their classes in their
/// constructors.
class DescriptorFactory : public virtual Object, public ClassTable {
public:
    DescriptorFactory();

    /// Throws `Exception` for a name that is not in the table.
    Ref<Object> instantiate(std::string_view className, UIFactory* factory, UIFramework* framework) const;
};

} // namespace duzeva::ui
