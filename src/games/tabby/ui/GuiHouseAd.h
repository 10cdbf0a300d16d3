#pragma once

#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class BitmapData;
class MovieClip;
} // namespace platform

namespace tabby {

// GuiHouseAd: a full-screen house advertisement over everything, with its closing button shown
// from the first moment. A press on the picture opens its web address; the button takes it away.
class GuiHouseAd : public platform::Sprite {
public:
    static constexpr float MAX_PICTURE_WIDTH = 800;
    static constexpr float MAX_PICTURE_HEIGHT = 520;
    static constexpr std::uint32_t BACKDROP_COLOR = 0x2A1712;
    static constexpr float BACKDROP_ALPHA = 0.9f;

    GuiHouseAd();
    const char* className() const override { return "GuiHouseAd"; }

    // `pressed` runs after a press on the picture has opened its address; `dismissed` after the
    // closing button has taken the advertisement away.
    void setHandlers(std::function<void()> pressed, std::function<void()> dismissed) {
        pressed_ = std::move(pressed);
        dismissed_ = std::move(dismissed);
    }

    // Shows the picture on top of the main container.
    void open(const std::shared_ptr<platform::BitmapData>& picture, const std::string& imgId, const std::string& link);
    // What a press of the closing button does.
    void close();
    bool isShown() const { return parent() != nullptr; }
    const std::string& imgId() const { return imgId_; }
    const std::string& link() const { return link_; }

    void writeState(nlohmann::json& out) const;

private:
    void keepOnTop();

    std::shared_ptr<platform::Sprite> picture_;
    std::shared_ptr<platform::MovieClip> btnClose_;
    std::string imgId_;
    std::string link_;
    std::function<void()> pressed_;
    std::function<void()> dismissed_;
};

} // namespace tabby
