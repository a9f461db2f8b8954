#pragma once

#include "support/ui/HeadlessUI.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"

namespace duzeva::ui::headless {

/// Paths and contents.
using PackageFiles = std::vector<std::pair<std::string, std::string>>;

/// A ZIP archive that stores the files, in that order.
host::Bytes archiveOf(const PackageFiles& files);

/// Builds views on the headless framework, from packages that the test writes.
class ViewTest : public UITest {
protected:
    ~ViewTest() override;

    /// Loads the files, with the property map of the framework's class table, and gives the package a texture "coin".
    void load(PackageFiles files);
    /// A new view of that model, which is disposed after the test.
    Ref<View> generate(const std::string& modelName);
    /// Loads a package with one XML model of that content, and generates it.
    Ref<View> viewOf(const std::string& content);

    Ref<UIFactory> factory = make<UIFactory>();
    /// What "${KEY}" gives, and how often a text was asked for.
    std::map<std::string, std::string> texts;
    int textLookups = 0;

private:
    std::vector<Ref<View>> _views;
};

} // namespace duzeva::ui::headless
