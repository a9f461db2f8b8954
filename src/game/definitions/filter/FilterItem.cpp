/*
 * Reads a filter from its record and decides whether a definition belongs to it.
 * `FilterConditions` holds the parsed conditions, and `matchDefinition` applies them to the data
 * the definition gives by name. The where-conditions come first, then the tags to include, then
 * those to exclude. The first failure ends the check.
 */
#include "game/definitions/filter/FilterItem.h"

#include "core/util/ReflectUtil.h"
#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/filter/FilterHelper.h"
#include "runtime/Text.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

std::optional<std::vector<std::string>> tagsOf(const Value& json, std::string_view name) {
    // An absent field must stay distinct from an empty list. Absent means no test, whereas an
    // empty include list could match no tag and would reject each definition that has tags.
    if (!ReflectUtil::hasField(json, name)) {
        return std::nullopt;
    }
    return text::split(ReflectUtil::getTextField(json, name, false), " ");
}

/// A where-field's condition against the definition's value. A record uses the first of its known keys.
bool passes(const Value& condition, const Value& value) {
    if (condition.isMap()) {
        // The keys are tried in the order in, notin, all, any, and the rest are ignored. With
        // {"in": [1, 2], "any": [5]} a value of 2 passes, because "any" is not looked at.
        if (condition.has("in")) {
            return FilterHelper::checkIn(value, condition["in"]);
        }
        if (condition.has("notin")) {
            return FilterHelper::checkNotIn(value, condition["notin"]);
        }
        if (condition.has("all")) {
            return FilterHelper::checkAll(value, condition["all"]);
        }
        if (condition.has("any")) {
            return FilterHelper::checkAny(value, condition["any"]);
        }
    }
    // Plain conditions arrive here, and so does a record with none of the four keys, which is then
    // compared as a whole.
    return FilterHelper::checkParamEqual(value, condition);
}

bool containsTag(const Value& tags, const std::string& tag) {
    for (const Value& item : tags.items()) {
        if (item.isText() && item.asText() == tag) {
            return true;
        }
    }
    return false;
}

} // namespace

FilterConditions::FilterConditions(const Value& json)
    : _inTags(tagsOf(json, "in_tags")),
      _exTags(tagsOf(json, "ex_tags")),
      _where(ReflectUtil::getObjectField(json, "where", false)) {}

FilterItem::FilterItem(const Value& json)
    : _id(ReflectUtil::getTextField(json, "id")),
      _icon(ReflectUtil::getTextField(json, "icon")),
      _nameLocaKey(ReflectUtil::getTextField(json, "name_loca_key")),
      _descriptionLocalizationKey(ReflectUtil::getStringField(json, "desc_loca_key", false)),
      _ignoreNotifCounter(ReflectUtil::getBoolField(json, "ignore_notif_counter", false)),
      _conditions(make<FilterConditions>(ReflectUtil::getObjectField(json, "conditions"))) {}

// The definition must not be null, since its tags are asked for even when there are no
// where-conditions.
bool FilterItem::matchDefinition(const Definition* definition) const {
    const Value& where = _conditions->where();
    if (where.isMap()) {
        for (const auto& [name, condition] : where.entries()) {
            if (!passes(condition, definition->getFilterData(name))) {
                return false;
            }
        }
    }
    const Value tags = definition->getFilterData("tags");
    // A definition without a tag list passes whatever the tag conditions say, the include list
    // too.
    if (!tags.isList()) {
        return true;
    }
    if (const auto& inTags = _conditions->inTags()) {
        // One shared tag is enough: the include list "a b" accepts a definition tagged only "b".
        const bool anyIn = std::ranges::any_of(*inTags, [&](const std::string& tag) { return containsTag(tags, tag); });
        if (!anyIn) {
            return false;
        }
    }
    if (const auto& exTags = _conditions->exTags()) {
        for (const std::string& tag : *exTags) {
            if (containsTag(tags, tag)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::string> FilterItem::objectTypeOf(const FilterItem* filter) {
    if (filter && filter->id().starts_with("locomotives")) {
        return ObjectType::LOCOMOTIVE;
    }
    return std::nullopt;
}

} // namespace duzeva::game
