#pragma once

#include "ui/list/BaseListController.h"

#include <vector>

namespace duzeva::ui {
class IHaveSkin;
class IHaveText;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class MaterialProgressDTO;
class MaterialsProgressDTO;

/// One material of what the next object of a building objective costs: the amount held, the price, and what is
/// still missing, which goes below zero when more is held than the price.
class ContractsSharedObjectiveMaterialRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<ContractsSharedObjectiveMaterialRenderer>& c);

    void setView(ui::IView* view) override;
    /// The list's `UIFactory`.
    void setContext(const Value& value) override;
    void setData(const Value& data) override;
    void destroy() override;

    /// The rows of an objective's first price, in its material order; none without prices.
    static std::vector<Ref<MaterialProgressDTO>>
    firstPriceRows(const std::vector<Ref<MaterialsProgressDTO>>* materialsProgress);

private:
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblProgress;
    Ref<ui::IHaveText> lblProgressMax;
    Ref<ui::IHaveText> lblProgressNumber;
    Ref<ui::UIFactory> _factory;
};

} // namespace duzeva::game
