#pragma once

#include "platform/display/Event.h"

namespace platform {

// A key press, sent (bubbling) to the focused object or else to the stage. Key names are
// SDL's key names ("Backspace", "Return", "Left", "AC Back", ...).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";

    KeyboardEvent(std::string type, std::string keyName) : Event(std::move(type), true), key(std::move(keyName)) {}

    std::string key;
};

} // namespace platform
