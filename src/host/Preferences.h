#pragma once

#include "host/Services.h"

#include <map>
#include <memory>
#include <string>

namespace duzeva::host {

/// Small named texts that outlive the program. Changes reach the disk on their own, at the end of the frame.
class Preferences {
public:
    using Service = Preferences;

    /// Preferences that stay in memory.
    Preferences() = default;

    /// Preferences kept in a file, through the installed `Files`. A damaged file is copied to "<path>.damaged".
    explicit Preferences(std::string path);

    virtual ~Preferences();

    bool has(const std::string& key) const { return _values.contains(key); }
    std::string get(const std::string& key, const std::string& fallback = {}) const;
    void set(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    /// Has the changes written in the background, if there are any. The frame loop does this.
    /// What a failed write left unsaved goes out with the next change, or at exit.
    void save();

private:
    void load();

    std::string _path;
    std::map<std::string, std::string> _values;
    bool _changed = false;
    /// Shared with the callbacks of the writes, which may outlive this.
    std::shared_ptr<bool> _lastWriteFailed = std::make_shared<bool>(false);
};

inline Preferences& preferences() {
    return requireService<Preferences>("preferences store");
}

} // namespace duzeva::host
