/*
 * Loads the list of content files and has the content service build its storage from it. Control
 * passes through two waits: first for the list, then for the service's READY or ERROR event, which
 * arrives through the dispatcher. Success publishes the service in the static context before the
 * step completes; the failures handled here run through fail, which reports a fatal error and
 * completes the step with false.
 */
#include "game/controller/initialize/ContentResourcesCreateCommand.h"

#include "core/context/IDispatcher.h"
#include "core/net/AbstractError.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/ICoreConfig.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/StaticContext.h"
#include "game/core/resources/ICoreResourceService.h"
#include "game/model/content/ContentResourceServiceEvent.h"
#include "game/model/content/IContentResourceService.h"
#include "game/services/content/MVResourceBuilder.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

constexpr const char* CONTENT_FILELIST = "content_filelist";

} // namespace

void ContentResourcesCreateCommand::describe(ClassBuilder<ContentResourcesCreateCommand>& c) {
    c.base<StartupStep>()
        .inject(&ContentResourcesCreateCommand::_coreModel)
        .inject(&ContentResourcesCreateCommand::_coreResources)
        .inject(&ContentResourcesCreateCommand::_contentResourceService)
        .inject(&ContentResourcesCreateCommand::_coreConfig)
        .inject(&ContentResourcesCreateCommand::_dispatcher);
}

void ContentResourcesCreateCommand::execute() {
    _coreResources->getResourceHandle(CONTENT_FILELIST, core::ResourceDataType::TEXT)
        ->addOnCompletePromise(bound(this, &ContentResourcesCreateCommand::onFilelistComplete));
}

void ContentResourcesCreateCommand::onFilelistComplete(core::ResourceHandle* handle) {
    // Once the game is over the step is left uncompleted, and no storage is created.
    if (isGameOver()) {
        return;
    }
    if (!handle->isReady()) {
        const Value& cause = handle->error();
        // A failed load may carry no error value, and the message then ends in "null". The new
        // error keeps the id of its cause.
        const std::string printed = cause.isNull() ? "null" : core::AbstractError::toString(cause);
        fail(core::AbstractError::create(core::AbstractError::id(cause), "Content filelist error: " + printed));
        return;
    }
    try {
        const std::string filelist = MVResourceBuilder::getText(handle->resource());
        // Listening has to start before createStorage, or an event sent during that call would be
        // missed.
        addEventListeners();
        _contentResourceService->createStorage(_coreConfig->storageContent(), filelist);
    } catch (const std::exception& failure) {
        // Drops the listeners so that a late event cannot complete the step a second time. If
        // reading the text threw, none had been added yet.
        removeEventListeners();
        fail(core::AbstractError::fromException(failure));
    }
}

void ContentResourcesCreateCommand::addEventListeners() {
    _dispatcher->addEventListener(ContentResourceServiceEvent::READY,
                                  bound(this, &ContentResourcesCreateCommand::onContentServiceReady));
    _dispatcher->addEventListener(ContentResourceServiceEvent::ERROR,
                                  bound(this, &ContentResourcesCreateCommand::onContentServiceError));
}

// Builds the same pairs of object and method as addEventListeners, so the two lists have to be
// kept in step; a listener left out here would stay registered.
void ContentResourcesCreateCommand::removeEventListeners() {
    _dispatcher->removeEventListener(ContentResourceServiceEvent::READY,
                                     bound(this, &ContentResourcesCreateCommand::onContentServiceReady));
    _dispatcher->removeEventListener(ContentResourceServiceEvent::ERROR,
                                     bound(this, &ContentResourcesCreateCommand::onContentServiceError));
}

void ContentResourcesCreateCommand::onContentServiceReady(ContentResourceServiceEvent* event) {
    removeEventListeners();
    // Set before completion is announced, so that whatever runs next can already find the service
    // there.
    StaticContext::setContentResourceService(_contentResourceService);
    markStep(InitSequenceContext::CONTENT_RESOURCES, _coreModel);
    dispatchComplete(true);
}

void ContentResourcesCreateCommand::onContentServiceError(ContentResourceServiceEvent* event) {
    removeEventListeners();
    fail(event->error);
}

// The error is reported before the step completes, so it is already known to the core model when
// listeners learn of the failure.
void ContentResourcesCreateCommand::fail(const Value& error) {
    _coreModel->reportError(ErrorType::FATAL, error);
    dispatchComplete(false);
}

} // namespace duzeva::game
