/*
 * Copies the type's text, so the caller's view may end.
 */
#include "core/context/DispatcherEvent.h"

namespace duzeva::core {

DispatcherEvent::DispatcherEvent(std::string_view type) : type(type) {}

DispatcherEvent::~DispatcherEvent() = default;

} // namespace duzeva::core
