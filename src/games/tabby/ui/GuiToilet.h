#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace platform {
class MovieClip;
class TextField;
} // namespace platform

namespace tabby {

class Cat;
class Room;
class RoomLitter;

// GuiToilet: the litter box of the own room, opened from the room. Every due litter is a star in
// the sand; touching any star picks up the room's oldest litter, coins or an item, through the
// reward pop-up. Closing reports what was picked up and plans the next litters.
class GuiToilet : public platform::Sprite {
public:
    // The sand the stars lie in (inclusive, design-area pixels).
    static constexpr int AREA_MIN_X = 360, AREA_MAX_X = 859, AREA_MIN_Y = 245, AREA_MAX_Y = 469;

    GuiToilet();
    ~GuiToilet() override;
    const char* className() const override { return "GuiToilet"; }

    // Shows `room`'s due litters (at most ToiletMax) over the room.
    void openGui(const std::shared_ptr<Cat>& cat, const std::shared_ptr<Room>& room);
    // Reports the litters picked up since opening and plans the next ones; nothing when none.
    void saveToilet();
    // Gives the main layer its input back.
    void closeGui();
    // Takes the star burst off once the reward has risen.
    void removeStar();
    // A touch on litter button `index` (the order they were made).
    void clickLitter(int index);

    int litterNum() const { return litterNum_; }
    const std::vector<std::shared_ptr<platform::MovieClip>>& buttons() const { return buttons_; }
    const std::vector<std::shared_ptr<RoomLitter>>& clickedLitters() const { return arryClickedLitters; }
    // Its part of the headless `state` answer.
    void writeState(nlohmann::json& out) const;

private:
    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::TextField> txtNow_;
    std::shared_ptr<platform::TextField> txtMax_;
    std::shared_ptr<platform::MovieClip> mcStar_;
    std::vector<std::shared_ptr<platform::MovieClip>> buttons_;
    std::shared_ptr<Cat> cat_;
    std::shared_ptr<Room> room_;
    int litterNum_ = 0;
    // What was picked up, as the report names it (type and id, coins for an unknown item).
    std::vector<std::shared_ptr<RoomLitter>> arryClickedLitters;
};

} // namespace tabby
