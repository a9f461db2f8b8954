#pragma once

#include "runtime/Object.h"

#include <functional>

namespace duzeva::ui {
class IHaveSkin;
class Image;
} // namespace duzeva::ui

namespace duzeva::game {

class TrainPartDefinition;

/// The picture that follows the cursor during a drag, centred on it: a storage tile's picture or a wagon pulled out
/// of the train. Both drag managers have one, over the same image control, at scales of their own.
class DragDropImage final : public Object {
public:
    DragDropImage(Ref<ui::Image> imgDragDrop, double scale);

    /// Shows the picture of `image`, at its size.
    void setup(ui::IHaveSkin* image);
    /// Shows the wagon's thumbnail at that size.
    void wagonSetup(TrainPartDefinition* wagonPartDef, double width, double height);
    void move();
    void updateImagePosition();
    /// Hides the image and lets go of its picture.
    void reset();

private:
    Ref<ui::Image> _imgDragDrop;
    double _scale;
};

/// The start of a drag: only a vertical move past a band around the armed point counts, 20 units on a phone and 30
/// on a tablet, both strict.
class DragDropMove final : public Object {
public:
    static constexpr int MOVE_FREEDOM_MOBILE = 20;
    static constexpr int MOVE_FREEDOM_TABLET = 30;

    /// Whether a cursor at `y` has left the band around `armedY`.
    static bool isPastThreshold(double armedY, double y, bool mobile);

    /// Arms the drag at the cursor's height.
    void drag();
    /// Once the cursor has left the band, `moveInit` is called until it agrees; the answer stays until cleared.
    bool init(const std::function<bool()>& moveInit);
    bool initialized() const { return _initialized; }
    void setInitialized(bool value) { _initialized = value; }

private:
    double _y = -1;
    bool _initialized = false;
};

class ICYDragDropControllerDelegate;

/// Scrolls the strip while a dragged part is in the band at one of its edges, 10 units a frame.
class TrainScroller final : public Object {
public:
    static constexpr int MOVE_SPEED = 10;

    explicit TrainScroller(ICYDragDropControllerDelegate* dragDropController);

    void move();

private:
    Weak<ICYDragDropControllerDelegate> _dragDropController;
};

} // namespace duzeva::game
