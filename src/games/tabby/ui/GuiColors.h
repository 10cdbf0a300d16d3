#pragma once

#include "games/tabby/dao/ColorPalette.h"
#include "platform/display/Sprite.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Bitmap;
class MovieClip;
} // namespace platform

namespace tabby {

class Cat;
class RoleSprite;

// GuiColors: the colour palette. It turns a cat's colour attributes into the RGB that cat
// figures are tinted with, by turning the colour wheel `_mcColor` to a hue angle and reading
// row 1 back, and draws block goods as tinted block figures. It is never shown.
class GuiColors : public platform::Sprite, public ColorPalette {
public:
    // The grey of a cat whose colours are all 5 or less (users read the low 24 bits).
    static constexpr std::uint32_t GREY = 0xFFAAAAAA;

    // Builds the palette over `UiColors` (loading Colors.pkg when the library lacks it) and a
    // spare block figure that starts loading "B0001". It becomes the current palette.
    GuiColors();
    ~GuiColors() override;
    const char* className() const override { return "GuiColors"; }

    // Hue angle in degrees of each colour name ("none" is 0).
    std::map<std::string, double> arryAngles;

    // The cat's body colour: grey when every colour is 5 or less, black for an unknown phase,
    // else the palette between its first and second colour at the first colour's amount.
    std::uint32_t getCatColor(const Cat& cat) const;
    std::uint32_t getPureColor(const std::string& colorName, int intensity) const override;
    // The block goods drawn as a block figure tinted with the goods' colour, at a scale; null
    // for goods the catalogue lacks.
    std::shared_ptr<platform::Bitmap> getBlockPic(const std::string& type, const std::string& id, float scale = 1);
    // Tints (and scales, and gives a tail to) a figure as the cat's phase wants.
    void updateCatColor(Cat* cat, RoleSprite* figure) const;

    // The palette at an angle and an intensity: the pixel a drawing of the whole turned palette
    // has in row 1, column intensity. Only that row up to that column is drawn.
    std::uint32_t readColor(double angle, double intensity) const;

    const std::shared_ptr<platform::MovieClip>& asset() const { return asset_; }
    const std::shared_ptr<platform::DisplayObject>& mcColor() const { return mcColor_; }
    const std::shared_ptr<RoleSprite>& roleBlock() const { return roleBlock_; }

private:
    double angleOf(const std::string& colorName) const;

    std::shared_ptr<platform::MovieClip> asset_;
    std::shared_ptr<platform::DisplayObject> mcColor_;
    std::shared_ptr<RoleSprite> roleBlock_;
    std::unique_ptr<Cat> catBlock_;
};

} // namespace tabby
