/*
 * Converts a prototype value between its stored form and what a member takes. The setters store a
 * plain value, a reference text, a nested prototype or a parameter name; `bind` has `resolve` turn
 * that into the final value, then writes it and records it by state. The described type name and
 * the reference flag choose the conversion, and the order of the tests decides where several could
 * apply.
 */
#include "zentile2d/proto/GPrototypeProperty.h"

#include "runtime/Number.h"
#include "runtime/Text.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/project/GParameters.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/proto/GPrototypeStates.h"

#include <algorithm>

namespace duzeva::zentile {

namespace {

bool isPlainType(std::string_view type) {
    return type == "Bool" || type == "Int" || type == "Float" || type == "String";
}

/// "[a,b]" gives the texts a and b.
Value parseList(const std::string& text) {
    const std::string inner = text.size() < 2 ? "" : text.substr(1, text.size() - 2);
    return toValue(text::split(inner, ","));
}

Value findReferencedObject(const std::string& type, const std::string& reference) {
    const Class* referenced = GPrototypeFactory::getPrototypeClass(text::replaceAll(type, ".", "_"));
    // The nearest class level with a `fromReference` decides, even if it finds nothing, so a
    // derived class can use the finder of its base. An unregistered type gives null.
    for (const Class* level = referenced; level; level = level->base()) {
        const auto* info = level->extension<GPrototypeInfo>();
        if (info && info->fromReference) {
            return info->fromReference(reference);
        }
    }
    return {};
}

} // namespace

GPrototypeProperty::GPrototypeProperty(std::string name, std::string type, int extras)
    : name(std::move(name)), type(std::move(type)), extras(extras) {}

void GPrototypeProperty::setDynamicValue(const Value& memberValue) {
    if (memberValue.isNull()) {
        value = {};
    } else if (isReference()) {
        value = cast<IGPrototypable>(memberValue)->toReference();
    } else if (isPlainType(type) || isList()) {
        value = memberValue;
    } else if (memberValue.object()) {
        const auto nested = as<IGPrototypable>(memberValue);
        if (!nested) {
            GDebug::error({"Invalid prototype property", name, type});
        }
        value = nested->getPrototype();
    } else if (memberValue.isText() && type != "Dynamic") {
        if (!isConstantOfType(memberValue.asText())) {
            GDebug::error({"Invalid prototype property", name, type});
        }
        value = memberValue;
        isEnum = true;
    }
}

void GPrototypeProperty::setStringValue(const std::string& text) {
    // "$speed" is stored as "speed" with the flag set. Its value is fetched and converted at each
    // binding, so a later change of the parameter shows in objects bound afterwards.
    isParameter = text.starts_with('$');
    value = isParameter ? Value(text.substr(1)) : getRealValue(text);
}

Value GPrototypeProperty::getRealValue(const std::string& text) {
    const bool saysNull = text == "null";
    if (isReference()) {
        return saysNull ? Value() : Value(text);
    }
    if (type == "Bool") {
        return text != "false" && text != "0";
    }
    if (type == "Float") {
        // Text without a leading number becomes NaN instead of an error.
        return parseLeadingDouble(text).value_or(NOT_A_NUMBER);
    }
    if (type == "Int") {
        return parseLeadingInt(text);
    }
    // These types return before the test for null, so "null" stays an ordinary text for them.
    if (type == "String" || type == "Dynamic") {
        return text;
    }
    if (saysNull) {
        return {};
    }
    if (isList()) {
        return parseList(text);
    }
    if (!isConstantOfType(text)) {
        GDebug::error("Error during prototype binding invalid value for type: " + type);
    }
    isEnum = true;
    return text;
}

// The match is exact, case included. An unregistered type has no constants, so nothing matches.
bool GPrototypeProperty::isConstantOfType(const std::string& constant) const {
    const auto constants = GPrototypeFactory::getEnumNames(type);
    return std::ranges::find(constants, constant) != constants.end();
}

Value GPrototypeProperty::resolve() {
    Value resolved = value;
    if (isParameter) {
        const Ref<GParameters> parameters = Zentile2D::getInstance()->getParameters();
        if (!parameters->hasParameter(value.asText())) {
            GDebug::error({"Invalid parameter in prototype", value.asText()});
        }
        // The parameter's text goes through the same conversion as a literal, so it may also be a
        // reference, a list or a constant's name.
        resolved = getRealValue(parameters->getParameter(value.asText()).toText());
    }
    if (isReference() && resolved.isText()) {
        return findReferencedObject(type, resolved.asText());
    }
    // Each binding creates a new object, so two objects bound to one prototype don't share the
    // nested one.
    if (const auto nested = as<GPrototype>(resolved)) {
        return GPrototypeFactory::createInstance(nested);
    }
    return resolved;
}

void GPrototypeProperty::bind(IGPrototypable* instance) {
    const Value resolved = resolve();
    // "x.over-down.fade" gives the member "x", the states "over-down" and the transition "fade". A
    // plain "x" gives the state "default" and no transition.
    const std::vector<std::string> parts = text::split(name, ".");
    const std::string& member = parts[0];
    const std::string states = parts.size() > 1 ? parts[1] : GPrototypeStates::DEFAULT_STATE;
    const std::string transition = parts.size() > 2 ? parts[2] : "";

    const std::vector<std::string> stateNames = text::split(states, "-");
    if (std::ranges::find(stateNames, GPrototypeStates::DEFAULT_STATE) != stateNames.end()) {
        try {
            writeProperty(instance, member, resolved);
        } catch (const Exception&) {
            // A member that refuses its value keeps the one that it has; the rest of the prototype still applies.
        }
    }
    // This happens even if the write above was skipped or refused. It needs the states that
    // `GPrototypeFactory::z2d_bindPrototype` creates beforehand.
    instance->z2d_prototypeStates->setProperty(member, resolved, extras, states, transition);
}

} // namespace duzeva::zentile
