/*
 * Loads the content texts, feeds them to the localization and sets the word wrap of labels to suit
 * the player's language. execute only starts the load; the completion handler does the rest and
 * ends the step with success or failure. The start that is tracked first gets its matching end
 * only on success.
 */
#include "game/controller/initialize/ContentLocalizationSetupCommand.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "game/core/ICoreModel.h"
#include "game/core/InitSequenceContext.h"
#include "game/core/localization/ILocalization.h"
#include "game/core/resources/ICoreResourceService.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/player/Player.h"
#include "game/model/tracking/ITrackingService.h"
#include "game/services/content/MVResourceBuilder.h"
#include "runtime/ClassBuilder.h"
#include "ui/util/FontChoice.h"

#include <algorithm>
#include <array>

namespace duzeva::game {

namespace {

constexpr const char* STEP_NAME = "LocalizationSetup";
constexpr const char* CONTENT_TEXTS = "localization_content";

/// Languages that are written without spaces between words, where a line may break after any character.
constexpr std::array DISABLE_WHITESPACE_WORDWRAP_FOR_LANGUAGE_CODE = {std::string_view("ja")};

} // namespace

void ContentLocalizationSetupCommand::describe(ClassBuilder<ContentLocalizationSetupCommand>& c) {
    c.base<StartupStep>()
        .inject(&ContentLocalizationSetupCommand::_coreResources)
        .inject(&ContentLocalizationSetupCommand::_localization)
        .inject(&ContentLocalizationSetupCommand::_coreModel)
        .inject(&ContentLocalizationSetupCommand::_playerModel)
        .inject(&ContentLocalizationSetupCommand::_trackingService);
}

void ContentLocalizationSetupCommand::execute() {
    _trackingService->trackPreloaderStep(STEP_NAME, false);
    _coreResources->getResourceHandle(CONTENT_TEXTS, core::ResourceDataType::TEXT)
        ->addOnCompletePromise(bound(this, &ContentLocalizationSetupCommand::onContentLocalizationComplete));
}

void ContentLocalizationSetupCommand::onContentLocalizationComplete(core::ResourceHandle* handle) {
    // Leaves without completing the step, so once the game is over nothing more is parsed or
    // reported.
    if (isGameOver()) {
        return;
    }
    // The promise also completes for a load that failed, so this has to be checked before the
    // resource is read.
    if (!handle->isReady()) {
        core::Logger::getLogger(getClass())->error(core::AbstractError::message(handle->error()), {}, handle->error());
        // A game without its texts would show keys in place of words.
        _coreModel->reportError(ErrorType::FATAL, handle->error());
        dispatchComplete(false);
        return;
    }
    _localization->parseCSV(MVResourceBuilder::getText(handle->resource()));
    const auto player = _playerModel->player();
    const std::string languageCode = player ? player->languageCode() : "";
    // Sets a static that labels share. "ja" is found in the list, which gives false; "en", or the
    // empty code used when there is no player, is not found and gives true.
    ui::LabelText::WHITESPACE_WORDWRAP_ENABLED =
        std::ranges::find(DISABLE_WHITESPACE_WORDWRAP_FOR_LANGUAGE_CODE, languageCode) ==
        DISABLE_WHITESPACE_WORDWRAP_FOR_LANGUAGE_CODE.end();
    markStep(InitSequenceContext::LOCALIZATION, _coreModel);
    _trackingService->trackPreloaderStep(STEP_NAME, true);
    // Comes last, so that texts, wrap setting and step mark are in place when the step is
    // announced as complete.
    dispatchComplete(true);
}

} // namespace duzeva::game
