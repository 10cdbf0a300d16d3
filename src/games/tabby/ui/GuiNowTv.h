#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace platform {
class Bitmap;
class MovieClip;
class Sprite;
class TextField;
} // namespace platform

namespace tabby {

class Room;

// GuiNowTv: the TV screen of a video still playing on a room's TV: what it is, how long it has
// left, and two ways out: stop it (it is lost) or pay Kcoin to finish it at once, one Kcoin for
// every started hour left.
class GuiNowTv : public platform::Sprite {
public:
    // Milliseconds of play time one Kcoin buys.
    static constexpr double costTime = 3'600'000;
    // Which question is open.
    static constexpr int MESSAGE_NONE = 0, MESSAGE_SPEED_UP = 1, MESSAGE_STOP = 2;

    GuiNowTv();
    ~GuiNowTv() override;
    const char* className() const override { return "GuiNowTv"; }

    // Fills the screen for `room`'s video and fades it in.
    void init(const std::shared_ptr<Room>& room);
    // The countdown: closes the screen when the video has ended, refreshes an open speed-up
    // question when the price has changed.
    void updateTime();
    // The two buttons.
    void clickSpeedUp();
    void clickStop();

    // Kcoin to finish a video with `leftMs` to play: one per started hour, 0 when it has ended.
    static int priceFor(double leftMs);

    int messageMode() const { return messageMode_; }
    int cost() const { return cost_; }
    const std::shared_ptr<Room>& NowRoom() const { return room_; }
    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    // Its part of the headless `state` answer.
    void writeState(nlohmann::json& out) const;

private:
    void answerSpeedUp(int choice);
    void answerStop(int choice);
    void openSpeedUpQuestion(bool show);
    void closeToRoom();
    double leftMs() const;

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::TextField> txtName_;
    std::shared_ptr<platform::TextField> txtDescript_;
    std::shared_ptr<platform::TextField> txtTime_;
    std::shared_ptr<platform::MovieClip> mcStopTv_;
    std::shared_ptr<platform::MovieClip> mcPlay_;
    std::shared_ptr<platform::MovieClip> btnSpeedUp_;
    std::shared_ptr<platform::MovieClip> btnStop_;
    std::shared_ptr<platform::Sprite> mcAttrColor_;
    std::shared_ptr<platform::Sprite> mcAttrIconContent_;
    std::shared_ptr<platform::Bitmap> bmpVideo;
    std::shared_ptr<Room> room_;
    int cost_ = 0;
    int messageMode_ = MESSAGE_NONE;
    bool refreshing_ = false;
};

} // namespace tabby
