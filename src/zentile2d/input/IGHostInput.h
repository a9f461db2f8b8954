#pragma once

#include "host/Input.h"
#include "runtime/Object.h"

namespace duzeva::zentile {

/// The kinds of input reader.
enum class GHostInputType { OLD, OVERRIDABLE };

/// Answers questions about the pointer in the current frame. Positions are screen pixels from the bottom left corner,
/// and button 0 is the primary one.
class IGHostInput : public virtual Object {
public:
    /// Moves on to the next frame. The context calls it once in each host update, before it asks anything.
    virtual void advance() = 0;

    virtual int getTouchCount() const = 0;
    virtual host::Touch getTouch(int index) const = 0;
    virtual bool getMouseButtonDown(int button) const = 0;
    virtual bool getMouseButtonUp(int button) const = 0;
    virtual bool getMouseButton(int button) const = 0;
    virtual host::Vector2 getMousePosition() const = 0;
    virtual host::Vector2 getMouseScrollDelta() const = 0;
};

} // namespace duzeva::zentile
