#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {

class NestedView;
class Position;

/// One reusable row of a list. It places its view in its slot, and runs its controller for as long as the slot lies in
/// the list's window and has an item. Coordinates are those of the list's viewport, which slides as a whole.
class ListRenderer final : public virtual Object {
public:
    /// Hides the view, and owns it from now on.
    explicit ListRenderer(NestedView* view);

    const Ref<NestedView>& view() const { return _view; }
    const Ref<BaseListController>& getController() const { return _controller; }
    int index() const { return _index; }

    void setModel(const std::string& model);
    /// Ends the previous controller.
    void setController(BaseListController* controller);
    void setContext(const Value& context);
    void setSignal(const ListSignal& signal);
    /// Does nothing for the index and item that it has, unless forced.
    void setIndex(int index, const Value& data, bool forceUpdate);

    /// Whose edges a slot without an x or a y follows.
    void setPreviousRenderer(ListRenderer* previous) { _previous = previous; }
    void setPosition(Position* position);
    void setViewportWidth(double width) { changeAndPlace(_viewportWidth, width); }
    void setViewportHeight(double height) { changeAndPlace(_viewportHeight, height); }
    /// How far the list is scrolled into its page.
    void setScrollOffset(int offset) { changeAndPlace(_scrollOffset, offset); }
    void setListProperties(double pageWidth, double pageHeight, const std::string& orientation);

    /// The edges of the slot on its own page. They mean nothing for a slot that follows another.
    double viewX() const;
    double viewY() const;
    double viewRight() const;
    double viewBottom() const;

    void destroy();

private:
    template <class T>
    void changeAndPlace(T& field, T value) {
        if (std::exchange(field, value) != value) {
            calculatePosition();
        }
    }

    void calculatePosition();
    void placeView();
    bool isInWindow() const;
    void updateViewVisible();
    void showController();
    void createController();
    void updateData();
    void endController();

    const Ref<NestedView> _view;
    Ref<BaseListController> _controller;
    Ref<Position> _position;
    Weak<ListRenderer> _previous;
    Value _data;
    Value _context;
    ListSignal _signal;
    int _index = BaseListController::NO_ITEM;
    std::string _orientation;
    double _viewportWidth = 0;
    double _viewportHeight = 0;
    double _pageWidth = 0;
    double _pageHeight = 0;
    int _scrollOffset = 0;
    bool _positionVisible = false;
    bool _viewVisible = false;
};

} // namespace duzeva::ui
