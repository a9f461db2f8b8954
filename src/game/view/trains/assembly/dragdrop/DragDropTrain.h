#pragma once

#include "runtime/Object.h"
#include "zentile2d/geom/GPoint.h"

#include <optional>

namespace duzeva::ui {
class Group;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class ICYDragDropControllerDelegate;
class Train2DModelRenderer;

/// A drag of the whole train, started on its locomotive: a copy with at most ten wagons follows the cursor while the
/// strip's train and its add marker are hidden. Dropped on the cancel area, the train goes back to storage whole.
class DragDropTrain final : public Object {
public:
    static constexpr int WAGONS_TO_RENDER = 10;

    DragDropTrain(Ref<ui::Group> grpDrag, Ref<ui::Group> grpAdd, ui::UIFactory* uiFactory,
                  ICYDragDropControllerDelegate* dragDropController, double scale);

    bool initialized() const { return _initialized; }
    /// Starts the drag when the locomotive is under the cursor, and tells whether it did.
    bool init();
    /// Takes the train apart into storage.
    void drop();
    /// Shows the strip's train as it was.
    void cancel();
    /// Empties and hides the layer of the copy.
    void reset();
    void move();
    /// `false` draws also what lies outside the UI's bounds, while the copy may be dragged past them, and `true` puts
    /// back the setting that `false` found; with nothing switched off, `true` leaves the setting alone.
    void setEnableBoundsCulling(bool value);
    /// The strip's train wants more wagons.
    bool isGrpAddVisible() const;
    /// Lets go of the screen's controls.
    void clear();

private:
    void restorePreview();

    Ref<ui::Group> _grpDrag;
    Ref<ui::Group> _grpAdd;
    Ref<ui::UIFactory> _uiFactory;
    Weak<ICYDragDropControllerDelegate> _dragDropController;
    zentile::GPoint _diff;
    double _scale;
    bool _initialized = false;
    /// The setting before the drag switched it off, until it is put back.
    std::optional<bool> _foundBoundsCulling;
    Ref<Train2DModelRenderer> _newTrain;
};

} // namespace duzeva::game
