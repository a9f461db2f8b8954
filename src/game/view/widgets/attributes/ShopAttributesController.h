#pragma once

#include "game/view/widgets/AttributesController.h"

#include <string>

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class BaseItemDTO;
class IAttributeRenderer;

/// The attribute rows of an item card that offers the item: what a building earns, what a locomotive pulls and costs
/// to send, what a wagon holds, a flag's bonuses, a pack's contents, and how many of it the player may still own.
/// Every update builds all rows afresh, from the pool of the factory that the card gives.
class ShopAttributesController final : public IAttributesController {
public:
    /// The state of the rows that describe a pack's item.
    static constexpr const char* STATE_ATT_BULK = "BULK";
    static constexpr const char* STATE_ATT_DEFAULT = "default";

    ShopAttributesController(ui::UIFactory* uiFactory, AttributeRendererFactory* attributeRendererFactory);

    // Leave rows out, from the next update on.
    ShopAttributesController& hideTrainProfit(bool hide);
    ShopAttributesController& hideTrainSets(bool hide);
    ShopAttributesController& hideTrainDispatch(bool hide);
    ShopAttributesController& hideTrainSlots(bool hide);

    void update(const BaseItemDTO* data) override;
    void clear();

private:
    /// Rows of a pack's item have the state `stateForAtt` and no backgrounds.
    void _update(const BaseItemDTO* data, const std::string& stateForAtt, bool fromBulk);

    void addBuilding(const BaseItemDTO* data, const std::string& state, bool fromBulk);
    void addBulk(const BaseItemDTO* data, bool fromBulk);
    void addExtension(const BaseItemDTO* data, const std::string& state, bool fromBulk);
    void addFlag(const BaseItemDTO* data, const std::string& state, bool fromBulk);
    void addLocomotive(const BaseItemDTO* data, const std::string& state, bool fromBulk);
    void addWagon(const BaseItemDTO* data, const std::string& state, bool fromBulk);
    void addMysteryDepot(const BaseItemDTO* data, const std::string& state, bool fromBulk);

    IAttributeRenderer& row(const char* rendererId, const Value& value);
    /// A label, an icon and a value; an empty icon is left for the caller to load.
    IAttributeRenderer& labelled(const Value& value, const std::string& icon, const char* label);
    void addXpRow(const BaseItemDTO* data, const std::string& background, const std::string& state);
    /// Only for the player's item whose price limits how many may be owned. An empty state leaves the row's own.
    void addLimitRow(const BaseItemDTO* data, const std::string& background, const std::string& state);

    Ref<ui::UIFactory> _uiFactory;
    Ref<AttributeRendererFactory> _attributeRendererFactory;
    bool _hideTrainProfit = false;
    bool _hideTrainSets = false;
    bool _hideTrainDispatch = false;
    bool _hideTrainSlots = false;
};

} // namespace duzeva::game
