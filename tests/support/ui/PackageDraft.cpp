/*
 * Turns the files gathered in a draft into an archive in memory and has a factory load it.
 * Pictures and fonts become PNG data and XML in the file map, load adds the property map and runs
 * the factory, and show first writes the config and the one model that it needs. Pictures and
 * fonts have to be added before either of them, since the archive is built there.
 */
#include "support/ui/PackageDraft.h"

#include "support/ui/TestPackage.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/pkg/UIPackage.h"

#include <fmt/core.h>

namespace duzeva::ui {

namespace {

struct KeysAsTexts final : UIDataProvider {
    std::string getValue(const std::string& key, const std::vector<Value>&) override { return key; }
};

} // namespace

void PackageDraft::addImage(const std::string& path, const host::Image& image) {
    files[path] = host::viewAsText(image.encodePng());
}

void PackageDraft::addFont(const std::string& name, const std::string& face, int size) {
    std::string glyphs;
    for (char code = ' '; code <= '~'; ++code) {
        // Every glyph covers the same square of the texture. The int makes fmt print the code as a
        // number, 65 for 'A', and not as the letter.
        glyphs += fmt::format(
            R"(<char id="{0}" x="0" y="0" width="{1}" height="{1}" xoffset="0" yoffset="0" xadvance="{1}"/>)",
            int{code}, size);
    }
    files["font/" + name + ".fnt"] = fmt::format(
        R"(<font> <info face="{0}" size="{1}"/><common lineHeight="{1}" base="{1}"/><chars>{2}</chars></font>)", face,
        size, glyphs);
    addImage("texture/" + name + ".png", host::Image(size, size, {255, 255, 255, 255}));
}

Ref<UIFactory> PackageDraft::load(UIFramework* framework) {
    files[UIPackage::PROPERTY_MAP] = host::viewAsText(UIPackage::createPropertyMap(*framework->descriptorFactory));
    // The handler shares ownership of this slot, so it stays valid even if the factory keeps the
    // handler after this call. The error is thrown only once initialize has returned.
    const auto failure = std::make_shared<std::optional<UIError>>();
    const auto factory = make<UIFactory>();
    factory->initHandlers(unowned([] {}), unowned([failure](const UIError& error) { *failure = error; }));
    factory->initialize(headless::archiveOf({files.begin(), files.end()}), make<KeysAsTexts>(), framework);
    if (*failure) {
        throw UIError(**failure);
    }
    return factory;
}

std::pair<Ref<UIFactory>, Ref<View>> PackageDraft::show(UIFramework* framework, const std::string& rootControl) {
    files["metadata/config.xml"] = "<config> <width>800</width><height>600</height></config>";
    files["model/main.xml"] = "<View> " + rootControl + "</View>";
    const Ref factory = load(framework);
    const Ref view = factory->generateView("main");
    framework->addChildAt(view->root(), 0);
    return {factory, view};
}

} // namespace duzeva::ui
