/*
 * Converts a stored value to the type the caller asks for, whichever type the variant holds. Each
 * numeric reader tries its own type first, then the other number, then parses text. asText builds
 * on toText and differs only in turning NULL into an empty string.
 */
#include "server/storage/SqlValue.h"

#include <charconv>
#include <cstdio>

namespace server {

std::int64_t SqlValue::asInt() const {
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&value_)) {
        // Drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<std::int64_t>(*d);
    }
    if (const auto* s = std::get_if<std::string>(&value_)) {
        std::int64_t out = 0;
        // Reads the leading digits only, so "12.5" gives 12; text out of range leaves 0.
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

double SqlValue::asReal() const {
    if (const auto* d = std::get_if<double>(&value_)) {
        return *d;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        return static_cast<double>(*i);
    }
    if (const auto* s = std::get_if<std::string>(&value_)) {
        double out = 0;
        std::from_chars(s->data(), s->data() + s->size(), out);
        return out;
    }
    return 0;
}

std::string SqlValue::asText() const {
    return toText().value_or(std::string());
}

std::optional<std::string> SqlValue::toText() const {
    if (const auto* s = std::get_if<std::string>(&value_)) {
        return *s;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value_)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(&value_)) {
        // The shortest form of a double needs at most 24 characters.
        char buffer[32];
        // Shortest text that reads back as the same double, so a colour survives a round trip.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *d);
        return std::string(buffer, end);
    }
    return std::nullopt;
}

} // namespace server
