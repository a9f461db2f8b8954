/*
 * Runs a chain of callbacks from a text resource to linked records. execute asks for the resource,
 * onDefinitionsResourceComplete passes its text to the database, and onDataParsed links the
 * records and completes the step. Errors at each of these stages end in fail. Both callbacks first
 * check isGameOver, because the game may have ended while they were pending.
 */
#include "game/controller/initialize/InitializeDefinitionsCommand.h"

#include "core/net/AbstractError.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/resources/ICoreResourceService.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/services/content/MVResourceBuilder.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

constexpr const char* STEP_NAME = "InitDefinitions";
constexpr const char* DEFINITIONS = "definitions";

} // namespace

void InitializeDefinitionsCommand::describe(ClassBuilder<InitializeDefinitionsCommand>& c) {
    c.base<StartupStep>()
        .inject(&InitializeDefinitionsCommand::_coreResources)
        .inject(&InitializeDefinitionsCommand::_coreModel)
        .inject(&InitializeDefinitionsCommand::_definitionsDatabase)
        .inject(&InitializeDefinitionsCommand::_trackingService);
}

void InitializeDefinitionsCommand::execute() {
    _trackingService->trackPreloaderStep(STEP_NAME, false);
    // The handle calls back when the load ends, whether it worked or not, so the callback has to
    // test isReady.
    _coreResources->getResourceHandle(DEFINITIONS, core::ResourceDataType::TEXT)
        ->addOnCompletePromise(bound(this, &InitializeDefinitionsCommand::onDefinitionsResourceComplete));
}

void InitializeDefinitionsCommand::onDefinitionsResourceComplete(core::ResourceHandle* handle) {
    if (isGameOver()) {
        return;
    }
    if (!handle->isReady()) {
        fail(handle->error());
        return;
    }
    try {
        _definitionsDatabase->initData(MVResourceBuilder::getText(handle->resource()),
                                       bound(this, &InitializeDefinitionsCommand::onDataParsed));
    } catch (const std::exception& failure) {
        fail(core::AbstractError::fromException(failure));
    }
}

void InitializeDefinitionsCommand::onDataParsed(bool success, std::optional<std::string> message) {
    if (isGameOver()) {
        return;
    }
    if (!success) {
        fail(core::AbstractError::m(message.value_or("")));
        return;
    }
    // Linking needs the parsed records, so it waits for a successful parse. After a throw, the
    // return keeps the step from being marked and from completing a second time with true.
    try {
        DefinitionLinks::initializeCrossReferences(_definitionsDatabase);
    } catch (const std::exception& failure) {
        fail(core::AbstractError::fromException(failure));
        return;
    }
    markStep(InitSequenceContext::DEFINITION_DATABASE, _coreModel);
    _trackingService->trackPreloaderStep(STEP_NAME, true);
    dispatchComplete(true);
}

// Reports the error before it completes with false. The end of the step is not tracked, so a
// failed run leaves only the start report.
void InitializeDefinitionsCommand::fail(const Value& error) {
    _coreModel->reportError(ErrorType::FATAL, error);
    dispatchComplete(false);
}

} // namespace duzeva::game
