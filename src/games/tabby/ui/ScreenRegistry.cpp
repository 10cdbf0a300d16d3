/*
 * Walks the listed entries in order and asks each for its current screen at the moment of the
 * call, since the entries refer to Global's fields and hold no screen themselves. Optional steps
 * are empty functions and are tested before they run. Because the fields are referred to, they
 * must outlive the registry's use.
 */
#include "games/tabby/ui/ScreenRegistry.h"

#include "platform/display/DisplayObject.h"
#include "util/display/TulaDisplay.h"

#include <nlohmann/json.hpp>

namespace tabby {

void ScreenRegistry::logoutAll() const {
    for (const Entry& entry : entries_) {
        if (entry.logout && entry.object()) {
            entry.logout();
        }
    }
}

void ScreenRegistry::closing(const platform::DisplayObject* ui) const {
    for (const Entry& entry : entries_) {
        // Without the test of ui, a null argument would match the null object of a screen not made
        // yet.
        if (entry.closing && ui && entry.object().get() == ui) {
            entry.closing();
            return;
        }
    }
}

void ScreenRegistry::dropAll() const {
    for (const Entry& entry : entries_) {
        // This must come before drop(), which empties the field that object() reads.
        util::TulaDisplay::removeFromParent(entry.object());
        entry.drop();
    }
}

std::vector<std::shared_ptr<platform::DisplayObject>> ScreenRegistry::bars() const {
    std::vector<std::shared_ptr<platform::DisplayObject>> found;
    for (const Entry& entry : entries_) {
        if (entry.kind == Kind::Bar) {
            if (auto bar = entry.object()) {
                found.push_back(std::move(bar));
            }
        }
    }
    return found;
}

void ScreenRegistry::writeState(nlohmann::json& out) const {
    for (const Entry& entry : entries_) {
        if (entry.stateKey.empty()) {
            continue;
        }
        nlohmann::json part = nlohmann::json::object();
        if (entry.state && entry.object()) {
            entry.state(part);
        } else {
            part["shown"] = false;
        }
        out[entry.stateKey] = std::move(part);
    }
}

} // namespace tabby
