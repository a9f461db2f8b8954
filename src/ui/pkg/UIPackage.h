#pragma once

#include "host/Bytes.h"
#include "ui/parse/AnimationNode.h"
#include "ui/parse/StyleNode.h"
#include "ui/pkg/ClassPropertyMap.h"

namespace duzeva::ui {

class DescriptorFactory;
class UIFactoryVars;
class UIPackageConfig;
class UITexture;

/// The contents of one UI package: view models, styles, animations, skeletons, fonts, textures, the config and the
/// property map. `UIPackageLoader` fills it from an archive.
class UIPackage final : public virtual Object {
public:
    static constexpr const char* MODELS_PREFIX = "model";
    static constexpr const char* STYLES_PREFIX = "style";
    static constexpr const char* FONT_PREFIX = "font";
    static constexpr const char* FONT_SUFFIX = ".fnt";
    static constexpr const char* TEXTURE_PREFIX = "texture";
    static constexpr const char* ANIMATION_PREFIX = "animation";
    static constexpr const char* ANIMATION_SUFFIX = ".xml";
    static constexpr const char* SPINE_PREFIX = "animation/spine/";
    static constexpr const char* SPINE_SUFFIX = ".json";
    static constexpr const char* CUSTOM_TXT_FORMAT = ".txt";
    static constexpr const char* XML_SUFFIX = ".xml";
    /// Despite its name this is no JSON; see `ClassPropertyMap`.
    static constexpr const char* PROPERTY_MAP = "metadata/propertyMap.json";
    static constexpr const char* CONFIG_FILE = "metadata/config.xml";

    /// The path without its first folder and its extension: "texture/ui/atlas.png" gives "ui/atlas".
    static std::string shortNameFromFile(std::string_view path);
    /// The property-map file of those classes, under those names.
    static host::Bytes createPropertyMap(const std::map<std::string, const Class*>& classes);
    /// The property-map file of all that a view can make through that class table.
    static host::Bytes createPropertyMap(const DescriptorFactory& classTable);

    // Filing. Styles, animations and the config are parsed at once, and throw when they are malformed.

    void addModelFile(const std::string& path, host::ByteView bytes);
    void addStyles(const std::string& path, host::ByteView bytes);
    void addAnimation(const std::string& path, host::ByteView bytes);
    /// Keeps the skeleton under the file's base name, and not among the files.
    void addSpineAnimation(const std::string& path, host::ByteView bytes);
    void addFontData(const std::string& path, host::ByteView bytes);
    void addConfig(const std::string& path, host::ByteView bytes);
    void addPropertyMap(const std::string& path, host::ByteView bytes);
    void addRawFile(const std::string& path, host::ByteView bytes);
    void addTexture(const std::string& id, UITexture* texture);

    // Lookups. What the package lacks is null.

    bool hasBytes(std::string_view path) const { return _rawData.contains(path); }
    const host::Bytes* getBytes(std::string_view path) const;
    std::optional<std::string> getTextFile(std::string_view path) const;
    /// The style of that name in the style file that suits the variables best.
    Ref<UINode> getStyle(std::string_view name) const;
    /// The "tweenSequence" element.
    Xml getAnimation(std::string_view id) const;
    /// The skeleton's JSON text.
    std::optional<std::string> getSpineAnimation(std::string_view id) const;
    Ref<UITexture> getTexture(std::string_view id) const;
    const Ref<UIPackageConfig>& config() const { return _config; }

    /// The short names of the models, the ids of the textures and the paths of the fonts, each in filing order.
    const std::vector<std::string>& models() const { return _models; }
    const std::vector<std::string>& textures() const { return _textures; }
    const std::vector<std::string>& getFontNames() const { return _fonts; }

    std::optional<std::string> getPropertyType(std::string_view className, std::string_view propertyName) const;
    /// Throws `UIError` for a class that the property map lacks.
    bool hasProperty(std::string_view className, std::string_view propertyName) const;

    /// Chooses the styles anew. Call it after each change of a variable.
    void setVariables(UIFactoryVars* variables);

    /// Disposes and forgets the textures. All else stays.
    void dispose();

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    void updateStyles();
    std::pair<int, int> rankOf(const StyleNode& styleFile) const;

    std::vector<std::string> _models;
    std::vector<std::string> _fonts;
    std::vector<std::string> _textures;
    std::vector<StyleNode> _allStyles;
    StyleNode::Styles _currentStyles;
    AnimationNode::Animations _currentAnimations;
    ByName<std::optional<std::string>> _spineAnimations;
    ByName<host::Bytes> _rawData;
    ByName<Ref<UITexture>> _texturesMap;
    Ref<UIPackageConfig> _config;
    ClassPropertyMap _propertyMap;
    Ref<UIFactoryVars> _vars;
};

} // namespace duzeva::ui
