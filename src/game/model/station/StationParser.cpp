/*
 * Turns the server's data into station objects and summaries without keeping any state, leaving
 * the reading of a single station or summary to the value classes.
 */
#include "game/model/station/StationParser.h"

#include "core/util/ReflectUtil.h"
#include "game/model/station/SectionEntries.h"
#include "game/model/station/StationVO.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The result has one station for each entry, in the order of the entries.
std::vector<Ref<StationVO>> StationParser::parseInitialDataStations(const Value& data,
                                                                    IDefinitionsDatabase* definitionsDatabase) {
    std::vector<Ref<StationVO>> stations;
    for (const Value& entry : entriesOf(data)) {
        stations.push_back(StationVO::parseFromJSON(entry, definitionsDatabase));
    }
    return stations;
}

std::vector<Ref<StationSummaryVO>> StationParser::parseInitialDataStationSummary(const Value& data) {
    std::vector<Ref<StationSummaryVO>> summaries;
    // The summaries are nested two deep: first by station type, then by station id. The id exists
    // only as a field name, so it is passed to the parser along with the content.
    for (const std::string& type : ReflectUtil::getFields(data)) {
        const Value group = ReflectUtil::getObjectField(data, type);
        // Other types have to be skipped before the parser is chosen, because the choice below
        // treats whatever is not a player group as a contractor group.
        if (type != StationType::PLAYER && type != StationType::CONTRACTOR) {
            continue;
        }
        const auto parse = type == StationType::PLAYER ? StationSummaryVO::parsePlayerFromJSON
                                                       : StationSummaryVO::parseContractorFromJSON;
        for (const std::string& stationId : ReflectUtil::getFields(group)) {
            summaries.push_back(parse(stationId, ReflectUtil::getObjectField(group, stationId)));
        }
    }
    return summaries;
}

Ref<StationVO> StationParser::parseDestinationStation(const std::string& destinationId, const Value& data,
                                                      IDefinitionsDatabase* definitionsDatabase) {
    // The ids have to be in place before parsing. When one template serves destination 5 and then
    // 7, the second call overwrites the 5, and the id is cleared both times. Data of another type
    // is parsed as it came.
    if (ReflectUtil::getTextField(data, "type") == StationType::DESTINATION) {
        data.set("destination_id", destinationId);
        data.set("id", nullptr);
    }
    return StationVO::parseFromJSON(data, definitionsDatabase);
}

} // namespace duzeva::game
