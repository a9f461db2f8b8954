#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveSkin;
class IHaveText;
class UIFactory;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class IProfitTooltipService;
class MaterialsAndXpLoad;
class TrainTooltipData;

/// The profit bubble: what the player just earned or pays, as rows of materials, experience, whistles and a museum
/// entry. It stands at a point until its user closes it, or floats up, fades and closes itself.
///
/// Take one from the pool, configure it (`setProfit` at least), `render` it, and place it in the same frame with
/// `setPosition` or one of the `animate`s. One that is rendered and not placed by the next frame closes itself.
class ProfitTooltipController final : public Object {
public:
    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_TOTAL = "TOTAL";
    static constexpr const char* STATE_IT = "IT";
    static constexpr const char* STATE_MUSEUM = "MUSEUM";
    static constexpr const char* STATE_RESEND = "RESEND";
    static constexpr const char* STATE_RESEND_WARNING = "RESEND_WARNING";
    static constexpr const char* FREE_STR = "FREE";
    static constexpr const char* VIEW = "profitBubbleViewXML_new2";
    static constexpr std::uint32_t COLOR_GREY = 0x666666;
    static constexpr std::uint32_t COLOR_WHITE = 0xFFFFFF;
    static constexpr std::uint32_t COLOR_RED = 0xDD0000;
    /// Material rows at the most; a text row counts the rest.
    static constexpr int MAX_MATERIAL_ROWS = 6;
    /// UI units, upwards, when the caller gives none.
    static constexpr double DEFAULT_MOVE_DISTANCE = -20;

    /// The state that a profit type selects: none for a type that no user gives.
    static std::optional<std::string> stateOfProfitType(int profitType);
    /// By code unit, as the server orders them: "10" before "2".
    static int sortMaterialById(const std::string& a, const std::string& b);
    /// "0"; else the whole part, grouped by threes, with "+" before a gain.
    static std::string formatAmount(double amount);
    static void showControl(ui::IBaseControl* control, bool show = true);

    ProfitTooltipController(IProfitTooltipService* profitTooltipService, ui::UIFactory* factory);

    /// The type's look, without mail, and the train's profit, set flag, tier and sender.
    ProfitTooltipController& setTrainTooltipData(const TrainTooltipData* data);
    ProfitTooltipController& setProfit(MaterialsAndXpLoad* profit);
    /// Rows of these materials are red: costs that the player cannot cover.
    ProfitTooltipController& setNegativeMaterialIds(std::vector<std::string> ids);
    ProfitTooltipController& setProfitType(int profitType);
    ProfitTooltipController& setHidePost(bool hidePost);
    ProfitTooltipController& setBottomIcon(bool hasBottomIcon);
    /// Anchors the lower part of the bubble to its top, or to its bottom.
    void alignToTop(bool value);

    /// Fills the bubble. Throws without a profit.
    void render();
    /// In UI units. The bubble stays there until it is closed, and may be moved again.
    void setPosition(double x, double y);
    /// Floats from the point by `moveDistance` over 2 s, fading in and then out, and closes itself.
    void animate(zentile::GPoint point, double moveDistance);
    /// The same from a point of the station's scene, as its camera shows it.
    void animateFromWorldPoint(zentile::GPoint worldPoint, double moveDistance = DEFAULT_MOVE_DISTANCE);

    bool isNegativeMaterial(const std::string& materialId) const;

    /// Resets the bubble and gives it back to the pool. A bubble that is in the pool already stays there once.
    void close();
    /// Ends the bubble with its view, for a pool that is emptied or a game that ends. Closing it after does nothing.
    void dispose();

    const Ref<ui::View>& view() const { return _view; }
    const std::optional<std::string>& state() const { return _state; }
    bool isValid() const { return _isValid; }
    bool isTimed() const { return _isTimed; }
    bool isPooled() const { return _isPooled; }
    bool hidePost() const { return _hidePost; }
    /// The rows of the last `render`, in order.
    int rowCount() const;

    /// For the pool, which hands out bubbles in their reset state.
    void setPooled(bool pooled) { _isPooled = pooled; }

private:
    void reset();
    void onFrame(double deltaTime);
    std::uint32_t baseColor() const;
    void addValueRow(const std::string& value, const std::string& iconTextureId, std::uint32_t color);

    Ref<ui::View> _view;
    Ref<MaterialsAndXpLoad> _profit;
    std::vector<std::string> _negativeMaterialIds;
    std::optional<std::string> _state = std::string(STATE_DEFAULT);
    bool _isTrainSet = false;
    int _eraLevel = 1;
    bool _hasBottomIcon = false;
    bool _hidePost = false;
    std::string _friendName;
    Ref<ui::IHaveText> _lblName;
    Ref<ui::IBaseControl> _fcSet;
    Ref<ui::IHaveSkin> _imgMultiSlotBadge;
    Ref<ui::IBaseControl> _imgBottom;
    Ref<ui::IBaseControl> _grpRoot;
    Ref<ui::IBaseControl> _grpOther;
    Ref<ui::ICanHaveChildren> _scRoot;
    Ref<ui::ICanHaveChildren> _scAttributes;
    Ref<AttributeRendererFactory> _attributeRendererFactory;
    Ref<ui::UIFactory> _factory;
    double _totalTime = 0;
    double _fadeInTime = 0;
    double _fadeOutDelay = 0;
    double _moveTime = 0;
    double _moveDistance = 0;
    double _startX = 0;
    double _startY = 0;
    double _fadeOutTime = 0;
    Weak<IProfitTooltipService> _profitTooltipService;
    bool _isValid = false;
    bool _isTimed = false;
    bool _autoClose = true;
    bool _isPooled = false;
    int _rowCount = 0;
};

} // namespace duzeva::game
