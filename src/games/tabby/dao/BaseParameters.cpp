#include "games/tabby/dao/BaseParameters.h"

#include "util/files/DebugLog.h"

#include <charconv>
#include <cmath>
#include <pugixml.hpp>
#include <string_view>

namespace tabby {

namespace {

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
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        util::DebugLog::write(std::string("BaseParameters: ") + name + " is not a number: \"" + std::string(text) +
                              "\"");
        return 0;
    }
    return value;
}

int integer(const pugi::xml_node& root, const char* name) {
    const double v = number(root, name);
    if (v >= 2147483647.0 || v <= -2147483648.0) {
        util::DebugLog::write(std::string("BaseParameters: ") + name + " is out of range");
        return 0;
    }
    return static_cast<int>(std::trunc(v));
}

int secondsToMs(const pugi::xml_node& root, const char* name) {
    const double ms = std::round(number(root, name) * 1000.0);
    if (ms >= 2147483647.0 || ms <= -2147483648.0) {
        util::DebugLog::write(std::string("BaseParameters: ") + name + " is out of range");
        return 0;
    }
    return static_cast<int>(ms);
}

} // namespace

void BaseParameters::loadData(const pugi::xml_node& root) {
    Version = trimmed(root.child("Version").child_value());
    StartGameCoin = integer(root, "StartGameCoin");
    StartKirakira = integer(root, "StartKirakira");
    Z0001Coin = integer(root, "Z0001Coin");
    Z0001Kirakira = integer(root, "Z0001Kirakira");
    FullshipAsk4Food = integer(root, "FullshipAsk4Food");
    FullshipEatting = integer(root, "FullshipEatting");
    FullshipDecTime = secondsToMs(root, "FullshipDecTime");
    FriendshipMax = integer(root, "FriendshipMax");
    FriendshipMin = integer(root, "FriendshipMin");
    InteractIncTime = secondsToMs(root, "InteractIncTime");
    FriendshipAskFood = integer(root, "FriendshipAskFood");
    RoomUnlockKirakira = integer(root, "RoomUnlockKirakira");
    ToiletIncreaseTime = number(root, "ToiletIncreaseTime") * 1000.0;
    ToiletFirstTime = number(root, "ToiletFirstTime") * 1000.0;
    ToiletMax = integer(root, "ToiletMax");
}

void BaseParameters::reset() {
    Version.clear();
    StartGameCoin = 10000;
    StartKirakira = 100;
    Z0001Coin = 0;
    Z0001Kirakira = 0;
    FullshipAsk4Food = 50;
    FullshipEatting = 60;
    FullshipDecTime = 60000;
    FriendshipMax = 100;
    FriendshipMin = 20;
    InteractIncTime = 60000;
    FriendshipAskFood = 1;
    RoomUnlockKirakira = 100;
    ToiletIncreaseTime = 0;
    ToiletFirstTime = 0;
    ToiletMax = 0;
}

} // namespace tabby
