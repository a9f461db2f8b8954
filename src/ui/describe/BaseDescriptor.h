#pragma once

#include "ui/describe/StatesMap.h"

namespace duzeva::ui {

class DescriptorFactory;
class InstantiateContext;
class UIStateMachine;

/// The recipe for one object of a view: its class, values, ids and children. It is built once, when its model is
/// parsed, and instantiating only reads it.
class BaseDescriptor : public virtual Object {
public:
    BaseDescriptor(std::string className, DescriptorFactory* descriptorFactory);
    ~BaseDescriptor() override;

    /// A descriptor of the kind that suits the class name, over that class table.
    static Ref<BaseDescriptor> forClass(const std::string& className, DescriptorFactory* descriptorFactory);

    /// A plain value as it is, a descriptor's new object, or the component that has the id by now.
    static Value getInstance(const DescribedValue& described, InstantiateContext* context);

    const std::string& name() const { return _name; }

    /// Values are assigned in the order in which they were set, so the last one of a key stays.
    virtual void setValue(const std::string& key, const Value& value);
    virtual void setDescriptorValue(const std::string& key, BaseDescriptor* descriptor);
    /// `id` is without its "#".
    void setReference(const std::string& key, const std::string& id);
    /// The first value of that key, or null.
    const DescribedValue* findValue(std::string_view key) const;
    /// The setter of that name of the described class, or null.
    const Property* findSetter(std::string_view key) const;

    void addChild(BaseDescriptor* child) { _children.emplace_back(child); }
    const std::vector<Ref<BaseDescriptor>>& getChildren() const { return _children; }
    /// Gives back the room that its lists grew beyond what its model set: a descriptor lives as long as its package,
    /// and a package's views hold thousands of them.
    void fitToParsed();

    /// Builds the object and its children. Its references wait in the context for `mapReferences`.
    virtual Value instantiate(InstantiateContext* context) const;
    /// Builds an array or a proxied value, without states, ids or children. Throws `UIError` for any other class.
    virtual Value instantiateWithoutContext() const;

    /// The first of the node's component ids, and the further ones.
    std::optional<std::string> modelID;
    std::vector<std::string> modelIDs;
    /// One for each property that depends on states.
    std::vector<Ref<StatesMap>> allStates;

protected:
    /// In both, the context may be null.
    virtual Ref<Object> createObject(InstantiateContext* context) const;
    virtual void setValuesAndDescriptors(Object* object, InstantiateContext* context) const;

private:
    struct Entry {
        std::string key;
        DescribedValue described;
        /// Looked up once, since rows and tooltips are instantiated often.
        const Property* setter;
    };

    void addValue(const std::string& key, DescribedValue described);
    /// Returns the control's own machine, if its values have internal states.
    Ref<UIStateMachine> bindStates(Object* object, InstantiateContext& context) const;
    void registerObject(Object* object, InstantiateContext& context) const;

    std::string _name;
    Ref<DescriptorFactory> _descriptorFactory;
    const Class* _class;
    std::vector<Entry> _values;
    std::vector<Ref<BaseDescriptor>> _children;
};

/// Describes a list. Its values are the elements, whatever their keys.
class ArrayDescriptor final : public BaseDescriptor {
public:
    static constexpr const char* CLASS_NAME = "Array";

    explicit ArrayDescriptor(DescriptorFactory* descriptorFactory) : BaseDescriptor(CLASS_NAME, descriptorFactory) {}

    void setValue(const std::string& key, const Value& value) override;
    void setDescriptorValue(const std::string& key, BaseDescriptor* descriptor) override;

private:
    Ref<Object> createObject(InstantiateContext* context) const override;
    void setValuesAndDescriptors(Object* object, InstantiateContext* context) const override;

    std::vector<DescribedValue> _arrayValues;
};

/// Stands for its "value": a plain value or an array.
class ValueProxyDescriptor final : public BaseDescriptor {
public:
    static constexpr const char* CLASS_NAME = "ValueProxy";
    static constexpr const char* VALUE_KEY = "value";

    explicit ValueProxyDescriptor(DescriptorFactory* descriptorFactory)
        : BaseDescriptor(CLASS_NAME, descriptorFactory) {}

    Value instantiate(InstantiateContext*) const override { return instantiateWithoutContext(); }
    Value instantiateWithoutContext() const override;
};

} // namespace duzeva::ui
