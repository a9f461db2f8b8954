#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {

/// The values of `GKeyboardInput::type`.
namespace GKeyboardInputType {
inline constexpr const char* KEY_DOWN = "keyDown";
} // namespace GKeyboardInputType

/// A keyboard event.
class GKeyboardInput final : public virtual Object {
public:
    GKeyboardInput(std::string type, int keyCode, int charCode)
        : type(std::move(type)), keyCode(keyCode), charCode(charCode) {}

    std::string type;
    int keyCode;
    int charCode;
};

} // namespace duzeva::zentile
