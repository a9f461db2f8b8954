#pragma once

#include "runtime/Object.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::ui {
class ICanHaveChildren;
class IBaseControl;
class IHaveText;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class IConstructionYardScreenControllerZentile;
class ITrain;
class MaterialsAndXpLoad;

/// What the yard's screen asks of its profit panel.
class ICYProfitsControllerZentile : public virtual Object {
public:
    /// After each change of the train or of the screen's state.
    virtual void updateState() = 0;
};

/// What the train under construction would earn: on the left one run as a local train to the destination of ten
/// minutes for its era and cargo, on the right what it carries as an international train to one receiver. It only
/// reads; rows are made once for each place and reused.
class CYProfitsControllerZentile final : public ICYProfitsControllerZentile {
public:
    static void describe(ClassBuilder<CYProfitsControllerZentile>& c);

    static constexpr const char* RENDERER_NAME = "constructionYardViewProfit_rendererXML";
    static constexpr const char* RENDERER_NEGATIVE_VALUE_STATE = "RED";
    /// The trip of the reference destination, in seconds before the game's train speed.
    static constexpr int REFERENCE_TRIP_SECONDS = 600;

    CYProfitsControllerZentile(IConstructionYardScreenControllerZentile* cyView, Ref<ui::View> view);

    void updateState() override;

    /// The rows made for a container, shown or not.
    const std::vector<Ref<ui::View>>& rowsOf(ui::ICanHaveChildren* container);

    Ref<ui::IBaseControl> scProfits;
    Ref<ui::IHaveText> lblInfoText;
    Ref<ui::ICanHaveChildren> lgLeftProfit;
    Ref<ui::ICanHaveChildren> lgRightProfit;
    Ref<ui::IBaseControl> lblIt;
    Ref<ui::IBaseControl> lblRightProfit;

private:
    void updateProfits();
    void showTrainProfit(ui::ICanHaveChildren* container, double dispatchXp, const MaterialsAndXpLoad* load);
    void updateRendererView(ui::View& row, const std::string& materialId, double value);
    Ref<ui::View> createRenderer();

    Ref<ITrain> _train;
    Weak<IConstructionYardScreenControllerZentile> _cyView;
    std::map<const Object*, std::vector<Ref<ui::View>>> _viewsFor;
    Ref<ui::View> _view;
};

} // namespace duzeva::game
