#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace server {

// SqlValue: one bound parameter or one result column, the same on every backend.
// A backend may hand back any column as text (libpq does); the readers convert, so callers never
// care which backend produced a row.
class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    SqlValue(int v) : value_(static_cast<std::int64_t>(v)) {}
    SqlValue(long v) : value_(static_cast<std::int64_t>(v)) {}
    SqlValue(long long v) : value_(static_cast<std::int64_t>(v)) {}
    SqlValue(double v) : value_(v) {}
    SqlValue(std::string v) : value_(std::move(v)) {}
    SqlValue(const char* v) : value_(std::string(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isInt() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isReal() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }

    // NULL reads as 0, "" and 0.0; text that is not a number reads as 0.
    std::int64_t asInt() const;
    double asReal() const;
    std::string asText() const;

    // The value in the form libpq and sqlite3_bind_text take; none for NULL.
    std::optional<std::string> toText() const;

private:
    std::variant<std::monostate, std::int64_t, double, std::string> value_;
};

using SqlRow = std::vector<SqlValue>;

// The rows of one statement and, for INSERT, UPDATE and DELETE, how many rows it touched.
struct SqlResult {
    std::vector<SqlRow> rows;
    std::int64_t changes = 0;
};

} // namespace server
