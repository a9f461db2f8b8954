/*
 * Builds the descriptors of a view model by walking its nodes. `model2Descriptor` merges a node's
 * styles, then sets its animations, attributes and children, and `parseChild` calls it again for
 * nested nodes. `parseAttribute` splits a name into states and property, looks up the property's
 * type and parses the value by it. `store` then puts a plain value on the descriptor, and one for
 * named states into a `StatesMap` of the shared context. The context's `parsedStates` has to be
 * filled first, because the keys of data-provided texts are built from it.
 */
#include "ui/describe/UISerializer.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "ui/base/UIControl.h"
#include "ui/base/UIFramework.h"
#include "ui/describe/BaseDescriptor.h"
#include "ui/describe/ParsingContext.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/describe/UIResourceFactory.h"
#include "ui/parse/ParseUINode.h"
#include "ui/pkg/UIPackage.h"
#include "ui/util/UIError.h"
#include "ui/view/IView.h"

#include <fmt/format.h>

namespace duzeva::ui {

namespace {

constexpr std::string_view LIST_SEPARATOR = ",";
constexpr std::string_view STATE_SEPARATOR = ".";
constexpr std::string_view STATE_SET_NAME = "set";
constexpr std::string_view STATE_NAME = "state";

constexpr std::string_view PRIMITIVE_TYPES[] = {"int",   "Int",     "uint", "UInt",  "Number",
                                                "Float", "Boolean", "Bool", "String"};
// Both lengths include the "0x": 8 and 10 characters.
constexpr std::size_t RGB_LENGTH = std::string_view("0xRRGGBB").size();
constexpr std::size_t ARGB_LENGTH = std::string_view("0xAARRGGBB").size();

/// The states of a view begin with a capital letter; those of a control are known by name.
bool isPropertyName(const std::string& part) {
    const std::string first = text::fromCodePoints(text::codePoints(part).substr(0, 1));
    return first == text::toLower(first) && !UIControl::isInternalState(part);
}

// "0xFF336699" loses its alpha byte and is read as "0x336699", which is 3368601. Hexadecimal text
// of another length, such as "0xFFF", throws, while text without an "x" is read at any length.
Value parseSigned(const std::string& text) {
    if (!text::contains(text, "x") || text.size() == RGB_LENGTH) {
        return parseLeadingInt(text);
    }
    if (text.size() == ARGB_LENGTH) {
        return parseLeadingInt("0x" + text.substr(std::string_view("0xAA").size()));
    }
    throw UIError("Unknown int format: " + text);
}

Value parseUnsigned(const std::string& text) {
    if (text::contains(text, "x") && text.size() > RGB_LENGTH) {
        throw UIError("Logic does not support UInt in JavaScript target: " + text);
    }
    return parseLeadingInt(text);
}

} // namespace

UISerializer::UISerializer(UIPackage* package, UIDataProvider* dataProvider, UIResourceFactory* resources,
                           UIFramework* framework, ParsingContext* context)
    : _package(package),
      _uiDataProvider(dataProvider),
      _resources(resources),
      _framework(framework),
      _context(context) {}

// Nodes

Ref<BaseDescriptor> UISerializer::model2Descriptor(UINode& node) {
    const Ref descriptor = BaseDescriptor::forClass(node.className(), _framework->descriptorFactory);
    if (node.id) {
        // "a,b,c" gives the model id "a" and the further ids "b" and "c".
        const auto ids = text::split(*node.id, LIST_SEPARATOR);
        descriptor->modelID = ids.front();
        descriptor->modelIDs.assign(ids.begin() + 1, ids.end());
    }
    // Comes first because it changes the node that the steps below read.
    applyStyles(node);
    parseAnimations(descriptor, node);
    for (const auto& [name, value] : node.attributes) {
        parseAttribute(descriptor, name, value);
    }
    for (const auto& child : node.children) {
        parseChild(descriptor, *child);
    }
    descriptor->fitToParsed();
    return descriptor;
}

void UISerializer::applyStyles(UINode& node) const {
    if (!node.style) {
        return;
    }
    for (const std::string& id : text::split(*node.style, LIST_SEPARATOR)) {
        // An id that the package does not know is passed over without an error.
        if (const Ref style = _package->getStyle(id)) {
            node.apply(*style);
        }
    }
}

void UISerializer::parseAnimations(BaseDescriptor* descriptor, const UINode& node) const {
    for (const auto& [name, field] : UINode::animationAttributes()) {
        if (const auto& id = node.*field) {
            const Xml sequence = _package->getAnimation(*id);
            // An id without an animation sets the property to null, instead of leaving it unset.
            descriptor->setValue(name, sequence ? toValue(sequence) : Value());
        }
    }
    if (node.animateParent > 0) {
        descriptor->setValue("animateParent", node.animateParent);
    }
    if (node.recursiveOnChildren) {
        descriptor->setValue("recursiveOnChildren", *node.recursiveOnChildren);
    }
}

void UISerializer::parseChild(BaseDescriptor* descriptor, UINode& child) {
    const std::string& name = child.name;
    // A name with states has to be caught before the property lookup below, which would be given
    // the whole "skin.Open" instead of "skin". With text, such a node is an attribute written as a
    // child; without, it describes an object for those states.
    const bool namesStates = text::contains(name, STATE_SEPARATOR) && !name.starts_with(STATE_SEPARATOR);
    if (namesStates && child.text) {
        parseAttribute(descriptor, name, *child.text);
    } else if (namesStates) {
        StateNames states = getStateNames(name);
        const Ref values = _context->getStates(descriptor, states.back());
        states.pop_back();
        values->add(std::move(states), {model2Descriptor(child), PropertyValueType::DESCRIPTOR});
    } else if (descriptor->name() != ArrayDescriptor::CLASS_NAME && !_package->hasProperty(descriptor->name(), name)) {
        descriptor->addChild(model2Descriptor(child));
    } else if (isPrimitive(child.className())) {
        descriptor->setValue(name, parsePrimitive(child.className(), child.text.value_or("")));
    } else {
        descriptor->setDescriptorValue(name, model2Descriptor(child));
    }
}

// Attributes

void UISerializer::parseAttribute(BaseDescriptor* descriptor, const std::string& name, const std::string& value,
                                  bool skipUnknown) {
    StateNames states = getStateNames(name);
    const std::string property = states.back();
    states.pop_back();

    auto type = _package->getPropertyType(descriptor->name(), property);
    if (!type) {
        type = _framework->getPropertyType(descriptor->name(), property);
    }
    if (!type && skipUnknown) {
        return;
    }
    // A value with "@" or "#" tells by its mark how to read it, so it passes even without a known
    // type.
    if (!type && !isResource(value) && !isReference(value)) {
        throw UIError(fmt::format("Attribute not in property map: class {}; property {}; value {}; type null",
                                  descriptor->name(), property, value));
    }

    if (!type || !isPrimitive(*type)) {
        store(descriptor, property, states, parseComplexValue(value));
    } else if (isDataProvided(value)) {
        // The text is stored as the provider gives it, without being parsed to the property's
        // type.
        const std::string provided = getLocalizedString(value);
        _context->addLocalization(localizationKey(*descriptor, property, states), provided);
        store(descriptor, property, states, {provided});
    } else {
        // A text written as "$5 with the quote in front is stored as $5, since the quote hides the
        // "$" from `isDataProvided`. Only the leading quote is removed.
        store(descriptor, property, states, {parsePrimitive(*type, isEscaped(value) ? value.substr(1) : value)});
    }
}

DescribedValue UISerializer::parseComplexValue(const std::string& value) const {
    if (isReference(value)) {
        // Drops the "#", so "#btnOk" refers to the component "btnOk". The "@" of a resource stays,
        // because the factory removes it.
        return {value.substr(1), PropertyValueType::REFERENCE};
    }
    if (!isResource(value)) {
        throw UIError("Complex value not understood: " + value);
    }
    if (UIResourceFactory::isShared(value)) {
        return {_resources->getResource(value), PropertyValueType::PRIMITIVE};
    }
    return {_resources->getResourceDescriptor(value), PropertyValueType::DESCRIPTOR};
}

void UISerializer::store(BaseDescriptor* descriptor, const std::string& property, const StateNames& states,
                         const DescribedValue& described) {
    if (!states.empty()) {
        _context->getStates(descriptor, property)->add(states, described);
        return;
    }
    switch (described.type) {
    case PropertyValueType::PRIMITIVE:
        return descriptor->setValue(property, described.value);
    case PropertyValueType::DESCRIPTOR:
        return descriptor->setDescriptorValue(property, cast<BaseDescriptor>(described.value));
    case PropertyValueType::REFERENCE:
        return descriptor->setReference(property, described.value.asText());
    }
}

bool UISerializer::isPrimitive(std::string_view typeName) {
    return std::ranges::find(PRIMITIVE_TYPES, typeName) != std::end(PRIMITIVE_TYPES);
}

Value UISerializer::parsePrimitive(std::string_view typeName, const std::string& text) {
    if (typeName == "int" || typeName == "Int") {
        return parseSigned(text);
    }
    if (typeName == "uint" || typeName == "UInt") {
        return parseUnsigned(text);
    }
    if (typeName == "Number" || typeName == "Float") {
        return parseLeadingDouble(text).value_or(NOT_A_NUMBER);
    }
    if (typeName == "Boolean" || typeName == "Bool") {
        // Only the exact text "true" counts: "True" and "1" give false.
        return text == "true";
    }
    return text;
}

// Data-provided texts

bool UISerializer::isDataProvided(std::string_view value) {
    return value.starts_with('$') || text::contains(value, "%s");
}

std::string UISerializer::getLocalizedString(const std::string& value) const {
    constexpr std::string_view OPENING = "${";
    const std::size_t opening = value.find(OPENING);
    // When "${" is missing, `opening` is `npos` and this search fails too, so one check covers
    // both.
    const std::size_t closing = value.find('}', opening);
    if (closing == std::string::npos) {
        return value;
    }
    const std::size_t keyStart = opening + OPENING.size();
    // "Hi ${NAME}!" asks for "NAME", 4 characters from index 5, and the result is the provider's
    // text alone: "Hi " and "!" are dropped.
    return _uiDataProvider->getValue(value.substr(keyStart, closing - keyStart), {});
}

std::string UISerializer::localizationKey(const BaseDescriptor& descriptor, const std::string& property,
                                          const StateNames& states) const {
    // One slot for each set, in the order of the sets, makes the key independent of how the
    // attribute orders its states: with the sets "default, Open" and "Small, Big", both
    // "text.Big.Open" and "text.Open.Big" end in "_text_Open|Big|". A state that belongs to no set
    // is left out of the key.
    StatesBySet statesBySet;
    for (const StateNames& set : _context->parsedStates) {
        const auto named = std::ranges::find_first_of(states, set);
        statesBySet.push_back(named == states.end() ? std::nullopt : std::optional(*named));
    }
    return text::orNull(descriptor.modelID) + "_" + property + getStateSuffix(statesBySet);
}

// States and styles

StateNames UISerializer::getStateNames(std::string_view name) {
    StateNames parts = text::split(name, STATE_SEPARATOR);
    // The search stops before the last part, which is the property when no earlier part looks like
    // one; the rotation then changes nothing. "visible.Open.Big" becomes Open, Big, visible, while
    // "disabled.alpha" stays as it is, because "disabled" is an internal state.
    const auto property = std::find_if(parts.begin(), parts.end() - 1, isPropertyName);
    std::rotate(property, property + 1, parts.end());
    return parts;
}

std::vector<StateNames> UISerializer::parseStateSets(const UINode& statesNode) {
    // The first set gathers the loose states and exists even when there are none; each "set" node
    // adds another behind it.
    std::vector<StateNames> sets(1);
    for (const auto& child : statesNode.children) {
        if (child->name == STATE_NAME) {
            sets.front().push_back(child->text.value_or(""));
        } else if (child->name == STATE_SET_NAME) {
            StateNames& set = sets.emplace_back();
            for (const auto& state : child->children) {
                set.push_back(state->text.value_or(""));
            }
        }
    }

    StateNames& first = sets.front();
    const auto defaultState = std::find(first.begin(), first.end(), IView::DEFAULT_STATE_NAME);
    // Loose states "Open" and "Closed" become default, Open, Closed. The default is inserted only
    // when it is missing, and one declared further back is an error.
    if (defaultState == first.end()) {
        first.insert(first.begin(), IView::DEFAULT_STATE_NAME);
    } else if (defaultState != first.begin()) {
        throw UIError("Default state must be first.");
    }
    return sets;
}

std::string UISerializer::getStateSuffix(std::span<const std::optional<std::string>> states) {
    std::string names;
    for (const auto& state : states) {
        // A set without a named state leaves no gap: nothing and "Big" give "_Big|".
        if (state) {
            names += *state + "|";
        }
    }
    return names.empty() ? names : "_" + names;
}

} // namespace duzeva::ui
