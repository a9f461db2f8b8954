/*
 * Keeps a counter for each placement and answers from it whether a video may be offered, what it
 * pays and when the counter starts again. The server's data creates and overwrites the counters.
 * Between updates the client counts its own plays and restarts exhausted daily counters whose time
 * has come. A placement that the server never named has no counter: the queries answer it with
 * zeros, false or an empty reward.
 */
#include "game/model/video/VideoRewardsModel.h"

#include "core/util/ReflectUtil.h"
#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/MaterialsCollection.h"
#include "game/definitions/VideoRewardDefinition.h"
#include "game/model/video/VideoRewardType.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

// The local count stands only until the next server update, which overwrites it through resetTo.
void VideoRewardVO::setSeen(double timeMs) {
    _lastSeenTime = timeMs;
    ++_currentCount;
}

void VideoRewardVO::resetTo(int count, double timeMs) {
    _currentCount = count;
    _nextResetTime = timeMs;
}

int VideoRewardVO::maxCount() const {
    return _def ? _def->maxCount() : 0;
}

void VideoRewardsModel::initialize(const Value& data) {
    if (!data.isNull()) {
        updateModels(data);
    }
}

void VideoRewardsModel::updateModels(const Value& dataObject) {
    for (const std::string& type : ReflectUtil::getFields(dataObject)) {
        const Value entry = ReflectUtil::getObjectField(dataObject, type, true);
        Ref<VideoRewardVO>& model = _models[type];
        if (!model) {
            model = make<VideoRewardVO>(type);
        }
        // Looked up again on each update, for known placements too. The other methods allow for a
        // null definition.
        model->setDef(StaticContext::getDefinitions()->get<VideoRewardDefinition>(type));
        const int count = ReflectUtil::getIntField(entry, "current_count", true);
        const double resetTime = ReflectUtil::getFloatField(entry, "next_reset_time", true);
        // Seconds become milliseconds: a next_reset_time of 1700 is kept as 1700000.
        model->resetTo(count, resetTime * 1000);
    }
}

const VideoRewardVO* VideoRewardsModel::find(const std::string& type) const {
    const auto found = _models.find(type);
    return found == _models.end() ? nullptr : found->second.get();
}

VideoRewardPlayCount VideoRewardsModel::getPlayCountFor(const std::string& type) const {
    const VideoRewardVO* model = find(type);
    return model ? VideoRewardPlayCount{model->maxCount(), model->currentCount()} : VideoRewardPlayCount{};
}

Ref<IMaterialsCollection> VideoRewardsModel::getMaterialRewardFor(const std::string& type) const {
    const auto reward = make<MaterialsCollection>();
    const VideoRewardVO* model = find(type);
    if (model && model->def() && model->def()->rewardType() == VideoRewardRewardType::GEMS) {
        reward->setMaterial(MaterialId::GEM, model->def()->rewardConstant());
    }
    return reward;
}

bool VideoRewardsModel::updateResetTimes(double currentTimeMs) {
    bool reset = false;
    for (const auto& [type, model] : _models) {
        if (!model->def() || model->def()->countResetType() != VideoRewardCountResetType::DAILY) {
            continue;
        }
        // With a maximum of 3 and a reset time of 5000, a count of 3 starts again at 5000 or
        // later, while a count of 2 is left alone.
        if (model->currentCount() >= model->maxCount() && model->nextResetTime() > 0 &&
            currentTimeMs >= model->nextResetTime()) {
            // The zero reset time keeps the counter from restarting again until the server sends a
            // new time.
            model->resetTo(0, 0);
            reset = true;
        }
    }
    return reset;
}

bool VideoRewardsModel::isAvailableFor(const std::string& type) const {
    const VideoRewardVO* model = find(type);
    if (!model || !model->def()) {
        return false;
    }
    // The counter is not consulted here, so it may grow past the maximum without closing the
    // placement.
    if (model->def()->countResetType() == VideoRewardCountResetType::ALWAYS) {
        return true;
    }
    return model->currentCount() < model->maxCount();
}

bool VideoRewardsModel::isSupportedFor(const std::string& type) const {
    const VideoRewardVO* model = find(type);
    return model && model->def() && model->def()->isSupportedAtCurrentProductPlatform();
}

double VideoRewardsModel::getNextResetTimeFor(const std::string& type) const {
    const VideoRewardVO* model = find(type);
    return model ? model->nextResetTime() : 0;
}

void VideoRewardsModel::setVideoRewardPlayed(const std::string& type, double currentTimeMs) {
    if (const auto found = _models.find(type); found != _models.end()) {
        found->second->setSeen(currentTimeMs);
    }
}

} // namespace duzeva::game
