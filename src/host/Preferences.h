#pragma once

#include "host/Services.h"

#include <map>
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
    void save();

private:
    void load();

    std::string _path;
    std::map<std::string, std::string> _values;
    bool _changed = false;
};

inline Preferences& preferences() {
    return requireService<Preferences>("preferences store");
}

} // namespace duzeva::host
