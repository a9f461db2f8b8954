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

/// Asks how many of a stored flag to place at once. The dialog writes the amount before it answers "yes".
class UseItemDialogViewData final : public ItemDialogViewData {
public:
    UseItemDialogViewData(Ref<BaseItemDTO> itemDTO, int stepValue, int maxAmount)
        : ItemDialogViewData(std::move(itemDTO), stepValue), maxAmount(maxAmount) {}

    /// The most the player may choose: the stock, or fewer where the flag limit leaves less room. May be 0.
    int maxAmount;
};

/// Asks how many copies of a stored wagon to take into the train assembly. The dialog opens the assembly itself.
class UseWagonDialogViewData final : public ItemDialogViewData {
public:
    using ItemDialogViewData::ItemDialogViewData;
};

} // namespace duzeva::game
