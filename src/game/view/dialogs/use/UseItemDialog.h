#pragma once

#include "game/view/dialogs/use/UseItemSliderDialog.h"

namespace duzeva::game {

class UseItemDialogViewData;

/// Asks how many of a stored flag to place at once, from one to as many as the flag limit leaves room for. It only
/// answers: "yes" with the amount written into its data, or "close"; its opener places the flags.
class UseItemDialog final : public UseItemSliderDialog {
public:
    static void describe(ClassBuilder<UseItemDialog>& c);

    void init() override;
    void destroy() override;

protected:
    ItemDialogViewData* viewData() const override;
    Bounds bounds(const ItemDialogViewData& data) const override;
    std::string captionProfit(const ItemDialogViewData& data) const override;
    void onConfirmTriggerd() override;

private:
    Ref<UseItemDialogViewData> _viewData;
};

} // namespace duzeva::game
