#pragma once

#include "ui/describe/StatesMap.h"
#include "ui/parse/StyleNode.h"

namespace duzeva::ui {

class BaseDescriptor;
class ParsingContext;
class UIDataProvider;
class UIFramework;
class UIPackage;
class UIResourceFactory;

/// Turns the nodes of one view model into descriptors. It types each attribute by the package's property map, and
/// resolves styles, animations, resources and data-provided texts. What is wrong with the model throws `UIError`.
class UISerializer {
public:
    /// For each state set, the state that is named for it, if any.
    using StatesBySet = std::vector<std::optional<std::string>>;

    UISerializer(UIPackage* package, UIDataProvider* dataProvider, UIResourceFactory* resources, UIFramework* framework,
                 ParsingContext* context);

    /// The descriptor of the node and all below it. The node's styles are merged into it on the way.
    Ref<BaseDescriptor> model2Descriptor(UINode& node);
    /// With `skipUnknown`, an attribute that the property map lacks is left out instead of being an error.
    void parseAttribute(BaseDescriptor* descriptor, const std::string& name, const std::string& value,
                        bool skipUnknown = false);
    /// The provider's text for the first "${KEY}" in the value, or the value itself when it has none.
    std::string getLocalizedString(const std::string& value) const;

    /// The parts of a name such as "visible.Open", with the property last.
    static StateNames getStateNames(std::string_view name);
    /// The state sets that a "states" node declares.
    static std::vector<StateNames> parseStateSets(const UINode& statesNode);
    /// "_Open|Big|" for those two states; empty when none is named.
    static std::string getStateSuffix(std::span<const std::optional<std::string>> states);

    static bool isPrimitive(std::string_view typeName);
    /// An unreadable integer gives null, and an unreadable float NaN.
    static Value parsePrimitive(std::string_view typeName, const std::string& text);

    static bool isEscaped(std::string_view value) { return value.starts_with('"'); }
    static bool isReference(std::string_view value) { return value.starts_with('#'); }
    static bool isResource(std::string_view value) { return value.starts_with('@'); }
    static bool isDataProvided(std::string_view value);

private:
    void applyStyles(UINode& node) const;
    void parseAnimations(BaseDescriptor* descriptor, const UINode& node) const;
    void parseChild(BaseDescriptor* descriptor, UINode& child);
    DescribedValue parseComplexValue(const std::string& value) const;
    std::string localizationKey(const BaseDescriptor& descriptor, const std::string& property,
                                const StateNames& states) const;
    void store(BaseDescriptor* descriptor, const std::string& property, const StateNames& states,
               const DescribedValue& described);

    Ref<UIPackage> _package;
    Ref<UIDataProvider> _uiDataProvider;
    Ref<UIResourceFactory> _resources;
    Ref<UIFramework> _framework;
    Ref<ParsingContext> _context;
};

} // namespace duzeva::ui
