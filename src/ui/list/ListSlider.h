#pragma once

#include "ui/control/scroller/ScrollerSlider.h"

namespace duzeva::ui {

class ListControl;
class ListProvider;

/// The scroll bar of a list. It also follows the edits of the provider that the list has when the two are joined.
class ListSlider : public ScrollerSlider {
public:
    explicit ListSlider(UIFactory* factory) : ScrollerSlider(factory) {}

    static void describe(ClassBuilder<ListSlider>& c);

    const Ref<ListControl>& controlList() const { return _controlList; }
    void setControlList(ListControl* list);

    void dispose() override;

private:
    void followProvider(ListProvider* provider);

    Ref<ListControl> _controlList;
    Ref<ListProvider> _followedProvider;
};

} // namespace duzeva::ui
