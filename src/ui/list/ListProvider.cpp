#include "ui/list/ListProvider.h"

namespace duzeva::ui {

ListProvider::ListProvider() {
    setData<Value>(nullptr);
}

void ListProvider::describe(ClassBuilder<ListProvider>& c) {
    c.writeOnly("data", &ListProvider::setData<Value>).readOnly("length", &ListProvider::length);
}

int ListProvider::getItemIndex(const Value& item) const {
    for (int index = 0; index < length(); ++index) {
        if (_items->at(index) == item) {
            return index;
        }
    }
    return -1;
}

void ListProvider::addItemAt(const Value& item, int index) {
    _items->put(index < 0 ? length() : index, item);
    _dataProviderUpdate.dispatch(ALL_ITEMS);
}

Value ListProvider::removeItemAt(int index) {
    const int position = index < 0 ? std::max(length() + index, 0) : index;
    Value removed = getItemAt(position);
    if (position < length()) {
        _items->removeAt(position);
    }
    _dataProviderUpdate.dispatch(ALL_ITEMS);
    return removed;
}

void ListProvider::setItemAt(const Value& item, int) {
    setData(make<List<Value>>(std::vector{item}));
    _dataProviderUpdate.dispatch(0);
}

} // namespace duzeva::ui
