/*
 * Holds the recipe of an object and builds it on demand. Parsing fills the lists of values,
 * states, ids and children; instantiate then creates the object, binds its states, writes its
 * plain and nested values, registers its ids and references, and builds its children last.
 * References to components are only noted in the context, because their targets may be built
 * later. Arrays and proxied values replace some of these steps and can also be built without a
 * context.
 */
#include "ui/describe/BaseDescriptor.h"

#include "runtime/List.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/describe/InstantiateContext.h"
#include "ui/state/UIStateMachine.h"
#include "ui/util/UIError.h"
#include "ui/view/UIFactory.h"

namespace duzeva::ui {

// _class is looked up through the two members before it, so their order in the class matters;
// className has been moved from by then.
BaseDescriptor::BaseDescriptor(std::string className, DescriptorFactory* descriptorFactory)
    : _name(std::move(className)),
      _descriptorFactory(descriptorFactory),
      _class(_descriptorFactory->findClass(_name)) {}

BaseDescriptor::~BaseDescriptor() = default;

Ref<BaseDescriptor> BaseDescriptor::forClass(const std::string& className, DescriptorFactory* descriptorFactory) {
    if (className == ArrayDescriptor::CLASS_NAME) {
        return make<ArrayDescriptor>(descriptorFactory);
    }
    if (className == ValueProxyDescriptor::CLASS_NAME) {
        return make<ValueProxyDescriptor>(descriptorFactory);
    }
    return make<BaseDescriptor>(className, descriptorFactory);
}

void BaseDescriptor::setValue(const std::string& key, const Value& value) {
    addValue(key, {value, PropertyValueType::PRIMITIVE});
}

void BaseDescriptor::setDescriptorValue(const std::string& key, BaseDescriptor* descriptor) {
    addValue(key, {descriptor, PropertyValueType::DESCRIPTOR});
}

void BaseDescriptor::setReference(const std::string& key, const std::string& id) {
    addValue(key, {id, PropertyValueType::REFERENCE});
}

// The setter is resolved here, once. A null one is kept too, and leaves the write to writeProperty
// by key.
void BaseDescriptor::addValue(const std::string& key, DescribedValue described) {
    _values.push_back({key, std::move(described), findSetter(key)});
}

// Shrinking may move the entries, so a pointer from findValue must not be kept across this call,
// nor across another added value.
void BaseDescriptor::fitToParsed() {
    _values.shrink_to_fit();
    _children.shrink_to_fit();
    modelIDs.shrink_to_fit();
    allStates.shrink_to_fit();
}

const DescribedValue* BaseDescriptor::findValue(std::string_view key) const {
    const auto found = std::ranges::find(_values, key, &Entry::key);
    return found == _values.end() ? nullptr : &found->described;
}

const Property* BaseDescriptor::findSetter(std::string_view key) const {
    const Property* property = _class ? _class->findProperty(key) : nullptr;
    // A property without a setter counts as not found.
    return property && property->set ? property : nullptr;
}

// A descriptor is instantiated anew on each call. A reference is looked up at once, so it finds
// just what is registered by now; that serves state values, while ordinary references wait for
// mapReferences.
Value BaseDescriptor::getInstance(const DescribedValue& described, InstantiateContext* context) {
    if (described.type == PropertyValueType::PRIMITIVE) {
        return described.value;
    }
    if (described.type == PropertyValueType::DESCRIPTOR) {
        const Ref descriptor = cast<BaseDescriptor>(described.value);
        return context ? descriptor->instantiate(context) : descriptor->instantiateWithoutContext();
    }
    if (!context) {
        throw UIError("A reference needs a view: #" + described.value.asText());
    }
    return context->idComponentMap->get(described.value.asText());
}

// Needs a context, unlike instantiateWithoutContext. The steps build on one another, so their
// order must stay.
Value BaseDescriptor::instantiate(InstantiateContext* context) const {
    const Ref object = createObject(context);
    if (const Ref control = modelID ? as<IBaseControl>(object) : nullptr) {
        control->setId(*modelID);
    }
    const Ref ownMachine = bindStates(object, *context);
    setValuesAndDescriptors(object, context);
    // A plain value written after the values of the current states, as one that follows `enabled="false"` or comes
    // from a style, must not hide them: the control would look enabled while it is disabled.
    for (UIStateMachine* machine : {ownMachine.get(), context->stateMachine.get()}) {
        if (machine) {
            machine->reassignStateValues(object);
        }
    }
    // Registered before the children are built, so that a state value in a child can already refer
    // to this object by id.
    registerObject(object, *context);
    for (const auto& child : _children) {
        const Value control = child->instantiate(context);
        cast<ICanHaveChildren>(object)->addChild(&*cast<IBaseControl>(control));
    }
    return object;
}

Value BaseDescriptor::instantiateWithoutContext() const {
    const Ref object = createObject(nullptr);
    setValuesAndDescriptors(object, nullptr);
    return object;
}

// The base version needs the context for its factory and framework. ArrayDescriptor overrides it
// and does without, which is why an array can be proxied.
Ref<Object> BaseDescriptor::createObject(InstantiateContext* context) const {
    if (!context) {
        throw UIError("Only a plain value or an array can be proxied, not " + _name);
    }
    return _descriptorFactory->instantiate(_name, context->factory, context->framework);
}

Ref<UIStateMachine> BaseDescriptor::bindStates(Object* object, InstantiateContext& context) const {
    Ref<UIStateMachine> ownMachine;
    for (const auto& states : allStates) {
        // The first property with internal states creates the control's own machine, and later
        // ones share it. Properties without such states go to the view's machine, so one object
        // may be driven by both.
        if (states->hasInternalStates() && !ownMachine) {
            ownMachine = UIStateMachine::forControl(context.stateMachine);
            cast<IHaveInternalState>(object)->setInternalState(ownMachine);
        }
        const Ref machine = states->hasInternalStates() ? ownMachine : context.stateMachine;

        // A value may have states of its own, and building it then selects another target on the view's machine.
        const auto resolveAndSelect = [&](const DescribedValue& described) {
            Value value = getInstance(described, &context);
            machine->setTarget(object);
            machine->setTargetProperty(states->propertyName(), states->property());
            return value;
        };
        machine->setDefaultValue(resolveAndSelect(states->defaultValue()));
        for (const StatesMap::Entry& entry : states->entries()) {
            machine->setValue(resolveAndSelect(entry.value), entry.states);
        }
    }
    return ownMachine;
}

// Writes in the order of setting, so with two values for a key both setters run and the second one
// stays. References are skipped here and picked up by registerObject.
void BaseDescriptor::setValuesAndDescriptors(Object* object, InstantiateContext* context) const {
    for (const auto& [key, described, setter] : _values) {
        if (described.type == PropertyValueType::REFERENCE) {
            continue;
        }
        const Value value = getInstance(described, context);
        if (setter) {
            setter->set(object, value);
        } else {
            writeProperty(object, key, value);
        }
    }
}

void BaseDescriptor::registerObject(Object* object, InstantiateContext& context) const {
    for (const auto& [key, described, setter] : _values) {
        if (described.type == PropertyValueType::REFERENCE) {
            // The key goes along with the setter, as it is needed when the setter is null.
            context.registerReference(object, key, described.value.asText(), setter);
        }
    }
    if (modelID) {
        context.idComponentMap->set(*modelID, object);
    }
    // Further ids lead to the same object as the first.
    for (const std::string& id : modelIDs) {
        context.idComponentMap->set(id, object);
    }
}

// The key is dropped and the order of the calls becomes the order of the elements.
void ArrayDescriptor::setValue(const std::string&, const Value& value) {
    _arrayValues.push_back({value, PropertyValueType::PRIMITIVE});
}

void ArrayDescriptor::setDescriptorValue(const std::string&, BaseDescriptor* descriptor) {
    _arrayValues.push_back({descriptor, PropertyValueType::DESCRIPTOR});
}

Ref<Object> ArrayDescriptor::createObject(InstantiateContext*) const {
    return Value::list().object();
}

void ArrayDescriptor::setValuesAndDescriptors(Object* object, InstantiateContext* context) const {
    // Wraps the list that createObject made, so the pushes fill that very object.
    const Value array(object);
    for (const DescribedValue& element : _arrayValues) {
        array.push(getInstance(element, context));
    }
}

// The null context is passed on to the proxied value, so a reference or a descriptor of an
// ordinary class throws UIError there. With several values set, the first one is used.
Value ValueProxyDescriptor::instantiateWithoutContext() const {
    const DescribedValue* proxied = findValue(VALUE_KEY);
    if (!proxied) {
        throw UIError("A ValueProxy needs a value.");
    }
    return getInstance(*proxied, nullptr);
}

} // namespace duzeva::ui
