#pragma once

#include "core/async/ITask.h"
#include "game/core/definitions/Definition.h"
#include "game/core/definitions/DefinitionMap.h"
#include "game/core/definitions/RecordCast.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace duzeva::game {

class IDefinitionFactory;

using DefinitionList = std::vector<Ref<Definition>>;
using MultiKeyDefinitionMap = std::unordered_map<std::string, DefinitionList>;

/// The game's static content, as typed records found by object type and id.
///
/// The lists and maps that it hands out are its own, and last as long as it does.
class IDefinitionsDatabase : public virtual Object {
public:
    /// Takes whether the parse succeeded, and a message when it did not.
    using DoneCallback = core::async::DoneCallback;

    /// Parses a table, one line a frame, and adds its records. A row that cannot be read throws out of its frame, and
    /// `onDone` is then never called.
    virtual void initData(std::string text, const DoneCallback& onDone) = 0;

    /// Must come before `initData`.
    virtual void mapFactory(IDefinitionFactory* factory) = 0;

    /// Null, with a warning, when there is no such record. Types with several records to an id are not searched.
    virtual Ref<Definition> getDefinition(const std::string& typeId, const std::string& id) const = 0;

    /// The silent way to ask.
    virtual bool hasDefinition(const std::string& typeId, const std::string& id) const = 0;

    /// All records of a type in table order; null when the table has no such section.
    virtual const DefinitionList* getDefinitions(const std::string& typeId) const = 0;

    /// A type's records by id. Which of the two it has depends on whether its ids may repeat; the other is null.
    virtual const DefinitionMap* getDefinitionsDictionary(const std::string& typeId) const = 0;
    virtual const MultiKeyDefinitionMap* getMultiKeyDefinitionsDictionary(const std::string& typeId) const = 0;

    /// `getDefinition` by record class: `get<WagonDefinition>("12")`.
    template <class Record>
    Ref<Record> get(const std::string& id) const {
        // Held from its own class, a record is found without first reading where its parts lie.
        if (const DefinitionMap* records = getDefinitionsDictionary(Record::OBJECT_TYPE)) {
            if (Definition* record = records->findRecord(id)) {
                return recordCast<Record>(record);
            }
        }
        // The database warns of what is missing.
        return recordCast<Record>(getDefinition(Record::OBJECT_TYPE, id));
    }

    /// A copy of `getDefinitions` by record class; empty when the table has no such section.
    template <class Record>
    std::vector<Ref<Record>> getAll() const {
        std::vector<Ref<Record>> records;
        if (const DefinitionList* definitions = getDefinitions(Record::OBJECT_TYPE)) {
            for (const Ref<Definition>& definition : *definitions) {
                records.push_back(recordCast<Record>(definition));
            }
        }
        return records;
    }
};

} // namespace duzeva::game
