#pragma once

#include "runtime/Object.h"

#include <cstdint>
#include <map>

namespace duzeva::ui {

using StateNames = std::vector<std::string>;

/// Keeps the current state of several independent groups in one 32-bit word, and gives the properties of its targets
/// the values that were stored for the best-matching combination of states.
///
/// Each group is a bit field that holds the index of its current state, and earlier groups lie in higher bits. The
/// largest matching key wins, so an earlier group beats the later ones and a combination beats its parts. A group's
/// first state is all zero bits and therefore no condition at all. Targets and linked machines are not kept alive.
class ZStateMachine : public virtual Object {
public:
    /// Switches on the errors for an unknown state, a missing default value, and `setValue` without a target.
    static inline bool ERROR_CHECK = true;

    /// Adds a group, which starts in its first state.
    void addStates(const StateNames& states);
    /// Adds a bit field below all others. Throws when the machine would be wider than 32 bits.
    void appendBits(int bits, std::uint32_t appendState);
    /// Removes a bit field; the values stored for its states fall onto the keys of the remaining states.
    void removeBits(std::size_t index);

    /// Makes the whole state of `machine` one more bit field of this one. A value for one of its states then applies
    /// only while its other groups are in their first states.
    void addMachine(ZStateMachine* machine);
    void removeMachine(ZStateMachine* machine);

    /// Selects what the following `setDefaultValue` and `setValue` calls are about.
    void setTarget(Object* target) { _currentTarget = target; }
    /// `property` spares the lookup by name, for a caller that has it at hand.
    void setTargetProperty(const std::string& propertyName, const Property* property = nullptr);
    /// The value that returns when no combination matches any more. Storing it assigns nothing.
    void setDefaultValue(const Value& value);
    /// Assigns the value at once if the combination is current. Unknown names are no condition.
    virtual void setValue(const Value& value, const StateNames& states);

    /// The state's bits in the packed state; 0 for an unknown name.
    std::uint32_t getStateValue(std::string_view state) const;
    std::uint32_t currentState() const { return _currentState; }
    int totalBits() const;

    /// Switches the first of the machine's own groups that holds the state.
    void setState(const std::string& newState);
    /// Assigns each property whose winning combination has changed, after the machines that link this one did.
    void updateValues();
    /// Assigns again the values that the current state gives the target's properties, over plain values that were
    /// written to them since. The default value is left to those.
    void reassignStateValues(Object* target);

    /// With `removeFromObservers`, the machines that link this one lose their field for it.
    virtual void dispose(bool removeFromObservers);

protected:
    /// Whether the target still takes values.
    virtual bool isWritable(Object* target) const { return true; }

private:
    /// The key of the default value.
    static constexpr std::uint32_t DEFAULT_STATE = 0;

    /// A group, or the slot of a linked machine.
    struct Field {
        int bitSize = 0;
        int bitsRight = 0;
        StateNames states;
        Weak<ZStateMachine> linkedMachine;

        std::uint32_t mask() const;
        std::optional<std::uint32_t> valueOf(std::string_view state) const;
    };

    struct StateValue {
        std::uint32_t mask = 0;
        Value value;
    };

    /// All that is stored for one property of one target.
    struct TargetProperty {
        Weak<Object> target;
        std::string name;
        const Property* property = nullptr;
        std::optional<Value> defaultValue;
        std::map<std::uint32_t, StateValue> stateValues;
        std::uint32_t appliedKey = DEFAULT_STATE;
    };

    void appendField(Field field, std::uint32_t content);
    bool resizeField(std::size_t index, int bitSize);
    std::optional<std::size_t> slotOf(const ZStateMachine* machine) const;
    std::vector<Ref<ZStateMachine>> observers() const;
    void announceLayout();
    void updateLinkedState(ZStateMachine* machine);
    void updateLinkedConfig(ZStateMachine* machine);
    void changeState(std::uint32_t state);

    TargetProperty& selectedProperty();
    std::uint32_t maskOf(std::uint32_t key) const;
    std::uint32_t winningKey(const TargetProperty& entry) const;
    void updateProperty(TargetProperty& entry);

    std::vector<Field> _fields;
    std::uint32_t _currentState = 0;
    std::vector<TargetProperty> _properties;
    std::vector<Weak<ZStateMachine>> _observers;

    Weak<Object> _currentTarget;
    std::optional<std::string> _currentPropertyName;
    const Property* _currentProperty = nullptr;
};

} // namespace duzeva::ui
