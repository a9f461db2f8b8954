/*
 * Installs a target of its own in the process-wide logger and keeps a copy of each entry it is
 * given, until the destructor resets the logger.
 */
#include "support/core/RecordedLog.h"

#include "core/log/Logger.h"

namespace duzeva::core {

class RecordedLog::Target final : public ILogTarget {
public:
    void log(const LogEntry& entry) override { entries.push_back(entry); }

    std::vector<LogEntry> entries;
};

RecordedLog::RecordedLog() : _target(make<Target>()) {
    Logger::reset();
    Logger::addLogTarget(_target);
}

RecordedLog::~RecordedLog() {
    Logger::reset();
}

const std::vector<LogEntry>& RecordedLog::entries() const {
    // This is a view of the live list: it grows with each entry, and `takeMessages` empties it.
    return _target->entries;
}

std::vector<std::string> RecordedLog::takeMessages() {
    std::vector<std::string> messages;
    for (const LogEntry& entry : std::exchange(_target->entries, {})) {
        messages.push_back(entry.message);
    }
    return messages;
}

} // namespace duzeva::core
