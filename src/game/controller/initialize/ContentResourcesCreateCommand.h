#pragma once

#include "game/core/StartupStep.h"

namespace duzeva::core {
class IDispatcher;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::game {

class ContentResourceServiceEvent;
class ICoreConfig;
class ICoreModel;
class ICoreResourceService;
class IContentResourceService;

/// The start-up step that hands the content file list to the content resource service, and waits until the service
/// has its storage and its placeholder pictures.
class ContentResourcesCreateCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<ContentResourcesCreateCommand>& c);

    void execute() override;

private:
    void onFilelistComplete(core::ResourceHandle* handle);
    void addEventListeners();
    void removeEventListeners();
    void onContentServiceReady(ContentResourceServiceEvent* event);
    void onContentServiceError(ContentResourceServiceEvent* event);
    void fail(const Value& error);

    Ref<ICoreModel> _coreModel;
    Ref<ICoreResourceService> _coreResources;
    Ref<IContentResourceService> _contentResourceService;
    Ref<ICoreConfig> _coreConfig;
    Ref<core::IDispatcher> _dispatcher;
};

} // namespace duzeva::game
