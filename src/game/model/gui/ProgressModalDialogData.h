#pragma once

#include "game/model/gui/IViewData.h"

#include <string>

namespace duzeva::game {

/// Gives the wait dialog a caption of its own.
class ProgressModalDialogData final : public IViewData {
public:
    explicit ProgressModalDialogData(std::string customLoca) : customLoca(std::move(customLoca)) {}

    /// The caption's localization key.
    std::string customLoca;
};

} // namespace duzeva::game
