#pragma once

#include "runtime/Value.h"

#include <filesystem>
#include <functional>
#include <memory>

struct sqlite3;

namespace duzeva::devserver {

/// An SQLite file. Every failure throws.
class Database {
public:
    explicit Database(const std::filesystem::path& file);

    /// Runs one statement with its "?" bound to `parameters`, and returns its first row as a map, or null.
    Value run(const char* sql, std::initializer_list<Value> parameters = {});

    /// Runs `work` so that all of its changes are on disk when this returns, or none of them when it throws.
    void transaction(const std::function<void()>& work);

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> _connection;
};

} // namespace duzeva::devserver
