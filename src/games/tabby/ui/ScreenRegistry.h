#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class DisplayObject;
} // namespace platform

namespace tabby {

// ScreenRegistry: every screen field of Global listed once, with what reset, logout and the
// headless `state` answer do with it, so a new screen is one line in Global's list and none of
// the three can forget it. Global owns one; a test may put in its own.
class ScreenRegistry {
public:
    // Bars stay above every screen: a pop-up puts them back on top after it opens.
    enum class Kind { Screen, Bar };

    struct Entry {
        // The name of the Global field.
        std::string name;
        Kind kind = Kind::Screen;
        // The key of the screen's part of the `state` answer; empty when it has none.
        std::string stateKey;
        // The screen, or null while it is not made.
        std::function<std::shared_ptr<platform::DisplayObject>()> object;
        // Forgets the screen (reset).
        std::function<void()> drop;
        // What logout does to the screen before the pop-ups are taken away (release it, close
        // it); empty when taking it off the display is all. Only called while the screen exists.
        std::function<void()> logout;
        // What taking the screen off the pop-up stack does first (let go of a list it shows);
        // empty when nothing.
        std::function<void()> closing;
        // Writes the screen's part of the `state` answer while the screen exists.
        std::function<void(nlohmann::json&)> state;
    };

    // Lists a screen field. A screen class with `void writeState(nlohmann::json&) const` gives
    // its part of the `state` answer under `stateKey`.
    template <class T> Entry& add(std::string name, std::shared_ptr<T>& field, Kind kind = Kind::Screen) {
        Entry entry;
        entry.name = std::move(name);
        entry.kind = kind;
        entry.object = [&field]() -> std::shared_ptr<platform::DisplayObject> { return field; };
        entry.drop = [&field] { field.reset(); };
        if constexpr (requires(const T& screen, nlohmann::json& out) { screen.writeState(out); }) {
            entry.state = [&field](nlohmann::json& out) { field->writeState(out); };
        }
        entries_.push_back(std::move(entry));
        return entries_.back();
    }

    const std::vector<Entry>& entries() const { return entries_; }

    // Runs the logout step of every screen that exists, in the order they were listed.
    void logoutAll() const;
    // Runs the closing step of the listed screen that is `ui`, if it has one.
    void closing(const platform::DisplayObject* ui) const;
    // Takes every screen off the display and forgets it.
    void dropAll() const;
    // The bars that exist, in the order they were listed (the one listed last ends on top).
    std::vector<std::shared_ptr<platform::DisplayObject>> bars() const;
    // Every screen's part of the `state` answer into `out`; a screen not made yet shows as
    // {"shown": false}.
    void writeState(nlohmann::json& out) const;

private:
    std::vector<Entry> entries_;
};

} // namespace tabby
