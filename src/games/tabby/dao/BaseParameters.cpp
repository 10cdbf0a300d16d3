/*
 * Turns the parameters table's XML into a Values record and moves such records in and out of the
 * process-wide statics. Parsing touches no shared state: small helpers read one child element
 * each, trim it, check it and fall back to 0. Publishing is a separate step, so a caller can hold
 * its own reading beside the live one. Code that reads the statics sees the built-in defaults
 * until a load has run.
 */
#include "games/tabby/dao/BaseParameters.h"

#include "util/files/DebugLog.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <string_view>

namespace tabby {

namespace {

// The result is a view into the caller's text, so it must not outlive the node the text came from.
// Text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A number of the table, or 0 when the element is missing or its text is not a number.
double number(const pugi::xml_node& root, const char* name) {
    const pugi::xml_node node = root.child(name);
    if (!node) {
        return 0;
    }
    const std::string_view text = trimmed(node.child_value());
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12abc". It also accepts "inf" and "nan", which the isfinite test turns away.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        util::DebugLog::write(std::string("BaseParameters: ") + name + " is not a number: \"" + std::string(text) +
                              "\"");
        return 0;
    }
    return value;
}

int integer(const pugi::xml_node& root, const char* name) {
    const double v = number(root, name);
    // The range is tested before the cast because converting a double that does not fit an int is
    // undefined. Both int limits themselves are refused too.
    if (v >= 2147483647.0 || v <= -2147483648.0) {
        util::DebugLog::write(std::string("BaseParameters: ") + name + " is out of range");
        return 0;
    }
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::trunc(v));
}

int secondsToMs(const pugi::xml_node& root, const char* name) {
    // Rounds to whole milliseconds before the range test: 1.5 gives 1500, 0.0004 gives 0.
    const double ms = std::round(number(root, name) * 1000.0);
    if (ms >= 2147483647.0 || ms <= -2147483648.0) {
        util::DebugLog::write(std::string("BaseParameters: ") + name + " is out of range");
        return 0;
    }
    return static_cast<int>(ms);
}

} // namespace

BaseParameters::Values BaseParameters::parse(const pugi::xml_node& root) {
    Values v;
    v.Version = trimmed(root.child("Version").child_value());
    v.StartGameCoin = integer(root, "StartGameCoin");
    v.StartKirakira = integer(root, "StartKirakira");
    v.Z0001Coin = integer(root, "Z0001Coin");
    v.Z0001Kirakira = integer(root, "Z0001Kirakira");
    v.FullshipAsk4Food = integer(root, "FullshipAsk4Food");
    v.FullshipEatting = integer(root, "FullshipEatting");
    v.FullshipDecTime = secondsToMs(root, "FullshipDecTime");
    v.FriendshipMax = integer(root, "FriendshipMax");
    v.FriendshipMin = integer(root, "FriendshipMin");
    v.InteractIncTime = secondsToMs(root, "InteractIncTime");
    v.FriendshipAskFood = integer(root, "FriendshipAskFood");
    v.RoomUnlockKirakira = integer(root, "RoomUnlockKirakira");
    // The two toilet times stay doubles, so they keep fractions of a millisecond and skip the int
    // range test of secondsToMs.
    v.ToiletIncreaseTime = number(root, "ToiletIncreaseTime") * 1000.0;
    v.ToiletFirstTime = number(root, "ToiletFirstTime") * 1000.0;
    v.ToiletMax = integer(root, "ToiletMax");
    return v;
}

// Copies field by field, so a new parameter has to be added here, in parse and in current, or it
// silently keeps its old value.
void BaseParameters::assign(const Values& v) {
    Version = v.Version;
    StartGameCoin = v.StartGameCoin;
    StartKirakira = v.StartKirakira;
    Z0001Coin = v.Z0001Coin;
    Z0001Kirakira = v.Z0001Kirakira;
    FullshipAsk4Food = v.FullshipAsk4Food;
    FullshipEatting = v.FullshipEatting;
    FullshipDecTime = v.FullshipDecTime;
    FriendshipMax = v.FriendshipMax;
    FriendshipMin = v.FriendshipMin;
    InteractIncTime = v.InteractIncTime;
    FriendshipAskFood = v.FriendshipAskFood;
    RoomUnlockKirakira = v.RoomUnlockKirakira;
    ToiletIncreaseTime = v.ToiletIncreaseTime;
    ToiletFirstTime = v.ToiletFirstTime;
    ToiletMax = v.ToiletMax;
}

BaseParameters::Values BaseParameters::current() {
    Values v;
    v.Version = Version;
    v.StartGameCoin = StartGameCoin;
    v.StartKirakira = StartKirakira;
    v.Z0001Coin = Z0001Coin;
    v.Z0001Kirakira = Z0001Kirakira;
    v.FullshipAsk4Food = FullshipAsk4Food;
    v.FullshipEatting = FullshipEatting;
    v.FullshipDecTime = FullshipDecTime;
    v.FriendshipMax = FriendshipMax;
    v.FriendshipMin = FriendshipMin;
    v.InteractIncTime = InteractIncTime;
    v.FriendshipAskFood = FriendshipAskFood;
    v.RoomUnlockKirakira = RoomUnlockKirakira;
    v.ToiletIncreaseTime = ToiletIncreaseTime;
    v.ToiletFirstTime = ToiletFirstTime;
    v.ToiletMax = ToiletMax;
    return v;
}

void BaseParameters::loadData(const pugi::xml_node& root) {
    assign(parse(root));
}

void BaseParameters::reset() {
    // Relies on the defaults in Values matching the initial values of the statics.
    assign(Values{});
}

} // namespace tabby
