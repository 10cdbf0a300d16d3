/*
 * Turns a prompt event into a fixed English phrase; a value outside the enumeration falls through
 * to "unknown", so callers never get null.
 */
#include "platform/rating/RatePrompt.h"

namespace platform {

const char* RatePrompt::eventName(Event event) {
    switch (event) {
    case Event::RateChosen:
        return "rate chosen";
    case Event::LaterChosen:
        return "later chosen";
    case Event::NeverChosen:
        return "never chosen";
    case Event::NoNetwork:
        return "not shown: no network";
    case Event::DialogShown:
        return "dialog shown";
    }
    return "unknown";
}

} // namespace platform
