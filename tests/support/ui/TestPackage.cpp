/*
 * Packs files into a ZIP archive and lets a test fixture load it and build views from it. The
 * fixture's load adds the property map, packs the files and hands them to the factory; generate
 * then builds views and keeps them for disposal, and viewOf does both for a single model.
 */
#include "support/ui/TestPackage.h"

#include "core/data/Compression.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/pkg/UIPackage.h"

namespace duzeva::ui::headless {

namespace {

// Works on the test's own map and counter by reference, so texts added after the load are found
// too. A key that is not in the map is counted and then throws std::out_of_range.
class TextTable final : public UIDataProvider {
public:
    TextTable(const std::map<std::string, std::string>& texts, int& lookups) : _texts(texts), _lookups(lookups) {}

    std::string getValue(const std::string& key, const std::vector<Value>&) override {
        ++_lookups;
        return _texts.at(key);
    }

private:
    const std::map<std::string, std::string>& _texts;
    int& _lookups;
};

// Writes the lowest byte first: 300 in two bytes becomes 44 and 1. Higher bytes that do not fit
// are dropped.
void appendNumber(host::Bytes& bytes, std::size_t number, int byteCount) {
    for (int i = 0; i < byteCount; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    }
}

} // namespace

host::Bytes archiveOf(const PackageFiles& files) {
    constexpr std::size_t LOCAL_HEADER = 0x04034b50;
    constexpr std::size_t END_RECORD = 0x06054b50;
    constexpr std::size_t VERSION_TO_DATE_BYTES = 10;

    host::Bytes archive;
    for (const auto& [path, content] : files) {
        appendNumber(archive, LOCAL_HEADER, 4);
        // These bytes are zero, which makes the compression method 0, stored. That is why the
        // content's length serves as both the packed and the unpacked size below.
        archive.resize(archive.size() + VERSION_TO_DATE_BYTES);
        appendNumber(archive, core::crc32Of(host::viewAsBytes(content)), 4);
        appendNumber(archive, content.size(), 4);
        appendNumber(archive, content.size(), 4);
        appendNumber(archive, path.size(), 2);
        appendNumber(archive, 0, 2);
        archive.insert(archive.end(), path.begin(), path.end());
        archive.insert(archive.end(), content.begin(), content.end());
    }
    appendNumber(archive, END_RECORD, 4);
    return archive;
}

ViewTest::~ViewTest() {
    // The body runs before the members are destroyed, so the views are disposed while the factory
    // and the texts still exist.
    for (const auto& view : _views) {
        view->dispose();
    }
}

void ViewTest::load(PackageFiles files) {
    const host::Bytes propertyMap = UIPackage::createPropertyMap(*framework->descriptorFactory);
    files.emplace_back(UIPackage::PROPERTY_MAP, host::viewAsText(propertyMap));
    factory->initHandlers(nullptr, unowned([](const UIError& error) { ADD_FAILURE() << error.toString(); }));
    factory->initialize(archiveOf(files), make<TextTable>(texts, textLookups), framework);
    factory->uiPackage()->addTexture("coin", make<Texture>(24, 24));
}

Ref<View> ViewTest::generate(const std::string& modelName) {
    return _views.emplace_back(factory->generateView(modelName));
}

Ref<View> ViewTest::viewOf(const std::string& content) {
    load({{"model/view.xml", "<View> " + content + "</View>"}});
    // Each call uses the same model name, so a descriptor cached by an earlier call could bring
    // back the earlier content.
    factory->clearDescriptorCache("view");
    return generate("view");
}

} // namespace duzeva::ui::headless
