#pragma once

#include "zentile2d/input/IGFocusable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace duzeva::zentile {

class GCameraController;

/// The values of `GMouseInput::type`.
namespace GMouseInputType {
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* MOUSE_WHEEL = "mouseWheel";
/// The pointer did not move during a frame.
inline constexpr const char* MOUSE_STILL = "mouseStill";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* CLICK = "click";
inline constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
inline constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
inline constexpr const char* RIGHT_CLICK = "rightClick";
} // namespace GMouseInputType

/// A mouse or touch event on its way through cameras, nodes and UI elements. Their listeners get clones, which they
/// may keep or change.
///
/// The engine reuses the event that it routes, pointer move after pointer move, so nothing along the route may keep
/// it past its dispatch; what must recognise the event later compares `sequence`.
class GMouseInput final : public virtual Object {
public:
    /// The longest time between the two clicks of a double click, in milliseconds.
    static constexpr int DOUBLE_CLICK_TIME = 250;

    GMouseInput(IGFocusable* target, IGFocusable* dispatcher, std::string_view type, double localX, double localY);

    /// Makes this a new event, as the constructor makes it, with a sequence number of its own.
    void reset(IGFocusable* newTarget, IGFocusable* newDispatcher, std::string_view newType, double newLocalX,
               double newLocalY);
    /// Lets go of the receivers and the camera, once the event has been dispatched and waits to be reused.
    void release();

    /// The same event for another receiver. Its `time` is 0. A copy made before, that was given back and that nobody
    /// holds any more, is made over into it, so that the pointer's events allocate nothing once a few copies are kept.
    Ref<GMouseInput> clone(IGFocusable* newTarget, IGFocusable* newDispatcher, std::string_view newType) const;
    /// Takes back a copy that `clone` made once its listeners have had it: unless one of them kept it, it lets go of
    /// its receivers and its camera, so that a kept copy holds on to no node or element.
    static void giveBack(Ref<GMouseInput> copy);
    /// Makes the copies that are kept for reuse, as the engine starts, so that the first events after it allocate
    /// nothing either. They count as pooled while nobody uses them.
    static void reserveCopies();
    /// How many copies are kept for reuse, in use or not.
    static constexpr std::size_t KEPT_COPIES = 8;

    /// Tells this event from every other one made or reset in this process; a clone has a number of its own.
    std::uint64_t sequence() const { return _sequence; }

    /// Set by the handler that takes the event.
    bool captured = false;
    /// Where the event was captured.
    Ref<IGFocusable> dispatcher;
    /// Whom it is delivered to.
    Ref<IGFocusable> target;
    /// The camera that it is being routed through, or null.
    Ref<GCameraController> camera;
    /// In the receiver's own space.
    double localX = 0;
    double localY = 0;
    std::string type;
    /// Pixels from the stage's top left corner.
    double contextX = 0;
    double contextY = 0;
    double worldX = 0;
    double worldY = 0;
    bool buttonDown = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;
    bool nativeCaptured = false;
    /// How far the wheel turned.
    int delta = 0;
    /// The engine's accumulated frame time, in milliseconds.
    double time = 0;
    /// The pointer has left the stage.
    bool mouseOut = false;

private:
    std::uint64_t _sequence;
    /// Whether the copies kept for reuse hold it, and whether it was given back and counted among the idle ones.
    bool _kept = false;
    bool _idle = false;
};

} // namespace duzeva::zentile
