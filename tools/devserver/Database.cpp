/*
 * Wraps one SQLite connection, through which prepared statements run one at a time and hand back
 * at most a row. The constructor opens the file and sets its journal through the same method that
 * callers use. Transactions are built on that method too, so a failing statement inside one throws
 * and undoes the whole.
 */
#include "devserver/Database.h"

#include "runtime/Exception.h"

#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace duzeva::devserver {

namespace {

constexpr int BUSY_TIMEOUT_MS = 5000;

int bind(sqlite3_stmt* statement, int index, const Value& value) {
    if (value.isNull()) {
        return sqlite3_bind_null(statement, index);
    }
    if (value.isNumber()) {
        return sqlite3_bind_int64(statement, index, value.asInt64());
    }
    const std::string& text = value.asText();
    // SQLite keeps the pointer without copying, so the text must outlive the statement. The
    // parameter list does, as it lasts until `run` returns.
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

Value column(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return sqlite3_column_int64(statement, index);
    default:
        return reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    }
}

// The database writes its journal beside itself, so both the file and its folder must take writes. Says which of
// them refuses, and why; nothing when both would take them.
std::string whyNotWritable(const std::filesystem::path& file) {
    for (const std::filesystem::path& path : {file, file.parent_path()}) {
        // A file that does not exist yet is no obstacle, since SQLite creates it; its folder is
        // then what counts.
        if (access(path.c_str(), W_OK) != 0 && errno != ENOENT) {
            return fmt::format(" ({} cannot be written: {})", path.string(), std::strerror(errno));
        }
    }
    return "";
}

} // namespace

Database::Database(const std::filesystem::path& file) : _connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int status = sqlite3_open(file.c_str(), &opened);
    // SQLite usually hands out a connection even when opening fails, so it is owned before the
    // status is checked and gets closed either way.
    _connection.reset(opened);
    if (status != SQLITE_OK) {
        throw Exception(
            fmt::format("Cannot open {}: {}{}", file.string(), sqlite3_errstr(status), whyNotWritable(file)));
    }
    sqlite3_busy_timeout(opened, BUSY_TIMEOUT_MS);
    try {
        run("PRAGMA journal_mode = WAL");
        // In WAL mode this syncs the journal at each commit, on which the promise of `transaction`
        // rests.
        run("PRAGMA synchronous = FULL");
    } catch (const Exception&) {
        // The file itself opens lazily: a folder that takes no writes shows first here.
        throw Exception(
            fmt::format("Cannot open {}: {}{}", file.string(), sqlite3_errmsg(opened), whyNotWritable(file)));
    }
}

Value Database::run(const char* sql, std::initializer_list<Value> parameters) {
    const auto check = [this](int status) {
        if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE) {
            throw Exception(fmt::format("Database error: {}", sqlite3_errmsg(_connection.get())));
        }
        return status;
    };

    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(_connection.get(), sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    int index = 0;
    for (const Value& parameter : parameters) {
        // SQLite numbers parameters from 1, hence the increment before use.
        check(bind(statement, ++index, parameter));
    }
    // One step carries a statement without rows to its end; of a query, later rows are never
    // fetched.
    if (check(sqlite3_step(statement)) != SQLITE_ROW) {
        return {};
    }

    Value row = Value::map();
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        row.set(sqlite3_column_name(statement, i), column(statement, i));
    }
    return row;
}

void Database::transaction(const std::function<void()>& work) {
    // Takes the write lock at once, so `work` cannot read first and then fail to become a writer.
    // A nested call throws here, before the rollback below could apply.
    run("BEGIN IMMEDIATE");
    try {
        work();
        run("COMMIT");
    } catch (...) {
        // Bypasses `run`, so that a failing rollback cannot replace the exception being passed on.
        sqlite3_exec(_connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace duzeva::devserver
