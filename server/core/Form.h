#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

// Form: the fields of one request, read with their checks. Every reader throws a Refusal
// ("badRequest") that names the field, so a script reads its input in a few plain lines.
class Form {
public:
    Form() = default;
    // Fields in arrival order; a name given twice is kept twice and refused when read.
    explicit Form(std::vector<std::pair<std::string, std::string>> fields);

    bool has(const std::string& name) const;

    // Text of a field that must be present once, valid UTF-8 without control characters, and at
    // most maxBytes long.
    std::string text(const std::string& name, std::size_t maxBytes = 256) const;
    // The same, for a field that may be absent ("" then).
    std::string optionalText(const std::string& name, std::size_t maxBytes = 256) const;
    // Raw field (JSON and the like): present once, at most maxBytes; no UTF-8 rule.
    std::string raw(const std::string& name, std::size_t maxBytes) const;
    std::string optionalRaw(const std::string& name, std::size_t maxBytes) const;
    // A decimal integer (optional minus sign, no spaces) within [min, max].
    std::int64_t integer(const std::string& name, std::int64_t min, std::int64_t max) const;
    // A decimal number (colour values), finite, within [-limit, limit].
    double real(const std::string& name, double limit) const;
    // "1"/"0" or "true"/"false".
    bool flag(const std::string& name) const;
    // A time "yyyy-MM-dd HH:mm:ss" or "" (unset), returned in the stored 14-digit form.
    std::string time(const std::string& name) const;
    std::string optionalTime(const std::string& name) const;

private:
    const std::string* find(const std::string& name) const;

    std::multimap<std::string, std::string> fields_;
};

// True when text is well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const std::string& text);

} // namespace server
