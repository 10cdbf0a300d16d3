#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace loadgen {

// Form fields in the order a client fills them.
using FormFields = std::vector<std::pair<std::string, std::string>>;

// WireForm: the two text forms of the game's wire: form-encoded request bodies and
// percent-encoded answers.
class WireForm {
public:
    // application/x-www-form-urlencoded, UTF-8; a blank becomes "+".
    static std::string encode(const FormFields& fields);
    // Each %XX becomes its byte; a plus sign stays a plus sign, as the game reads answers.
    // None when a "%" is not followed by two hex digits.
    static std::optional<std::string> percentDecode(std::string_view text);
};

} // namespace loadgen
