/*
 * Compares values taken from definitions with the values that filter conditions ask for. `checkIn`
 * and `checkNotIn` look for one value in a list through `checkParamEqual`, while `checkAll` and
 * `checkAny` look for list elements through the stricter `occursIn`. An argument of the wrong kind
 * gives a result and no exception.
 */
#include "game/definitions/filter/FilterHelper.h"

namespace duzeva::game {
namespace {

/// Membership compares within one kind of number: 1 and 1.0 are different elements.
bool sameElement(const Value& a, const Value& b) {
    return a.kind() == b.kind() && a == b;
}

bool occursIn(const Value& element, const Value& list) {
    if (!list.isList()) {
        return false;
    }
    for (const Value& item : list.items()) {
        if (sameElement(element, item)) {
            return true;
        }
    }
    return false;
}

// The static empty vector gives the returned reference something lasting to refer to when the
// value is not a list.
const std::vector<Value>& itemsOf(const Value& list) {
    static const std::vector<Value> none;
    return list.isList() ? list.items() : none;
}

} // namespace

bool FilterHelper::checkParamEqual(const Value& value, const Value& variable) {
    if (value.isNull()) {
        return false;
    }
    if (value.isList() && variable.isList()) {
        return compareArrays(value, variable);
    }
    // Numbers go to the value's own equality even when their kinds differ, unlike the elements of
    // lists in `sameElement`.
    if (value.isNumber() && variable.isNumber()) {
        return value == variable;
    }
    return value.kind() == variable.kind() && value == variable;
}

bool FilterHelper::compareArrays(const Value& list1, const Value& list2) {
    if (list1.size() != list2.size()) {
        return false;
    }
    // Order does not matter: [1, 2] equals [2, 1].
    for (const Value& element : list1.items()) {
        if (!occursIn(element, list2)) {
            return false;
        }
    }
    return true;
}

bool FilterHelper::checkIn(const Value& value, const Value& list) {
    for (const Value& element : itemsOf(list)) {
        if (checkParamEqual(value, element)) {
            return true;
        }
    }
    return false;
}

bool FilterHelper::checkNotIn(const Value& value, const Value& list) {
    if (list.isNull()) {
        return !value.isNull();
    }
    // A null value is never found by `checkIn`, so it passes here.
    return !checkIn(value, list);
}

bool FilterHelper::checkAll(const Value& valueList, const Value& list) {
    if (!valueList.isList()) {
        return false;
    }
    // An empty `list`, or one that is no list, demands nothing and passes.
    for (const Value& element : itemsOf(list)) {
        if (!occursIn(element, valueList)) {
            return false;
        }
    }
    return true;
}

bool FilterHelper::checkAny(const Value& valueList, const Value& list) {
    if (!valueList.isList()) {
        return false;
    }
    for (const Value& element : itemsOf(list)) {
        if (occursIn(element, valueList)) {
            return true;
        }
    }
    return false;
}

} // namespace duzeva::game
