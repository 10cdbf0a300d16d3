#pragma once

#include "server/storage/SqlValue.h"

#include <string_view>
#include <vector>

namespace server {

enum class SqlDialect { Sqlite, Postgres };

// SqlSession: one database connection inside an open transaction, as a backend lends it to the
// work of Storage::transact. Every statement is prepared (and cached by its text) and takes its
// values only through parameters, so no outside text ever becomes SQL.
//
// Placeholders are written `?` in the SQL text, numbered in order; the PostgreSQL backend turns
// them into $1, $2, ... The statements of this project never put a `?` inside a string literal.
class SqlSession {
public:
    virtual ~SqlSession() = default;

    virtual SqlDialect dialect() const = 0;

    // Runs one statement. Throws StorageError on any database error; a serialisation failure or
    // deadlock throws StorageRetry so that transact can run the work again.
    virtual SqlResult run(std::string_view sql, const std::vector<SqlValue>& params) = 0;

    // Runs a script of several statements without parameters (the schema steps only).
    virtual void runScript(std::string_view sql) = 0;
};

} // namespace server
