#pragma once

#include "game/model/gui/IViewData.h"

#include <string>

namespace duzeva::game {

/// Opens the museum's locomotive list on one era and one of the museum's lists. The list consumes both fields: once
/// it has applied them it empties them, so that showing the list again over the same data keeps the player's choices.
class MuseumTrainsListViewData final : public IViewData {
public:
    MuseumTrainsListViewData(std::string eraId, std::string displayType)
        : eraId(std::move(eraId)), displayType(std::move(displayType)) {}

    /// "81", "82", "83", "144" or "581"; empty, or any other text, stands for all eras.
    std::string eraId;
    /// One of `MuseumModel`'s lists; empty leaves the list's choice as it is, and any other text stands for "ALL".
    std::string displayType;
};

} // namespace duzeva::game
