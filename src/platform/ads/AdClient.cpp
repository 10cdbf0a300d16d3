/*
 * Converts between the advertising client's enums and text: configured position names are read in,
 * and events are written out as words for a log.
 */
#include "platform/ads/AdClient.h"

namespace platform {

// The match is exact and case-sensitive: "top" gives nullopt. "NONE" is a real position, so
// callers can tell it from an unknown name.
std::optional<AdClient::Position> AdClient::positionNamed(std::string_view name) {
    if (name == "TOP") {
        return Position::Top;
    }
    if (name == "BOTTOM") {
        return Position::Bottom;
    }
    if (name == "TOPRIGHT") {
        return Position::TopRight;
    }
    if (name == "SMARTTOPRIGHT") {
        return Position::SmartTopRight;
    }
    if (name == "NONE") {
        return Position::None;
    }
    return std::nullopt;
}

const char* AdClient::eventName(Event event) {
    switch (event) {
    case Event::Received:
        return "received";
    case Event::FailedToReceive:
        return "failed to receive";
    case Event::FullScreenPresented:
        return "full screen presented";
    case Event::FullScreenDismissed:
        return "full screen dismissed";
    case Event::LeftApplication:
        return "left the application";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

} // namespace platform
