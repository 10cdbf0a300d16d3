/*
 * Reads texts from XML nodes and turns them into numbers, strictly or leniently. Both ways go
 * through parseReal, with parseInt adding the int range and the cut to whole numbers; toInt and
 * toReal throw FieldError on a bad text, while the Or0 forms give 0.
 */
#include "games/tabby/dao/XmlFields.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace tabby {

namespace {
std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) {
        return "";
    }
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool parseReal(const std::string& raw, double& out) {
    std::string s = trim(raw);
    // Blank text counts as 0, not as an error, so a missing element or attribute reads as 0 even
    // through the throwing forms.
    if (s.empty()) {
        out = 0;
        return true;
    }
    char* end = nullptr;
    // strtod sets errno only on failure, so an older error would otherwise pass for a range error.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // The whole text must be used up: "12px" is refused, while "1e3" passes as 1000.
    if (end == s.c_str() || *end != '\0' || errno == ERANGE || !std::isfinite(v)) {
        return false;
    }
    out = v;
    return true;
}

bool parseInt(const std::string& raw, int& out) {
    double v = 0;
    // Checked before the cast, since casting a double outside the range of int is undefined.
    if (!parseReal(raw, v) || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min()) {
        return false;
    }
    // "12.0" from a hand-edited table reads as 12; fractions are cut toward zero.
    out = static_cast<int>(std::trunc(v));
    return true;
}
} // namespace

std::string XmlFields::text(const pugi::xml_node& node, const char* child) {
    return node.child(child).text().as_string("");
}

std::string XmlFields::attr(const pugi::xml_node& node, const char* name) {
    return node.attribute(name).as_string("");
}

int XmlFields::toInt(const std::string& t, const char* field) {
    int v = 0;
    if (!parseInt(t, v)) {
        throw FieldError(std::string("bad number in ") + field + ": \"" + t + "\"");
    }
    return v;
}

double XmlFields::toReal(const std::string& t, const char* field) {
    double v = 0;
    if (!parseReal(t, v)) {
        throw FieldError(std::string("bad number in ") + field + ": \"" + t + "\"");
    }
    return v;
}

int XmlFields::toIntOr0(const std::string& t) {
    int v = 0;
    return parseInt(t, v) ? v : 0;
}

double XmlFields::toRealOr0(const std::string& t) {
    double v = 0;
    return parseReal(t, v) ? v : 0;
}

} // namespace tabby
