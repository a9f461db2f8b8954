#pragma once

#include "game/view/dialogs/use/UseItemSliderDialog.h"

namespace duzeva::game {

class UseWagonDialogViewData;

/// Asks how many copies of a stored wagon to take into the train assembly at once, and opens the assembly with that
/// many as the train being built. It only ever answers "close".
class UseWagonDialog final : public UseItemSliderDialog {
public:
    static void describe(ClassBuilder<UseWagonDialog>& c);

    void init() override;
    void destroy() override;

protected:
    ItemDialogViewData* viewData() const override;
    Bounds bounds(const ItemDialogViewData& data) const override;
    std::string captionProfit(const ItemDialogViewData& data) const override;
    void onConfirmTriggerd() override;

private:
    Ref<UseWagonDialogViewData> _viewData;
};

} // namespace duzeva::game
