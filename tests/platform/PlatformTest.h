#pragma once

#include "core/platform/Capabilities.h"
#include "core/platform/FileSystem.h"
#include "core/time/AppTimer.h"
#include "core/time/IdTimer.h"
#include "core/time/TimeUtils.h"
#include "game/model/native/ANEStaticContext.h"
#include "platform/bridges/NativeSdks.h"
#include "platform/services/HostCapabilities.h"
#include "platform/services/HostFileSystem.h"
#include "platform/services/HostSound.h"
#include "platform/startup/HostNativeStage.h"
#include "support/core/RecordedLog.h"
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"

#include <gmock/gmock.h>

namespace duzeva::platform {

/// A running engine with the timers, the files, the device's facts and the stage in place, on a desktop.
class PlatformTest : public zentile::SceneTest {
protected:
    PlatformTest() {
        core::TimeUtils::reset();
        core::AppTimer::reset();
        engine.onUpdate.add(unowned(&core::IdTimer::processTick));
        core::FileSystem::init(make<HostFileSystem>());
        core::Capabilities::init(device);
        stage = ui::NativeStageWrapper::setInstance(make<HostNativeStage>(nullptr));
    }

    ~PlatformTest() override {
        // As a game's end does, so that no test's channels outlive it.
        HostSound::dropKeptChannels();
        ui::NativeStageWrapper::setInstance(nullptr);
        game::ANEStaticContext::reset();
        sdks = {};
        core::Capabilities::reset();
        core::FileSystem::init(nullptr);
        core::TimeUtils::reset();
    }

    core::RecordedLog log;
    NativeSdks& sdks = NativeSdks::current();
    Ref<HostCapabilities> device = make<HostCapabilities>();
    Ref<ui::INativeStage> stage;
};

} // namespace duzeva::platform
