/*
 * Turns the JSON text of the achievements layout into a two-level tree, built whole in the
 * constructors: the structure makes its categories and each category makes its sub-categories.
 * Reading is then by position, and both index lookups go through `itemOrNull`, so a bad index ends
 * in null instead of an exception.
 */
#include "game/definitions/data/AchievementStructure.h"

#include "core/util/ReflectUtil.h"
#include "runtime/Exception.h"
#include "runtime/Json.h"

#include <iterator>
#include <utility>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

namespace {

template <class T>
Ref<T> itemOrNull(const std::vector<Ref<T>>& items, int index) {
    // `std::ssize` is signed, so a negative index is never converted to a huge unsigned one in the
    // comparison. With three items, 0 to 2 give an item, while -1 and 3 give null.
    return index >= 0 && index < std::ssize(items) ? items[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

AchievementGroupsCollection::AchievementGroupsCollection(const Value& json) {
    _icon = ReflectUtil::getTextField(json, "icon");
    _isSpecial = ReflectUtil::getBoolField(json, "special", false);
    _nameLocaKey = ReflectUtil::getStringField(json, "name_loca_key");
    _disableFinished = ReflectUtil::getBoolField(json, "disable_finished", false);
    // A list under "items" is not read, and leaves `_itemsId` without a value.
    if (!json["items"].isList()) {
        _itemsId = ReflectUtil::getStringField(json, "items");
    }
}

AchievementCollections::AchievementCollections(const Value& json) {
    _icon = ReflectUtil::getTextField(json, "icon");
    _achievementCategoryId = ReflectUtil::getTextField(json, "category_id");
    _nameLocaKey = ReflectUtil::getTextField(json, "name_loca_key");
    const Value subcategories = ReflectUtil::getArrayField(json, "sub", false);
    for (const Value& subcategory : subcategories.items()) {
        _subcategoies.push_back(make<AchievementGroupsCollection>(subcategory));
    }
}

AchievementStructure::AchievementStructure(std::string id, std::string_view text) : _id(std::move(id)) {
    const Value collections = ReflectUtil::getArrayField(parseJson(text), "collections");
    if (!collections.isList()) {
        throw Exception("The achievements layout has no \"collections\" array.");
    }
    for (const Value& collection : collections.items()) {
        _collections.push_back(make<AchievementCollections>(collection));
    }
}

Ref<AchievementCollections> AchievementStructure::getCollection(int index) const {
    return itemOrNull(_collections, index);
}

Ref<AchievementGroupsCollection> AchievementStructure::getAchievementGroupsCollection(int index, int subIndex) const {
    const Ref<AchievementCollections> collection = getCollection(index);
    // An outer index without a category gives null before `subIndex` is looked at.
    return collection ? itemOrNull(collection->getSubcategoies(), subIndex) : nullptr;
}

} // namespace duzeva::game
