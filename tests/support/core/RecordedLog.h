#pragma once

#include "core/log/ILogTarget.h"

#include <string>
#include <vector>

namespace duzeva::core {

/// Records what is logged while it lives. It starts and ends with no other target, and every channel at `WARNING`.
class RecordedLog {
public:
    RecordedLog();
    ~RecordedLog();

    const std::vector<LogEntry>& entries() const;

    /// The messages, each with its tag, since the last call.
    std::vector<std::string> takeMessages();

private:
    class Target;

    Ref<Target> _target;
};

} // namespace duzeva::core
