/*
 * Reads a station's summary from the server's record and keeps the passenger limit in step when
 * the income changes later.
 */
#include "game/model/station/StationSummaryVO.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/model/settings/IGameSettingsDefinitions.h"

#include <cmath>

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

Ref<StationSummaryVO> StationSummaryVO::parsePlayerFromJSON(const std::string& id, const Value& data) {
    const auto summary = make<StationSummaryVO>(id, "");
    summary->passengerLimit = ReflectUtil::getFloatField(data, "passengerLimit");
    // Written to the field directly, as the setter would replace the limit read just before with
    // one worked out from the income.
    summary->_passengerIncome = ReflectUtil::getFloatField(data, "passengerIncome");
    summary->unusedGridCount = ReflectUtil::getIntField(data, "unusedGrids");
    summary->decorationCount = ReflectUtil::getIntField(data, "decorationsCount");
    return summary;
}

Ref<StationSummaryVO> StationSummaryVO::parseContractorFromJSON(const std::string& id, const Value& data) {
    const auto summary = parsePlayerFromJSON(id, data);
    summary->contractorId = ReflectUtil::getTextField(data, "contractorId");
    return summary;
}

double StationSummaryVO::getStationPassengerLimit(double income) {
    const auto settings = StaticContext::getGameSettingsDefinitions();
    return settings->getSettingInt(GameSettingId::INCOME_MAX_CONST) * income *
           settings->getSettingInt(GameSettingId::INCOME_SPEED);
}

void StationSummaryVO::setPassengerIncome(double value) {
    // Tests the old income, not the new one; a NaN in either number leaves the limit alone. With
    // settings of 10 and 2, a new income of 50 gives 10 * 50 * 2, so 1000.
    if (!std::isnan(_passengerIncome) && !std::isnan(passengerLimit)) {
        passengerLimit = getStationPassengerLimit(value);
    }
    _passengerIncome = value;
}

} // namespace duzeva::game
