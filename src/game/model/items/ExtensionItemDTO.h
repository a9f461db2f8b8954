#pragma once

#include "game/model/items/BaseItemDTO.h"

namespace duzeva::game {

/// A station extension, with the description of its level.
class ExtensionItemDTO final : public BaseItemDTO {
public:
    using BaseItemDTO::BaseItemDTO;

    const std::string& descriptionText() const { return _descriptionText; }
    void setDescriptionText(std::string value) { _descriptionText = std::move(value); }

private:
    std::string _descriptionText;
};

} // namespace duzeva::game
