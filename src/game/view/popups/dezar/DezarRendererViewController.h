#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IDezarRendererDelegate;
class PackageReference;

/// One package of a multi-package offer of gems: its picture, its gems without the bonus and the bonus, the store's
/// price, the best-value mark of a primary package, and a buy button. Rows are reused, so each is drawn afresh.
class DezarRendererViewController : public ui::BaseListController {
public:
    static constexpr const char* BACKGROUND_PICTURE = "billsdeal-background";
    static constexpr const char* BEST_VALUE_PICTURE = "billsdeal-best-value";
    static constexpr const char* MAIN_CATEGORY = "main";
    /// An entry without the product that its row shows.
    static constexpr const char* NOTHING = "--";

    static void describe(ClassBuilder<DezarRendererViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    const Ref<PackageReference>& reference() const { return _reference; }

    Ref<ui::IHaveInteraction> btnBuy;
    /// The gems without the bonus; a material row's amount.
    Ref<ui::IHaveText> lblGemsCount;
    /// Only the gems' rows have it.
    Ref<ui::IHaveText> lblBonusAmount;
    Ref<ui::IHaveText> lblPrice;
    Ref<ui::IHaveSkin> imgBackground;
    /// The view may lack it.
    Ref<ui::IHaveSkin> imgBestValue;
    /// The package's picture; a material row's material icon.
    Ref<ui::IHaveSkin> imgGems;

protected:
    IDezarRendererDelegate* delegate() const { return _delegate.get(); }
    /// Draws what is particular to the row's kind of product.
    virtual void drawProduct();
    /// Lets go of the row's pictures.
    virtual void deinit();

private:
    void draw();
    void onBuyButtonTrigger();

    Weak<IDezarRendererDelegate> _delegate;
    Ref<PackageReference> _reference;
};

/// One package of a multi-package offer of materials: the material's icon and name and the amount, without a bonus.
class DezarMaterialRendererViewController final : public DezarRendererViewController {
public:
    static void describe(ClassBuilder<DezarMaterialRendererViewController>& c);

    Ref<ui::IHaveText> lblMaterialName;

protected:
    void drawProduct() override;
};

} // namespace duzeva::game
