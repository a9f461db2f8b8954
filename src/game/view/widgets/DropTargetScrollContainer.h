#pragma once

#include "core/signals/Signal.h"
#include "ui/control/scroller/Scroller.h"

namespace duzeva::ui {
class Image;
} // namespace duzeva::ui

namespace duzeva::game {

/// Marks what can be dropped onto.
class IDragTarget : public virtual Object {};

/// Marks what can be dragged.
class IDragSource : public virtual Object {};

/// A scroller that serves as a drop zone, with a highlight that its owner shows while something is dragged over it.
/// Views place it as "DropTargetScrollContainerZentile". The owner's drag-and-drop controller tests where the dragged
/// item is, scrolls the container and fills it; the container dispatches none of its signals itself.
class DropTargetScrollContainer final : public ui::Scroller, public virtual IDragTarget {
public:
    static void describe(ClassBuilder<DropTargetScrollContainer>& c);

    static constexpr int HIGHLIGHT_COLOR = 0xFFFF00;
    static constexpr double HIGHLIGHT_ALPHA = 0.3;

    explicit DropTargetScrollContainer(ui::UIFactory* factory);

    void showDropTarget();
    void hideDropTarget();
    /// Also lets go of the highlight, which the owner may have taken out of the scroller with its other children.
    void dispose() override;
    const Ref<ui::Image>& highlight() const { return _bg; }

    core::Signal0& onDragEnter() { return _onDragEnter; }
    core::Signal0& onDragExit() { return _onDragExit; }
    core::Signal0& onDragDrop() { return _onDragDrop; }
    core::Signal0& onDragMove() { return _onDragMove; }
    core::Signal0& onDragComplete() { return _onDragComplete; }

private:
    core::Signal0 _onDragEnter;
    core::Signal0 _onDragExit;
    core::Signal0 _onDragDrop;
    core::Signal0 _onDragMove;
    core::Signal0 _onDragComplete;
    Ref<ui::Image> _bg;
};

} // namespace duzeva::game
