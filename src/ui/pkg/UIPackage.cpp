/*
 * Stores a package's files and answers lookups by path, name or id. Most filing methods keep the
 * raw bytes under the full path and add a parsed form or a list entry beside them. Style files are
 * all kept in `_allStyles`, and `_currentStyles` holds the choice among them, rebuilt whenever a
 * style file is added or the variables are set. The name lookups read only the parsed forms, so
 * what `addRawFile` alone has stored is found just by its path.
 */
#include "ui/pkg/UIPackage.h"

#include "runtime/Sort.h"
#include "runtime/Text.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/base/UITexture.h"
#include "ui/describe/BaseDescriptor.h"
#include "ui/parse/ParseUINode.h"
#include "ui/pkg/UIFactoryVars.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/util/UIError.h"

#include <fmt/format.h>

namespace duzeva::ui {

namespace {

std::string_view textOf(host::ByteView bytes) {
    return text::withoutByteOrderMark(host::viewAsText(bytes));
}

host::Bytes fileOf(const ClassPropertyMap& map) {
    const std::string serialized = map.serialize();
    return {serialized.begin(), serialized.end()};
}

/// What lies between the "/" at that position, if there is one, and the path's extension.
std::string nameAfter(std::string_view path, std::size_t slash) {
    const std::string_view rest = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot, `rfind` gives npos and the whole rest is kept.
    return std::string(rest.substr(0, rest.rfind('.')));
}

// A missing key gives the mapped type's empty value, such as a null handle or no string.
template <class Map>
typename Map::mapped_type valueOrNull(const Map& map, std::string_view key) {
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

/// Nothing for a file without nodes, or with a suffix other than ".txt" and ".xml".
std::optional<StyleNode> parseStyles(std::string_view text, std::string_view suffix) {
    Ref<UINode> root;
    if (suffix == UIPackage::CUSTOM_TXT_FORMAT) {
        root = ParseUINode::fromWGUIText(text);
    } else if (suffix == UIPackage::XML_SUFFIX) {
        root = ParseUINode::fromXMLText(text);
    }
    return root ? std::optional(StyleNode(*root)) : std::nullopt;
}

} // namespace

std::string UIPackage::shortNameFromFile(std::string_view path) {
    return nameAfter(path, path.find('/'));
}

host::Bytes UIPackage::createPropertyMap(const std::map<std::string, const Class*>& classes) {
    ClassPropertyMap map;
    for (const auto& [name, type] : classes) {
        map.set(name, *type);
    }
    return fileOf(map);
}

host::Bytes UIPackage::createPropertyMap(const DescriptorFactory& classTable) {
    ClassPropertyMap map;
    // Listed without properties, so that `hasProperty` answers false for it; for an unlisted class
    // it would throw.
    map.set(ArrayDescriptor::CLASS_NAME, PropertyMap());
    map.set(ValueProxyDescriptor::CLASS_NAME, PropertyMap{{ValueProxyDescriptor::VALUE_KEY, "Dynamic"}});
    for (const auto& [name, entry] : classTable.entries()) {
        map.set(name, *entry.type);
    }
    return fileOf(map);
}

// Filing

void UIPackage::addModelFile(const std::string& path, host::ByteView bytes) {
    addRawFile(path, bytes);
    _models.push_back(shortNameFromFile(path));
}

void UIPackage::addStyles(const std::string& path, host::ByteView bytes) {
    addRawFile(path, bytes);
    // For a path without a dot `rfind` gives npos, and `substr` would throw for a start past the
    // end. The minimum turns it into the path's length, so the suffix is empty and no styles are
    // read.
    const std::string suffix = path.substr(std::min(path.rfind('.'), path.size()));
    if (auto styleFile = parseStyles(textOf(bytes), suffix)) {
        _allStyles.push_back(std::move(*styleFile));
    }
    updateStyles();
}

void UIPackage::addAnimation(const std::string& path, host::ByteView bytes) {
    // Filed before parsing, so the bytes can still be found by path when the parser throws.
    addRawFile(path, bytes);
    const AnimationNode file(textOf(bytes));
    for (const auto& [id, sequence] : file.animation()) {
        // A later file replaces an id that is already there, even with a null sequence.
        _currentAnimations[id] = sequence;
    }
}

void UIPackage::addSpineAnimation(const std::string& path, host::ByteView bytes) {
    // Cut at the last slash, unlike `shortNameFromFile`: "animation/spine/hero/run.json" is filed
    // as "run". Skeletons with the same base name share one entry, and the later one stays.
    _spineAnimations[nameAfter(path, path.rfind('/'))] = textOf(bytes);
}

void UIPackage::addFontData(const std::string& path, host::ByteView bytes) {
    addRawFile(path, bytes);
    _fonts.push_back(path);
}

void UIPackage::addConfig(const std::string& path, host::ByteView bytes) {
    addRawFile(path, bytes);
    _config = make<UIPackageConfig>(textOf(bytes));
}

void UIPackage::addPropertyMap(const std::string& path, host::ByteView bytes) {
    addRawFile(path, bytes);
    _propertyMap.merge(textOf(bytes));
}

void UIPackage::addRawFile(const std::string& path, host::ByteView bytes) {
    _rawData[path] = host::Bytes(bytes.begin(), bytes.end());
}

void UIPackage::addTexture(const std::string& id, UITexture* texture) {
    _textures.push_back(id);
    _texturesMap[id] = texture;
}

// Lookups

const host::Bytes* UIPackage::getBytes(std::string_view path) const {
    const auto found = _rawData.find(path);
    return found == _rawData.end() ? nullptr : &found->second;
}

std::optional<std::string> UIPackage::getTextFile(std::string_view path) const {
    const host::Bytes* bytes = getBytes(path);
    return bytes ? std::optional<std::string>(textOf(*bytes)) : std::nullopt;
}

Ref<UINode> UIPackage::getStyle(std::string_view name) const {
    return valueOrNull(_currentStyles, name);
}

Xml UIPackage::getAnimation(std::string_view id) const {
    return valueOrNull(_currentAnimations, id);
}

std::optional<std::string> UIPackage::getSpineAnimation(std::string_view id) const {
    return valueOrNull(_spineAnimations, id);
}

Ref<UITexture> UIPackage::getTexture(std::string_view id) const {
    return valueOrNull(_texturesMap, id);
}

std::optional<std::string> UIPackage::getPropertyType(std::string_view className, std::string_view propertyName) const {
    const PropertyMap* properties = _propertyMap.get(className);
    // No value can mean an unlisted class, an unlisted property or one listed without a type.
    // `hasProperty` tells these apart.
    return properties ? valueOrNull(*properties, propertyName) : std::nullopt;
}

bool UIPackage::hasProperty(std::string_view className, std::string_view propertyName) const {
    const PropertyMap* properties = _propertyMap.get(className);
    if (!properties) {
        throw UIError(fmt::format("No class name map defined for {}", className));
    }
    return properties->contains(propertyName);
}

// Styles

void UIPackage::setVariables(UIFactoryVars* variables) {
    // The object is kept, but its values are read only when the styles are chosen, here and in
    // `addStyles`.
    _vars = variables;
    updateStyles();
}

void UIPackage::updateStyles() {
    // Files of equal rank keep their present order, which an earlier sort may have changed from
    // the filing order.
    stableSort(_allStyles, [this](const StyleNode& a, const StyleNode& b) { return rankOf(a) < rankOf(b); });
    _currentStyles.clear();
    for (const StyleNode& styleFile : _allStyles) {
        // `insert` leaves existing names alone, so each style comes whole from the best-ranked
        // file that has it, and lower-ranked files only supply names still missing.
        _currentStyles.insert(styleFile.styles().begin(), styleFile.styles().end());
    }
}

/// The lowest rank wins: the fewest unmet conditions, and then the most met ones.
std::pair<int, int> UIPackage::rankOf(const StyleNode& styleFile) const {
    if (!_vars) {
        return {};
    }
    int met = 0;
    int unmet = 0;
    for (const auto& [variable, acceptedValues] : styleFile.config()) {
        ++(_vars->isValid(variable, acceptedValues) ? met : unmet);
    }
    // Pairs compare their first members first. Two met conditions give {0, -2}, which beats {0, 0}
    // for a file without conditions; one met and one unmet give {1, -1}, which loses to both.
    return {unmet, -met};
}

void UIPackage::dispose() {
    _textures.clear();
    // The map is emptied before the first texture is disposed, so lookups made meanwhile find
    // none, and a second call has nothing left to dispose.
    for (const auto& [id, texture] : std::exchange(_texturesMap, {})) {
        texture->dispose();
    }
}

} // namespace duzeva::ui
