#pragma once

#include "ui/control/Slider.h"

namespace duzeva::ui {

class Scroller;

/// The scroll bar of a scroller: each follows the other, by positions or by pages. It shows only while there is
/// something to scroll.
class ScrollerSlider : public Slider {
public:
    explicit ScrollerSlider(UIFactory* factory) : Slider(factory) {}

    static void describe(ClassBuilder<ScrollerSlider>& c);

    const Ref<Scroller>& controlScroller() const { return _controlScroller; }
    void setControlScroller(Scroller* scroller);

    void setValue(double value) override;
    void setVisible(bool visible) override;
    void dispose() override;

protected:
    void onMaxChanged();

private:
    void releaseScroller();
    void onListChanged();
    void onOrientationChanged();
    void updateVisible();

    Ref<Scroller> _controlScroller;
    std::vector<UIConnection> _connections;
    bool _visibleExplicit = true;
};

} // namespace duzeva::ui
