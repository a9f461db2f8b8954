#pragma once

#include "host/Image.h"
#include "ui/base/UIFramework.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

#include <map>

namespace duzeva::ui {

/// A UI package that a test writes file by file, with real pictures and fonts.
struct PackageDraft {
    void addImage(const std::string& path, const host::Image& image);
    /// A font of one size, whose glyphs are white squares as large as that size.
    void addFont(const std::string& name, const std::string& face, int size);

    /// A factory that has loaded the package, with the property map of the framework's class table. Its texts are their
    /// keys. Throws the `UIError` of a failed load.
    Ref<UIFactory> load(UIFramework* framework);

    /// Loads the package for a design of 800 by 600, and shows a view of this one control on the framework's root.
    std::pair<Ref<UIFactory>, Ref<View>> show(UIFramework* framework, const std::string& rootControl);

    std::map<std::string, std::string> files;
};

} // namespace duzeva::ui
