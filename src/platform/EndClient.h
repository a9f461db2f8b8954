#pragma once

#include "runtime/Ref.h"

namespace duzeva::platform {

class HostDuzeva;

/// Ends the client whose root this is, lets go of the root, and forgets all that the client kept for the whole
/// process, so that another can start in the same process. Tests and the script player launch the client many times;
/// the host that it ran on stays, for its owner to end.
void endClient(Ref<HostDuzeva>& root);

} // namespace duzeva::platform
