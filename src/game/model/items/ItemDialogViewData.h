#pragma once

#include "game/model/gui/IViewData.h"

namespace duzeva::game {

class BaseItemDTO;

/// A stored item that a dialog sells or uses some of, and the amount chosen.
class ItemDialogViewData : public IViewData {
public:
    ItemDialogViewData(Ref<BaseItemDTO> itemDTO, int stepValue) : itemDTO(std::move(itemDTO)), stepValue(stepValue) {}

    Ref<BaseItemDTO> itemDTO;
    /// The step of the amount's slider, and its least amount where the stock allows. Every opener passes 1.
    int stepValue;
    /// The amount that the player confirmed, written before a dialog that leaves the act to its opener answers "yes".
    int resultValue = 0;
};

/// The stored item that the sell dialog sells copies of.
class SellItemDialogViewData final : public ItemDialogViewData {
public:
    using ItemDialogViewData::ItemDialogViewData;
};

} // namespace duzeva::game
