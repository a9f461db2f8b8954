#include "ui/list/ListSlider.h"

#include "ui/list/ListControl.h"

namespace duzeva::ui {

void ListSlider::describe(ClassBuilder<ListSlider>& c) {
    c.base<ScrollerSlider>().property("controlList", &ListSlider::controlList, &ListSlider::setControlList);
}

void ListSlider::setControlList(ListControl* list) {
    if (std::exchange(_controlList, list) != list) {
        setControlScroller(list);
        followProvider(list ? list->dataProvider().get() : nullptr);
    }
}

void ListSlider::followProvider(ListProvider* provider) {
    if (_followedProvider) {
        _followedProvider->dataProviderUpdate().remove(bound(this, &ListSlider::onMaxChanged));
    }
    _followedProvider = provider;
    if (provider) {
        provider->dataProviderUpdate().add(bound(this, &ListSlider::onMaxChanged));
    }
}

void ListSlider::dispose() {
    followProvider(nullptr);
    ScrollerSlider::dispose();
}

} // namespace duzeva::ui
