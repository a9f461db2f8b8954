#pragma once

#include "runtime/List.h"
#include "ui/util/UISignal.h"

namespace duzeva::ui {

/// The items of a list control. It shares the list that it is given: edits made there show at the list control's next
/// update, and edits made here are announced at once.
class ListProvider final : public virtual Object {
public:
    /// In place of an index: several items, or their order, may have changed.
    static constexpr int ALL_ITEMS = -1;

    ListProvider();

    static void describe(ClassBuilder<ListProvider>& c);

    template <class T>
    static Ref<ListProvider> createFrom(const Ref<List<T>>& items) {
        const Ref provider = make<ListProvider>();
        provider->setData(items);
        return provider;
    }

    /// Over a list of its own, with these items.
    template <class T>
    static Ref<ListProvider> createFrom(std::vector<T> items) {
        return createFrom(make<List<T>>(std::move(items)));
    }

    /// Announces nothing. Null stands for a new, empty list.
    template <class T>
    void setData(const Ref<List<T>>& items) {
        _items = std::make_unique<ItemsOf<T>>(items ? items : make<List<T>>());
    }

    int length() const { return _items->length(); }
    /// The items that are objects of type T, in order; the rest are passed over.
    template <class T>
    std::vector<Ref<T>> itemsOf() const {
        std::vector<Ref<T>> found;
        for (int i = 0; i < length(); ++i) {
            if (const auto item = as<T>(getItemAt(i))) {
                found.push_back(item);
            }
        }
        return found;
    }
    /// Null for an index outside the items.
    Value getItemAt(int index) const { return index >= 0 && index < length() ? _items->at(index) : Value(); }
    /// -1 for an item that is absent.
    int getItemIndex(const Value& item) const;

    /// Overwrites the item at that index, after filling any gap with nulls. A negative index appends.
    void addItemAt(const Value& item, int index = -1);
    /// A negative index counts from the end. Gives the item, or null when the index is past the end.
    Value removeItemAt(int index);
    /// Leaves the shared list, and holds this one item alone, whatever the index.
    void setItemAt(const Value& item, int index);

    /// Carries the index of the item that changed, or `ALL_ITEMS`.
    UISignal1<int>& dataProviderUpdate() { return _dataProviderUpdate; }
    /// Drops the listeners, and keeps the items.
    void dispose() { _dataProviderUpdate.removeAll(); }

private:
    /// A `List` of any type, seen as values.
    struct Items {
        virtual ~Items() = default;
        virtual int length() const = 0;
        virtual Value at(int index) const = 0;
        virtual void put(int index, const Value& item) = 0;
        virtual void removeAt(int index) = 0;
    };

    template <class T>
    struct ItemsOf final : Items {
        explicit ItemsOf(Ref<List<T>> shared) : list(std::move(shared)) {}

        int length() const override { return list->length(); }
        Value at(int index) const override { return toValue(list->at(index)); }
        void removeAt(int index) override { list->removeAt(index); }
        void put(int index, const Value& item) override {
            T converted = fromValue<T>(item);
            list->items().resize(std::max(length(), index + 1));
            list->at(index) = std::move(converted);
        }

        Ref<List<T>> list;
    };

    std::unique_ptr<Items> _items;
    UISignal1<int> _dataProviderUpdate;
};

} // namespace duzeva::ui
