#pragma once

#include "runtime/Ref.h"

#include <type_traits>
#include <typeinfo>

namespace duzeva::game {

/// `from` as a `Record`, or null; the record is not held.
///
/// The general `as` starts from `Object`, which every record inherits virtually, so the runtime has to search the
/// whole class tree of the record and reads the vtable pointers of several of its parts, each on a cache line of its
/// own. From the static type of `from` the path down is known, and a final record class needs no search at all: the
/// record's exact type, read from its first bytes, settles it.
template <class Record, class Base>
Record* recordPointer(const Base* from) {
    auto* base = const_cast<Base*>(from);
    if constexpr (std::is_final_v<Record> && requires { static_cast<Record*>(base); }) {
        return base && typeid(*base) == typeid(Record) ? static_cast<Record*>(base) : nullptr;
    } else {
        return dynamic_cast<Record*>(base);
    }
}

/// `as` for a record held as one of its bases, such as `Definition`: the same answer, found more cheaply.
template <class Record, class Base>
Ref<Record> recordAs(const Base* from) {
    return recordPointer<Record>(from);
}

template <class Record, class Base>
Ref<Record> recordAs(const Ref<Base>& from) {
    return recordPointer<Record>(from.get());
}

/// `cast` for a record held as one of its bases: null stays null, a record of another class throws `CastException`.
template <class Record, class Base>
Ref<Record> recordCast(const Base* from) {
    Record* record = recordPointer<Record>(from);
    if (from && !record) {
        duzeva::detail::throwBadCast(objectOf(from), typeid(Record));
    }
    return record;
}

template <class Record, class Base>
Ref<Record> recordCast(const Ref<Base>& from) {
    return recordCast<Record>(static_cast<const Base*>(from.get()));
}

} // namespace duzeva::game
