#pragma once

#include "game/core/definitions/DefinitionParser.h"
#include "game/core/definitions/SharedTexts.h"
#include "runtime/Object.h"

#include <string>
#include <utility>
#include <vector>

namespace duzeva::game {

/// One row of the definitions table: the base of all typed records.
///
/// A record is filled once, linked to others once, and only read from then on. The database owns it; links between
/// records are `Weak`. Texts without a value read as empty, unless their accessor returns an optional.
class Definition : public virtual Object {
public:
    explicit Definition(std::string_view objectTypeId) : _objectTypeId(&SharedTexts::of(objectTypeId)) {}

    /// Reads the record's columns. A value outside a column's vocabulary throws, and so does broken JSON.
    virtual void initBy(const DefinitionRow& row, const DefinitionParser& parser);

    const std::string& objectTypeId() const { return *_objectTypeId; }
    const std::string& id() const { return _id; }
    const std::string& nameLocaKey() const { return _nameLocaKey; }

    /// What the storage and shop filters compare under that name: a text, 0 or 1, a list of texts, or null.
    virtual Value getFilterData(const std::string& name) const;

    std::string toString() const override;

protected:
    /// The records that a list of links still leads to.
    template <class T>
    static std::vector<Ref<T>> followLinks(const std::vector<Weak<T>>& links) {
        std::vector<Ref<T>> records;
        for (const Weak<T>& link : links) {
            if (link) {
                records.push_back(link.lock());
            }
        }
        return records;
    }

    std::string _id;
    std::string _nameLocaKey;

private:
    const std::string* _objectTypeId;
};

} // namespace duzeva::game
