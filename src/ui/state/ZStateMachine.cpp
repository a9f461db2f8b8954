/*
 * Packs the current state of several groups into one word and assigns target properties the values
 * stored for matching keys. Adding, removing or resizing a field goes through resizeField, which
 * rewrites the state and the stored keys together so that they keep the same layout. A state
 * change runs through changeState to updateValues, which first passes the word to the machines
 * that link this one and then lets each property pick its winning key. A property is written only
 * when that key differs from the one applied last.
 */
#include "ui/state/ZStateMachine.h"

#include <algorithm>
#include <bit>
#include <fmt/format.h>

namespace duzeva::ui {

namespace {

constexpr int MAX_BITS = 32;

/// Unlike the operator, this may shift by the whole width.
std::uint32_t shiftLeft(std::uint32_t bits, int count) {
    return static_cast<std::uint32_t>(std::uint64_t{bits} << count);
}

std::uint32_t lowBits(int count) {
    // For 3 this gives 7. For 32 the shift gives 0, and the unsigned subtraction wraps to all
    // ones.
    return shiftLeft(1, count) - 1;
}

/// Keys are ranked as signed numbers, so one that reaches the top bit never wins.
std::int32_t rank(std::uint32_t key) {
    return static_cast<std::int32_t>(key);
}

// Up to 32 states, the highest index sets the width: 3 or 4 states take 2 bits and 32 take 5.
// Above that the count itself does, so 33 take 6 and 64 take 7. A lone state still gets one bit.
int bitsForGroup(std::size_t stateCount) {
    constexpr std::size_t LARGEST_TIGHT_GROUP = 32;
    const std::size_t largestCode = stateCount <= LARGEST_TIGHT_GROUP ? stateCount - 1 : stateCount;
    return std::max(1, static_cast<int>(std::bit_width(largestCode)));
}

} // namespace

std::uint32_t ZStateMachine::Field::mask() const {
    return shiftLeft(lowBits(bitSize), bitsRight);
}

// An unknown name must stay distinct from a first state, whose value is 0. The third state of a
// group with 3 bits to its right gives 2 << 3 = 16.
std::optional<std::uint32_t> ZStateMachine::Field::valueOf(std::string_view state) const {
    const auto found = std::find(states.begin(), states.end(), state);
    if (found == states.end()) {
        return std::nullopt;
    }
    return shiftLeft(static_cast<std::uint32_t>(found - states.begin()), bitsRight);
}

// The layout of the bits

int ZStateMachine::totalBits() const {
    // The fields lie side by side with the first on top, so its upper end is the width of the
    // whole word.
    return _fields.empty() ? 0 : _fields.front().bitSize + _fields.front().bitsRight;
}

void ZStateMachine::addStates(const StateNames& states) {
    if (states.empty()) {
        throw Exception("States are empty.");
    }
    appendField({bitsForGroup(states.size()), 0, states, nullptr}, 0);
}

void ZStateMachine::appendBits(int bits, std::uint32_t appendState) {
    appendField({bits, 0, {}, nullptr}, appendState);
}

void ZStateMachine::appendField(Field field, std::uint32_t content) {
    // The field joins with no width and is then grown, so that resizeField checks the limit and
    // makes room. Adding a one-bit group turns a state of 1 into 2, and a stored key of 1 into 2
    // as well.
    const int bitSize = std::exchange(field.bitSize, 0);
    _fields.push_back(std::move(field));
    resizeField(_fields.size() - 1, bitSize);
    // The new field is empty at this point. The content has to fit its width, since nothing masks
    // it here and extra bits would reach the fields above.
    _currentState |= content;
    announceLayout();
}

void ZStateMachine::removeBits(std::size_t index) {
    const bool keysMoved = resizeField(index, 0);
    _fields.erase(_fields.begin() + static_cast<std::ptrdiff_t>(index));
    announceLayout();
    // Without the field's bits, keys may match that did not before, so the winners are chosen
    // again.
    if (keysMoved) {
        updateValues();
    }
}

/// Empties the field in the state and in every key, and moves the fields above it. Tells whether a key changed.
bool ZStateMachine::resizeField(std::size_t index, int bitSize) {
    Field& field = _fields.at(index);
    const int growth = bitSize - field.bitSize;
    // The test comes before any change to the word or the keys, so a throw here leaves them as
    // they were.
    if (totalBits() + growth > MAX_BITS) {
        throw Exception("Too many states");
    }
    // Drops the field's own bits, keeps those below and shifts those above to the new edge. With
    // offset 1 and a size going from 1 to 2, binary 111 becomes 1001.
    const auto moved = [offset = field.bitsRight, oldSize = field.bitSize, bitSize](std::uint32_t bits) {
        const auto above = static_cast<std::uint32_t>(std::uint64_t{bits} >> (offset + oldSize));
        return shiftLeft(above, offset + bitSize) | (bits & lowBits(offset));
    };

    field.bitSize = bitSize;
    // Earlier fields lie higher, so they are the ones that shift.
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
        _fields[earlier].bitsRight += growth;
    }
    _currentState = moved(_currentState);

    bool keysMoved = false;
    for (TargetProperty& entry : _properties) {
        // The applied key moves along, or updateProperty would take the new numbering for a change
        // of state.
        entry.appliedKey = moved(entry.appliedKey);
        for (const auto& [key, stored] : std::exchange(entry.stateValues, {})) {
            keysMoved = keysMoved || moved(key) != key;
            // When two keys become one, the smaller old key keeps its value, as the map is walked
            // in ascending order. If the lowest bit is removed, 2 and 3 both become 1 and the
            // value of 2 stays. A key that becomes 0 can no longer win.
            entry.stateValues.try_emplace(moved(key), StateValue{moved(stored.mask), stored.value});
        }
    }
    return keysMoved;
}

// Linked machines

void ZStateMachine::addMachine(ZStateMachine* machine) {
    if (slotOf(machine)) {
        return;
    }
    appendField({machine->totalBits(), 0, {}, machine}, machine->_currentState);
    machine->_observers.emplace_back(this);
}

void ZStateMachine::removeMachine(ZStateMachine* machine) {
    if (const auto slot = slotOf(machine)) {
        std::erase(machine->_observers, this);
        removeBits(*slot);
    }
}

std::optional<std::size_t> ZStateMachine::slotOf(const ZStateMachine* machine) const {
    for (std::size_t index = 0; index < _fields.size(); ++index) {
        // Null is ruled out first, because plain groups and slots whose machine is gone hold a
        // null link too.
        if (machine && _fields[index].linkedMachine == machine) {
            return index;
        }
    }
    return std::nullopt;
}

std::vector<Ref<ZStateMachine>> ZStateMachine::observers() const {
    // The list holds strong references and is separate from _observers, so callers can walk it
    // while observers unlink themselves.
    std::vector<Ref<ZStateMachine>> alive;
    for (const auto& observer : _observers) {
        if (observer) {
            alive.push_back(observer.lock());
        }
    }
    return alive;
}

void ZStateMachine::announceLayout() {
    for (const auto& observer : observers()) {
        observer->updateLinkedConfig(this);
    }
}

void ZStateMachine::updateLinkedConfig(ZStateMachine* machine) {
    if (const auto slot = slotOf(machine); slot && _fields[*slot].bitSize != machine->totalBits()) {
        resizeField(*slot, machine->totalBits());
    }
}

void ZStateMachine::updateLinkedState(ZStateMachine* machine) {
    if (const auto slot = slotOf(machine)) {
        const Field& field = _fields[*slot];
        // Replaces the slot's bits as a whole. With a two-bit slot at the bottom, state 5 and a
        // linked state of 2 give (5 & ~3) | 2 = 6. A change then travels on to this machine's own
        // observers.
        changeState((_currentState & ~field.mask()) | shiftLeft(machine->_currentState, field.bitsRight));
    }
}

// States

std::uint32_t ZStateMachine::getStateValue(std::string_view state) const {
    for (const Field& group : _fields) {
        if (const auto value = group.valueOf(state)) {
            return *value;
        }
    }
    // Own groups take precedence over linked ones, and the search goes one link deep. A value of 2
    // from a machine whose slot has 3 bits to its right becomes 16.
    for (const Field& slot : _fields) {
        if (!slot.linkedMachine) {
            continue;
        }
        for (const Field& group : slot.linkedMachine->_fields) {
            if (const auto value = group.valueOf(state)) {
                return shiftLeft(*value, slot.bitsRight);
            }
        }
    }
    return 0;
}

void ZStateMachine::setState(const std::string& newState) {
    for (const Field& group : _fields) {
        if (const auto value = group.valueOf(newState)) {
            // Only the field of this group is replaced. A linked machine's states are not looked
            // for in this loop, so with ERROR_CHECK on, their names throw like unknown ones.
            changeState(*value | (_currentState & ~group.mask()));
            return;
        }
    }
    if (ERROR_CHECK) {
        throw Exception("New state unknown.");
    }
    changeState(getStateValue(newState) | _currentState);
}

void ZStateMachine::changeState(std::uint32_t state) {
    if (state != _currentState) {
        _currentState = state;
        updateValues();
    }
}

// Values

void ZStateMachine::setTargetProperty(const std::string& propertyName, const Property* property) {
    _currentPropertyName = propertyName;
    _currentProperty = property;
}

ZStateMachine::TargetProperty& ZStateMachine::selectedProperty() {
    if (!_currentTarget) {
        throw Exception("Target must be set.");
    }
    if (!_currentPropertyName) {
        throw Exception("Property name must be set.");
    }
    // A property's values are stored one after the other, so the last entry is the likeliest.
    const auto found = std::find_if(_properties.rbegin(), _properties.rend(), [this](const TargetProperty& entry) {
        return sameObject(entry.target, _currentTarget) && entry.name == *_currentPropertyName;
    });
    // An existing entry keeps the Property pointer that it was created with. The returned
    // reference holds only until another entry is added, which may move the vector's contents.
    if (found != _properties.rend()) {
        return *found;
    }
    TargetProperty& added = _properties.emplace_back();
    added.target = _currentTarget;
    added.name = *_currentPropertyName;
    added.property = _currentProperty;
    return added;
}

void ZStateMachine::setDefaultValue(const Value& value) {
    selectedProperty().defaultValue = value;
}

void ZStateMachine::setValue(const Value& value, const StateNames& states) {
    if (!ERROR_CHECK && (!_currentTarget || !_currentPropertyName)) {
        return;
    }
    std::uint32_t key = 0;
    for (const std::string& state : states) {
        key |= getStateValue(state);
    }
    // With one-bit groups worth 4, 2 and 1, the states worth 4 and 1 give key 5 and mask 5. That
    // matches the current states 5 and 7, as the group worth 2 is no condition.
    const std::uint32_t mask = maskOf(key);
    selectedProperty().stateValues[key] = {mask, value};
    if ((_currentState & mask) == key) {
        updateValues();
    }
}

std::uint32_t ZStateMachine::maskOf(std::uint32_t key) const {
    std::uint32_t mask = 0;
    for (const Field& field : _fields) {
        if (rank(key & field.mask()) > 0) {
            // The whole field is compared, not just the bits set in the key. Otherwise index 1 of
            // a two-bit group would also match index 3.
            mask |= field.mask();
        }
    }
    return mask;
}

std::uint32_t ZStateMachine::winningKey(const TargetProperty& entry) const {
    std::uint32_t best = DEFAULT_STATE;
    for (const auto& [key, stored] : entry.stateValues) {
        // In state 5 the keys 1, 4 and 5 with masks equal to themselves all match, and 5 wins. In
        // state 6 only 4 matches. Key 0 never outranks the initial best, so it cannot win.
        if ((_currentState & stored.mask) == key && rank(key) > rank(best)) {
            best = key;
        }
    }
    return best;
}

void ZStateMachine::updateValues() {
    for (const auto& observer : observers()) {
        observer->updateLinkedState(this);
    }
    // By index, because a setter may switch the machine again or dispose it.
    for (std::size_t index = 0; index < _properties.size(); ++index) {
        updateProperty(_properties[index]);
    }
}

void ZStateMachine::reassignStateValues(Object* target) {
    for (std::size_t index = 0; index < _properties.size(); ++index) {
        TargetProperty& entry = _properties[index];
        // Forgetting the applied key makes updateProperty see a difference and write again.
        // Entries at the default are skipped, which leaves plain values in place.
        if (sameObject(entry.target, target) && entry.appliedKey != DEFAULT_STATE) {
            entry.appliedKey = DEFAULT_STATE;
            updateProperty(entry);
        }
    }
}

void ZStateMachine::updateProperty(TargetProperty& entry) {
    const std::uint32_t best = winningKey(entry);
    if (best == entry.appliedKey) {
        return;
    }
    // The key is recorded before the setter runs, so a setter that switches the machine again is
    // compared with the new key. It is recorded even if the target is gone or refuses values.
    entry.appliedKey = best;
    const Ref target = entry.target.lock();
    if (!target || !isWritable(target)) {
        return;
    }
    // With ERROR_CHECK off, a property without a default keeps the value of the combination that
    // has just ended.
    if (best == DEFAULT_STATE && !entry.defaultValue) {
        if (ERROR_CHECK) {
            throw Exception(
                fmt::format("Default property missing for {} on target {}", entry.name, target->toString()));
        }
        return;
    }

    // The setter gets copies, since the entry may be gone before it returns.
    const Value value = best == DEFAULT_STATE ? *entry.defaultValue : entry.stateValues.at(best).value;
    if (entry.property) {
        entry.property->set(target, value);
    } else {
        writeProperty(target, std::string(entry.name), value);
    }
}

void ZStateMachine::dispose(bool removeFromObservers) {
    if (removeFromObservers) {
        // This has to come before _observers is cleared. The walk uses a separate list because
        // removeMachine erases from that one.
        const auto linking = observers();
        for (auto observer = linking.rbegin(); observer != linking.rend(); ++observer) {
            (*observer)->removeMachine(this);
        }
    }
    _observers.clear();
    // An update loop that is still running stops here, since it tests the size before each step.
    _properties.clear();
    for (Field& field : _fields) {
        // The fields themselves stay, so the state can still be read. A linked machine that
        // reports later finds no slot, and its call does nothing.
        field.linkedMachine = nullptr;
    }
}

} // namespace duzeva::ui
