#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class Definition;

/// What a filter asks of a definition: tests on its named filter data, and tags to include and exclude.
class FilterConditions final : public virtual Object {
public:
    /// Null gives no tests at all.
    explicit FilterConditions(const Value& json);

    /// Split at every blank, so two blanks in a row make an empty tag. Absent when the record has none.
    const std::optional<std::vector<std::string>>& inTags() const { return _inTags; }
    const std::optional<std::vector<std::string>>& exTags() const { return _exTags; }
    /// Filter-data name to condition; null when there is none.
    const Value& where() const { return _where; }

private:
    std::optional<std::vector<std::string>> _inTags;
    std::optional<std::vector<std::string>> _exTags;
    Value _where;
};

/// A sub-category of a filter bar, and the definitions that belong to it.
class FilterItem : public virtual Object {
public:
    explicit FilterItem(const Value& json);

    const std::string& id() const { return _id; }
    const std::string& icon() const { return _icon; }
    const std::string& nameLocaKey() const { return _nameLocaKey; }
    const std::optional<std::string>& descriptionLocalizationKey() const { return _descriptionLocalizationKey; }
    /// The storage's counters of new items pass over this filter.
    bool ignoreNotifCounter() const { return _ignoreNotifCounter; }
    const Ref<FilterConditions>& conditions() const { return _conditions; }

    virtual bool matchDefinition(const Definition* definition) const;

    /// "locomotive" for a filter whose id begins with "locomotives", else none; none for no filter.
    static std::optional<std::string> objectTypeOf(const FilterItem* filter);

private:
    std::string _id;
    std::string _icon;
    std::string _nameLocaKey;
    std::optional<std::string> _descriptionLocalizationKey;
    bool _ignoreNotifCounter = false;
    Ref<FilterConditions> _conditions;
};

} // namespace duzeva::game
