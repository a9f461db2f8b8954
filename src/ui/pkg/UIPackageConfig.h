#pragma once

#include "runtime/Object.h"
#include "runtime/Xml.h"

namespace duzeva::ui {

/// A UI package's "metadata/config.xml": the size that its views were designed for, and the game's own settings.
class UIPackageConfig final : public virtual Object {
public:
    explicit UIPackageConfig(std::string_view xmlText);

    /// The "config" element, or a null handle when the file has none.
    const Xml& data() const { return _data; }
    /// Reads a child element's number into `field`. A missing or empty element leaves it alone; other text gives NaN.
    void parseElement(std::string_view name, double& field) const;

    double minWidth = 1;
    double minHeight = 1;
    double width = 1;
    double height = 1;

private:
    Xml _data;
};

} // namespace duzeva::ui
