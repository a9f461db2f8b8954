#pragma once

#include "game/model/station/IProfitTooltipService.h"

#include <vector>

namespace duzeva::game {

/// Keeps the profit bubbles ready, so that showing one need not build its view. Handed-out bubbles are their users'
/// until they close; the pool only grows, and only `init` empties it.
class ProfitTooltipService final : public IProfitTooltipService {
public:
    /// Every bubble ends with the game, idle or handed out.
    static void describe(ClassBuilder<ProfitTooltipService>& c) { c.preDestroy(&ProfitTooltipService::destroy); }

    void init(ui::UIFactory* uiFactory, ui::Group* layer, int precacheCount) override;
    void setVisible(bool value) override;
    /// Puts the bubble's view last in `parent`, or in the layer.
    Ref<ProfitTooltipController> getFromPoolOrCreate(ui::ICanHaveChildren* parent = nullptr) override;
    /// Ignores a bubble that is in the pool already.
    void returnToPool(ProfitTooltipController* tooltip) override;
    /// Ends every idle bubble.
    void destroyPool();
    /// Ends the idle bubbles and those still out. A bubble that floats runs on the engine's frames, which outlive the
    /// game: left alone, it would keep the ended game's whole interface alive.
    void destroy();

    /// The idle bubbles, the next to be handed out last.
    const std::vector<Ref<ProfitTooltipController>>& pool() const { return _controllersPool; }

private:
    Ref<ProfitTooltipController> create();

    Ref<ui::UIFactory> _uiFactory;
    Ref<ui::Group> _layer;
    std::vector<Ref<ProfitTooltipController>> _controllersPool;
    /// Handed out and not back yet, or let go of by their users without a close.
    std::vector<Weak<ProfitTooltipController>> _handedOut;
};

} // namespace duzeva::game
