#pragma once

#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class IDefinitionsDatabase;
class StationSummaryVO;
class StationVO;

/// Finds the stations and their summaries in the server's data. A null section holds none.
namespace StationParser {

std::vector<Ref<StationVO>> parseInitialDataStations(const Value& data, IDefinitionsDatabase* definitionsDatabase);
std::vector<Ref<StationSummaryVO>> parseInitialDataStationSummary(const Value& data);

/// Makes one destination's station from a template that several share. It writes the id into `data`.
Ref<StationVO> parseDestinationStation(const std::string& destinationId, const Value& data,
                                       IDefinitionsDatabase* definitionsDatabase);

} // namespace StationParser

} // namespace duzeva::game
