#pragma once

#include "runtime/Ref.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace duzeva::game {

namespace detail {

/// Where the runtime found the target part of a cast in records of each class that it was asked about so far.
///
/// A class of record lays its parts out one way, so from a part that each record has once, the target lies at the
/// same distance in all records of that class, or is missing from all of them.
class CastMemo {
public:
    /// `cast(from)`, from the record's class on.
    template <class Cast>
    void* find(void* from, const std::type_info& type, Cast&& cast) {
        for (std::size_t index = 0; index < _count; ++index) {
            if (_classes[index].type == &type) {
                return _classes[index].found ? static_cast<char*>(from) + _classes[index].offset : nullptr;
            }
        }
        void* found = cast();
        if (_count < MAX_CLASSES) {
            _classes[_count++] = {&type, found ? static_cast<char*>(found) - static_cast<char*>(from) : 0,
                                  found != nullptr};
        }
        return found;
    }

private:
    struct Class {
        const std::type_info* type;
        std::ptrdiff_t offset;
        bool found;
    };

    /// More classes than this are cast by the runtime every time.
    static constexpr std::size_t MAX_CLASSES = 16;
    std::array<Class, MAX_CLASSES> _classes{};
    std::size_t _count = 0;
};

} // namespace detail

/// `from` as a `Record`, or null; the record is not held. `Base` must be a part that a record has once, as
/// `Definition` is.
///
/// The general `as` starts from `Object`, which every record inherits virtually, so the runtime has to search the
/// whole class tree of the record and reads the vtable pointers of several of its parts, each on a cache line of its
/// own. A final record class needs no search at all: the record's exact type, read from its first bytes, settles it.
/// Any other cast is searched once for each class of record, and then found where it was.
template <class Record, class Base>
Record* recordPointer(const Base* from) {
    auto* base = const_cast<Base*>(from);
    if (!base) {
        return nullptr;
    }
    if constexpr (std::is_final_v<Record> && requires { static_cast<Record*>(base); }) {
        return typeid(*base) == typeid(Record) ? static_cast<Record*>(base) : nullptr;
    } else {
        // Records belong to one thread, and so does each memo.
        thread_local detail::CastMemo memo;
        void* found = memo.find(static_cast<void*>(base), typeid(*base), [base] {
            return const_cast<void*>(static_cast<const void*>(dynamic_cast<Record*>(base)));
        });
        return static_cast<Record*>(found);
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
