#pragma once

namespace duzeva::platform {

/// Remembers the client's version from one start to the next.
class DuzevaUpdater {
public:
    /// Compares the stored version with this one, and stores this one. Throws when the file cannot be read or written.
    static void checkUpdate();
    /// False on the very first start.
    static bool isFirstStartAfterUpdate() { return _isFirstStartAfterUpdate; }

private:
    static inline bool _isFirstStartAfterUpdate = false;
};

} // namespace duzeva::platform
