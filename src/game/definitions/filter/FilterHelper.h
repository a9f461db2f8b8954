#pragma once

#include "runtime/Value.h"

namespace duzeva::game {

/// The comparisons behind filter conditions. A null value is a definition that gives no data under a name.
struct FilterHelper {
    /// Lists are equal as sets of the same length; anything else by the value's own equality. Null equals nothing.
    static bool checkParamEqual(const Value& value, const Value& variable);
    /// Same length, and every element of the first is in the second.
    static bool compareArrays(const Value& list1, const Value& list2);

    static bool checkIn(const Value& value, const Value& list);
    /// A null list passes every value that is not null.
    static bool checkNotIn(const Value& value, const Value& list);
    /// Every element of `list` is in `valueList`.
    static bool checkAll(const Value& valueList, const Value& list);
    /// Some element of `list` is in `valueList`; never for an empty `list`.
    static bool checkAny(const Value& valueList, const Value& list);
};

} // namespace duzeva::game
