/*
 * Builds a category's filters from its record and gives access to them by position. The
 * constructor reads the set's own texts and leaves the entries to `parseFilters`. `clone` copies
 * the list but shares the filters, so `removeFilterAt` on a clone leaves the source set's list as
 * it was.
 */
#include "game/definitions/filter/FiltersSet.h"

#include "core/log/Logger.h"
#include "core/util/ReflectUtil.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

core::ILogger& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("FiltersSet");
    return *instance;
}

} // namespace

FiltersSet::FiltersSet(const Value& json) {
    if (json.isNull()) {
        return;
    }
    _id = ReflectUtil::getTextField(json, "id");
    _name = ReflectUtil::getTextField(json, "name", false);
    _icon = ReflectUtil::getTextField(json, "icon");
    _nameLocaKey = ReflectUtil::getTextField(json, "name_loca_key");
    parseFilters(ReflectUtil::getField(json, "filters"));
}

void FiltersSet::parseFilters(const Value& filters) {
    _filters.clear();
    const auto add = [this](const std::string& key, const Value& entry) {
        // Null entries are dropped silently and other non-records with a warning. Later filters
        // then move up: from [a, null, b], b ends at index 1.
        if (entry.isMap()) {
            _filters.push_back(make<FilterItem>(entry));
        } else if (!entry.isNull()) {
            logger().warn("Field \"{0}\" does not contains valid object value!", {key});
        }
    };
    if (filters.isList()) {
        for (std::size_t index = 0; index < filters.size(); ++index) {
            add(std::to_string(index), filters.at(index));
        }
    } else if (filters.isMap()) {
        for (const auto& [name, entry] : filters.entries()) {
            add(name, entry);
        }
    }
}

Ref<FilterItem> FiltersSet::getFilterItem(int index) const {
    // The empty check must come first, because size minus one would wrap round for an empty list.
    // With three filters, index 7 becomes 2.
    if (_filters.empty() || index < 0) {
        return nullptr;
    }
    return _filters[std::min<std::size_t>(index, _filters.size() - 1)];
}

Ref<FiltersSet> FiltersSet::clone() const {
    const auto copy = make<FiltersSet>(Value());
    copy->_id = _id;
    copy->_name = _name;
    copy->_icon = _icon;
    copy->_nameLocaKey = _nameLocaKey;
    copy->_filters = _filters;
    return copy;
}

void FiltersSet::removeFilterAt(int index) {
    // An index outside the list is ignored here, not moved to the last filter as in
    // `getFilterItem`.
    if (index >= 0 && index < static_cast<int>(_filters.size())) {
        _filters.erase(_filters.begin() + index);
    }
}

} // namespace duzeva::game
