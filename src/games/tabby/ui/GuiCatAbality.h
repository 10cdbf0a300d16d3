#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform
namespace util {
class TulaSector;
}

namespace tabby {

class Cat;
class Room;

// GuiCatAbality: the strip at the top of an own room with a cat: the relationship and hunger
// dials with their numbers, the button to the cat's page, and the leader sign: the mark when the
// room is the leader room, else the button that makes it so.
class GuiCatAbality : public platform::Sprite {
public:
    static constexpr float SECTOR_RADIUS = 35;
    static constexpr float SECTOR_START = -90;

    GuiCatAbality();
    ~GuiCatAbality() override;
    const char* className() const override { return "GuiCatAbality"; }

    // Puts the strip on top of the main container with its labels in the current language.
    void openGui();
    // Forgets the cat and takes the strip off the display.
    void closeGui();
    // Shows `cat` and redraws one dial: at once, or sweeping 1 degree a tick from where it was.
    void updateRelationship(const std::shared_ptr<Cat>& cat, bool animate = false);
    void updateHunger(const std::shared_ptr<Cat>& cat, bool animate = false);
    // Both dials of the shown cat, swept; the game clock's second calls it while the strip shows.
    void updateAbalityRate();
    // Takes the status button away, remembers the cat and shows the button again for a cat.
    void initCatContent(const std::shared_ptr<Cat>& cat);
    // The status button and the right leader sign again, for screens that return to the room.
    void updateIcon();
    // Both leader signs off; with a room that holds an own cat, the mark or the button.
    void updateLeader(const std::shared_ptr<Room>& room);
    // The leader button: makes the remembered room the leader room and tells the server.
    void clickLeader();
    // The status button: opens the cat's page.
    void clickCatContent();

    const std::shared_ptr<Cat>& cat() const { return nowCat; }
    // The status button and the two leader signs, for the navigation bar's top places.
    const std::shared_ptr<platform::MovieClip>& btnCatContent() const { return btnCatContent_; }
    const std::shared_ptr<platform::MovieClip>& leaderButton() const { return btnLeader; }
    const std::shared_ptr<platform::MovieClip>& leaderMark() const { return mcLeader; }

    // Its part of the headless `state` answer: the dials, the buttons and the leader sign.
    void writeState(nlohmann::json& out) const;

private:
    void showLeaderSign(bool leader);
    void showStatusButton();

    std::shared_ptr<Cat> nowCat;
    std::shared_ptr<Room> roomIndexInfo;
    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<util::TulaSector> relationshipSector;
    std::shared_ptr<util::TulaSector> hungerSector;
    std::shared_ptr<platform::TextField> txtRelationship_;
    std::shared_ptr<platform::TextField> txtHunger_;
    std::shared_ptr<platform::MovieClip> btnCatContent_;
    // Where the status button is drawn in the strip.
    float statusX_ = 0;
    float statusY_ = 0;
    std::shared_ptr<platform::MovieClip> btnLeader;
    std::shared_ptr<platform::MovieClip> mcLeader;
    int refreshId_ = -1;
};

} // namespace tabby
