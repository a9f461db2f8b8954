/*
 * Checks which definitions a filter lets through and how filters are read from JSON. For the
 * condition cases, matches builds a FilterItem from one JSON text and asks it about a
 * DataDefinition that answers from another. The remaining tests build items, sets and structures
 * directly, with missing, null and malformed entries among them, and look at what is kept, logged
 * or thrown.
 */
#include "game/core/definitions/Definition.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/filter/FilterHelper.h"
#include "runtime/Json.h"
#include "support/core/RecordedLog.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using namespace testing;

/// A definition that answers whatever filter data it is given.
class DataDefinition final : public Definition {
public:
    explicit DataDefinition(std::string_view data) : Definition("test"), _data(parseJson(data)) {}

    Value getFilterData(const std::string& name) const override { return _data[name]; }

private:
    Value _data;
};

// The item is complete apart from the conditions, which are pasted in as raw JSON. Passing null
// therefore gives a field that is present but null, not a missing one.
bool matches(std::string_view conditions, std::string_view filterData) {
    const auto filter = make<FilterItem>(
        parseJson(R"({"id": "f", "icon": "i", "name_loca_key": "N", "conditions": )" + std::string(conditions) + "}"));
    return filter->matchDefinition(make<DataDefinition>(filterData));
}

// Both texts are JSON: the conditions of the filter, and the fields the definition can answer for.
struct MatchCase {
    const char* conditions;
    const char* filterData;
    bool expected;
};

class FilterConditionsMatch : public TestWithParam<MatchCase> {};

TEST_P(FilterConditionsMatch, AsTheConditionFormSays) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(matches(c.conditions, c.filterData), c.expected) << c.conditions << " on " << c.filterData;
}

// A missing field fails a plain value, "in" and "all", but passes "notin" with a list; "notin":
// null needs the field to be present. "all" allows extra values and any order, while a bare list
// allows only another order. An empty "any" matches nothing. When "in" and "notin" both name 81,
// "in" wins. The number 1 and the text "1" differ. Tag texts are split at spaces, so "b c"
// excludes a definition tagged c, and a definition without tag data passes both tag conditions.
INSTANTIATE_TEST_SUITE_P(
    Forms, FilterConditionsMatch,
    Values(MatchCase{"null", "{}", true}, MatchCase{R"({"where": {}})", R"({"object_type": "wagon"})", true},
           MatchCase{R"({"where": {"object_type": "locomotive"}})", R"({"object_type": "locomotive"})", true},
           MatchCase{R"({"where": {"object_type": "locomotive"}})", R"({"object_type": "wagon"})", false},
           MatchCase{R"({"where": {"era_id": "81"}})", "{}", false},
           MatchCase{R"({"where": {"era_id": {"in": ["81"]}}})", "{}", false},
           MatchCase{R"({"where": {"era_id": {"notin": ["81"]}}})", "{}", true},
           MatchCase{R"({"where": {"era_id": {"notin": ["81"]}}})", R"({"era_id": "81"})", false},
           MatchCase{R"({"where": {"era_id": {"notin": null}}})", R"({"era_id": "82"})", true},
           MatchCase{R"({"where": {"era_id": {"notin": null}}})", "{}", false},
           MatchCase{R"({"where": {"m": {"all": []}}})", R"({"m": []})", true},
           MatchCase{R"({"where": {"m": {"all": []}}})", "{}", false},
           MatchCase{R"({"where": {"m": {"all": ["3", "4"]}}})", R"({"m": ["4", "5", "3"]})", true},
           MatchCase{R"({"where": {"m": {"any": []}}})", R"({"m": ["3"]})", false},
           MatchCase{R"({"where": {"m": {"any": ["9", "3"]}}})", R"({"m": ["3"]})", true},
           MatchCase{R"({"where": {"m": ["3", "4"]}})", R"({"m": ["4", "3"]})", true},
           MatchCase{R"({"where": {"m": ["3", "4"]}})", R"({"m": ["3"]})", false},
           MatchCase{R"({"where": {"flag": {"in": [1, 2]}}})", R"({"flag": 1})", true},
           MatchCase{R"({"where": {"flag": {"in": [1, 2]}}})", R"({"flag": "1"})", false},
           MatchCase{R"({"where": {"flag": {"in": ["81"], "notin": ["81"]}}})", R"({"flag": "81"})", true},
           MatchCase{R"({"in_tags": "a", "ex_tags": "b"})", "{}", true},
           MatchCase{R"({"ex_tags": "b c"})", R"({"tags": ["c"]})", false},
           MatchCase{R"({"in_tags": "a"})", R"({"tags": ["c"]})", false}));

TEST(FilterHelper, ListMembershipKeepsIntegersAndFractionsApart) {
    EXPECT_TRUE(FilterHelper::checkParamEqual(Value(1), Value(1.0)));
    // Compared directly, 1 equals 1.0, but a list holding the integer 1 is not found among lists
    // when the only candidate holds the fraction 1.0.
    EXPECT_FALSE(FilterHelper::checkIn(Value::list({1}), parseJson("[[1.0]]")));
    // Repeats are not counted off: both "3"s on the left are satisfied by the single "3" on the
    // right, and the unmatched "4" does not matter.
    EXPECT_TRUE(FilterHelper::compareArrays(parseJson(R"(["3", "3"])"), parseJson(R"(["3", "4"])")));
    EXPECT_EQ(FilterItem::objectTypeOf(make<FilterItem>(parseJson(R"({"id": "locomotives_steam"})"))), "locomotive");
    EXPECT_EQ(FilterItem::objectTypeOf(nullptr), std::nullopt);
}

TEST(FilterItem, ReadsItsFlagTagsAndMissingConditions) {
    core::RecordedLog log;
    const auto flag = [](std::string_view value) {
        return make<FilterItem>(parseJson(R"({"ignore_notif_counter": )" + std::string(value) + "}"))
            ->ignoreNotifCounter();
    };
    // Only true, 1 and their text forms switch the flag on. Other values such as "yes" or 2 leave
    // it off instead of counting as true.
    EXPECT_THAT((std::vector{flag("true"), flag("1"), flag(R"("1")"), flag(R"("true")"), flag(R"("yes")"), flag("2")}),
                ElementsAre(true, true, true, true, false, false));
    // The split happens at each single space, so two spaces leave an empty tag between a and b. An
    // empty text gives a list with one empty tag, not an empty list.
    const auto conditions = make<FilterConditions>(parseJson(R"({"in_tags": "a  b", "ex_tags": ""})"));
    EXPECT_THAT(*conditions->inTags(), ElementsAre("a", "", "b"));
    EXPECT_THAT(*conditions->exTags(), ElementsAre(""));

    // Discards what the objects above logged, so that the message checked below can only come from
    // the next item.
    log.takeMessages();
    const auto item = make<FilterItem>(parseJson(R"({"id": "all", "icon": "i", "name_loca_key": "N"})"));
    // Missing conditions are reported in the log, yet the item still matches, as it does with null
    // conditions.
    EXPECT_TRUE(item->matchDefinition(make<DataDefinition>(R"({"object_type": "x"})")));
    EXPECT_THAT(log.takeMessages(), Contains(HasSubstr(R"(Mandatory field "conditions" is not defined!)")));
}

TEST(FiltersSet, GivesItsLastFilterPastTheEndAndClonesItsList) {
    core::RecordedLog log;
    // The filters come as an object and keep its order. The null entry and the number are left
    // out, the latter with a message, so a, b and c remain at 0, 1 and 2.
    const auto set = make<FiltersSet>(parseJson(R"({"id": "s", "icon": "i", "name_loca_key": "N",
        "filters": {"a": {"id": "a"}, "skip": null, "bad": 5, "b": {"id": "b"}, "c": {"id": "c"}}})"));
    EXPECT_THAT(log.takeMessages(), Contains(HasSubstr(R"(Field "bad" does not contains valid object value!)")));
    ASSERT_EQ(set->filters().size(), 3u);
    // An index past the end falls back to the last filter, so 5 gives c. A negative index, or a
    // set without filters, gives null.
    EXPECT_EQ(set->getFilterItem(5)->id(), "c");
    EXPECT_EQ(set->getFilterItem(-1), nullptr);
    EXPECT_EQ(make<FiltersSet>(parseJson(R"({"id": "e"})"))->getFilterItem(0), nullptr);

    const auto copy = set->clone();
    // The clone has its own list but shares the items: removing a from the copy leaves the source
    // with three, and the copy now starts with the very object the source holds second.
    copy->removeFilterAt(0);
    EXPECT_EQ(copy->id(), "s");
    EXPECT_EQ(set->filters().size(), 3u);
    EXPECT_TRUE(sameObject(copy->filters()[0], set->filters()[1]));
}

TEST(FiltersStructure, ListsEverySetAndFindsTheLastOfAnId) {
    // The null entry is dropped, leaving a, b and the second a at indexes 0 to 2. A lookup by id
    // finds the later a, while the index still reaches the first.
    const auto structure = make<FiltersStructure>(
        "storage_player", R"([{"id": "a", "filters": [{"id": "x"}]}, null, {"id": "b"}, {"id": "a", "name": "2"}])");
    EXPECT_EQ(structure->getAllFiltersSet().size(), 3u);
    EXPECT_EQ(structure->getFilterSetById("a")->name(), "2");
    EXPECT_EQ(structure->getFilter(0, 9)->id(), "x");
    // Unlike a filter index, a set index past the end is not moved back to the last one.
    EXPECT_EQ(structure->getFilterSet(3), nullptr);
    EXPECT_EQ(structure->getFilterSetById("z"), nullptr);
    // Valid JSON that is not a list gives no sets, whereas text that cannot be parsed throws.
    EXPECT_TRUE(make<FiltersStructure>("s", "{}")->getAllFiltersSet().empty());
    EXPECT_THROW(make<FiltersStructure>("s", "[{"), Exception);
}

} // namespace
} // namespace duzeva::game
