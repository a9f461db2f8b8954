#pragma once

#include "devserver/Rules.h"

namespace duzeva::devserver {

class Content;
struct World;

/// Every task and data request that the stand-in applies, by "module/action".
Rules gameRules(const std::shared_ptr<const World>& world);

/// The same, from the content's own definitions. A content without definitions, such as a test's, has none.
Rules gameRules(const Content& content);

} // namespace duzeva::devserver
