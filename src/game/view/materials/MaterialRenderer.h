#pragma once

#include "game/model/materials/MaterialMaximumCapLevel.h"
#include "ui/list/BaseListController.h"

#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IMaterialsListDelegate;
class MaterialDefinition;

/// One row of the materials screen: a material, how much of it the owner holds, and how near that is to the cap.
class MaterialDTO final : public Object {
public:
    MaterialDTO(Ref<MaterialDefinition> def, std::string ownerId, double quantity, bool requiredHigherLevel,
                MaterialMaximumCapLevel maximumCapLevel)
        : _def(std::move(def)),
          _ownerId(std::move(ownerId)),
          _quantity(quantity),
          _requiredHigherLevel(requiredHigherLevel),
          _maximumCapLevel(maximumCapLevel) {}

    const std::string& ownerId() const { return _ownerId; }
    const std::string& materialId() const;
    MaterialMaximumCapLevel maximumCapLevel() const { return _maximumCapLevel; }
    void setMaximumCapLevel(MaterialMaximumCapLevel level) { _maximumCapLevel = level; }
    const Ref<MaterialDefinition>& def() const { return _def; }
    double quantity() const { return _quantity; }
    void setQuantity(double quantity) { _quantity = quantity; }
    /// The player's level is below the material's.
    bool requiredHigherLevel() const { return _requiredHigherLevel; }

private:
    Ref<MaterialDefinition> _def;
    std::string _ownerId;
    double _quantity;
    bool _requiredHigherLevel;
    MaterialMaximumCapLevel _maximumCapLevel;
};

/// Draws one material of the list: its name, icon and amount, what level opens it, its cap marks and its sell button.
class MaterialRenderer final : public ui::BaseListController {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_LOCKED = "LOCKED";
    static constexpr const char* STATE_CONTRACTOR = "CONTRACTOR";
    static constexpr const char* STATE_HYPERLOOP = "HYPERLOOP";
    static constexpr const char* STATE_CONTRACTOR_HYPERLOOP = "CONTRACTOR_HYPERLOOP";

    static void describe(ClassBuilder<MaterialRenderer>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<MaterialDTO>& dto() const { return _dto; }
    /// How often the row has drawn an item, for those who check that only changed rows redraw.
    int drawCount() const { return _drawCount; }

    // The controls, by the names that the row's view gives them.
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveText> lblMaterialCount;
    Ref<ui::IHaveText> lblLevelMsg;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveInteraction> btnSellMaterial;
    Ref<ui::IHaveInteraction> btnMaterialsWarning;
    Ref<ui::IHaveInteraction> btnMaterialsMax;

private:
    void draw();
    void onUpdateSignal(std::string materialId);
    void onBtnSellMaterialTriggered();
    void onMaterialsWarning();
    void onMaterialsMax();

    Weak<IMaterialsListDelegate> _listContext;
    Ref<MaterialDTO> _dto;
    int _drawCount = 0;
};

} // namespace duzeva::game
