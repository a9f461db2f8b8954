#pragma once

#include "core/time/ITickable.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class Button;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class GemStarAnimationController;
class IGemsPackageRendererDelegate;
class PackageReference;
struct SubscriptionVO;

/// One package of the gem store. A package of gems shows its picture, its gems without the bonus and the bonus, the
/// best-value mark for a primary package, and a buy button with the store's price. A subscription shows the gems of
/// each claim and the claims left; once held, a claim button while a claim is due, else the time to the next one. A
/// package whose purchase waits for its goods shows that, and no button. Rows are reused, so each is drawn afresh.
class GemsPackageRendererController final : public ui::BaseListController, public core::ITickable {
public:
    static constexpr const char* DEFAULT_STATE = "default";
    static constexpr const char* SUBSCRIPTION_STATE = "SUBSCRIPTION";
    static constexpr const char* WAITING_STATE = "WAITING";
    static constexpr const char* MAIN_CATEGORY = "main";
    static constexpr const char* NO_PRICE = "--";
    static constexpr const char* BEST_VALUE_PICTURE = "billsdeal-best-value";
    static constexpr const char* CLAIMS_LEFT_TEXT = "GEMS_CLAIMS_LEFT";
    static constexpr const char* NO_END_TEXT = "GEMS_NO_END";

    static void describe(ClassBuilder<GemsPackageRendererController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    /// Once a second while a held subscription counts down to its next claim.
    void tick(double deltaTime) override;

    const Ref<PackageReference>& reference() const { return _reference; }

    // The controls, by the names that the row's view gives them.
    Ref<ui::Button> btnBuy;
    Ref<ui::IHaveInteraction> btnClaim;
    Ref<ui::IHaveSkin> imgPackage;
    Ref<ui::IHaveSkin> imgStar;
    Ref<ui::IHaveSkin> imgBestValue;
    Ref<ui::IHaveText> lblGemsCount;
    Ref<ui::IHaveText> lblBonusAmount;
    /// The badge behind the bonus.
    Ref<ui::IBaseControl> grpBonus;
    Ref<ui::IHaveText> lblReward;
    Ref<ui::IHaveText> lblClaims;
    Ref<ui::IHaveText> lblNextClaim;

private:
    void draw();
    void drawGems();
    void drawSubscription(const std::string& definitionId);
    void drawNextClaim(const SubscriptionVO& held);
    void setTicking(bool ticking);
    void onBuy();
    void onClaim();
    void onScreenDeinited();
    void release();

    Weak<IGemsPackageRendererDelegate> _delegate;
    Ref<PackageReference> _reference;
    Ref<GemStarAnimationController> _stars;
    bool _ticking = false;
};

} // namespace duzeva::game
