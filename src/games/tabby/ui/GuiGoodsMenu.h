#pragma once

#include "platform/display/Sprite.h"

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {
class MovieClip;
}

namespace tabby {

// GuiGoodsMenu: the pop-up over the lobby with one card per goods type (blocks, videos, food,
// toys); a card opens the storage and shop screen on that type.
class GuiGoodsMenu : public platform::Sprite {
public:
    // The cards, left to right.
    enum Card { CARD_BLOCK, CARD_VIDEO, CARD_FOOD, CARD_TOY, CARD_COUNT };
    // Where the cards and their labels end their slide, and how far they come from below.
    static constexpr float CARD_Y = 176;
    static constexpr float LABEL_Y = 266;
    static constexpr float SLIDE = 500;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double SLIDE_STAGGER = 0.05;

    // The mode the storage and shop screen opens in (0: storage).
    int nowType = 0;

    GuiGoodsMenu();
    ~GuiGoodsMenu() override;
    const char* className() const override { return "GuiGoodsMenu"; }

    // Pops the menu up; a mode other than -1 becomes nowType first.
    void openGui(int mode = -1);
    void updateLangSet();
    // What a card does: the storage and shop screen on its goods type.
    void chooseType(int card);
    // The goods type letter of a card: "B", "V", "F" or "T".
    static const char* typeOf(int card);

    platform::MovieClip& card(int index) const { return *cards_[index]; }
    // Its part of the headless `state` answer.
    void writeState(nlohmann::json& out) const;

private:
    std::shared_ptr<platform::MovieClip> asset_;
    std::array<std::shared_ptr<platform::MovieClip>, CARD_COUNT> cards_;
    std::array<std::shared_ptr<platform::MovieClip>, CARD_COUNT> labels_;
};

} // namespace tabby
