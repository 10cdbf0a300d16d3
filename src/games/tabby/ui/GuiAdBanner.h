#pragma once

#include "platform/ads/AdClient.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class BitmapData;
} // namespace platform

namespace tabby {

// GuiAdBanner: the banner slot of the house advertisements: one picture fitted into a standard
// banner at its place on the screen. It stays above the game's screens while shown (below an
// interstitial), and a press opens the advertisement's web address.
class GuiAdBanner : public platform::Sprite {
public:
    static constexpr float WIDTH = 640;
    static constexpr float HEIGHT = 100;

    GuiAdBanner();
    const char* className() const override { return "GuiAdBanner"; }

    // What runs after a press has opened the address.
    void setPressed(std::function<void()> pressed) { pressed_ = std::move(pressed); }

    // Puts the picture in the slot at `position`; the slot then waits to be put on the display.
    void fill(const std::shared_ptr<platform::BitmapData>& picture, const std::string& imgId, const std::string& link);
    void place(platform::AdClient::Position position);
    platform::AdClient::Position position() const { return position_; }
    const std::string& imgId() const { return imgId_; }
    const std::string& link() const { return link_; }
    bool isShown() const { return parent() != nullptr; }

    void writeState(nlohmann::json& out) const;

private:
    void keepOnTop();

    std::shared_ptr<platform::Sprite> slot_;
    platform::AdClient::Position position_ = platform::AdClient::Position::Bottom;
    std::string imgId_;
    std::string link_;
    std::function<void()> pressed_;
};

} // namespace tabby
