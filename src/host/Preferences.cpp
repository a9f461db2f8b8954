/*
 * Holds the entries in a map, which is filled from the file at construction and written out whole
 * by `save`. `set` and `remove` only mark a change, which `save` clears as it hands the text to a
 * background write. That write's callbacks record its outcome in a shared flag, which the
 * destructor reads to try a failed write again.
 */
#include "host/Preferences.h"

#include "host/Console.h"
#include "host/Files.h"
#include "runtime/Encoding.h"

#include <sstream>

// The file has one line of "key=value" for each entry, both percent-encoded, so a damaged line spoils no other.

namespace duzeva::host {

namespace {

void warn(const std::string& message) {
    console().write(Severity::Warning, "Preferences: " + message);
}

} // namespace

Preferences::Preferences(std::string path) : _path(std::move(path)) {
    if (files().exists(_path)) {
        load();
    }
}

Preferences::~Preferences() {
    if (findService<Files>()) {
        _changed |= *_lastWriteFailed;
        save();
    }
}

std::string Preferences::get(const std::string& key, const std::string& fallback) const {
    const auto entry = _values.find(key);
    return entry == _values.end() ? fallback : entry->second;
}

void Preferences::set(const std::string& key, const std::string& value) {
    // Must come before the assignment. `has` is asked too because `get` gives an empty text for a
    // missing key, so adding an empty value would otherwise not count as a change.
    _changed |= !has(key) || get(key) != value;
    _values[key] = value;
}

void Preferences::remove(const std::string& key) {
    _changed |= _values.erase(key) > 0;
}

void Preferences::save() {
    if (!std::exchange(_changed, false) || _path.empty()) {
        return;
    }
    std::string text;
    for (const auto& [key, value] : _values) {
        text += encoding::percentEncode(key) + '=' + encoding::percentEncode(value) + '\n';
    }
    // These hold the flag itself rather than `this`, as a write may end after the destructor has
    // run.
    const auto onWritten = [failed = _lastWriteFailed] { *failed = false; };
    const auto onError = [failed = _lastWriteFailed](const std::string& message) {
        *failed = true;
        warn(message);
    };
    files().writeAsync(_path, Bytes(text.begin(), text.end()), onWritten, onError);
}

void Preferences::load() {
    const Bytes file = files().read(_path);
    std::istringstream lines{std::string(viewAsText(file))};
    bool damaged = false;
    for (std::string line; std::getline(lines, line);) {
        // Only the first equals sign splits the line: "a=b=c" gives the key "a" and the value
        // "b=c".
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            damaged = true;
        } else {
            _values[encoding::percentDecode(line.substr(0, equals))] = encoding::percentDecode(line.substr(equals + 1));
        }
    }
    if (damaged) {
        warn("some lines of " + _path + " could not be read.");
        // Keeps the bytes as they were read, since the next `save` writes only the entries that
        // were understood.
        files().writeAsync(_path + ".damaged", file, {}, warn);
    }
}

} // namespace duzeva::host
