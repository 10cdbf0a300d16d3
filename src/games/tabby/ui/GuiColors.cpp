#include "games/tabby/ui/GuiColors.h"

#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/map/RoleSprite.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"

#include <cmath>

namespace tabby {

namespace {

// Where the block picture sits around the block figure's origin.
constexpr float BLOCK_X = -52, BLOCK_Y = -116, BLOCK_W = 100, BLOCK_H = 120;

bool knownPhase(int phase) {
    return phase == Cat::CAT_PHASE_BLOCK || phase == Cat::CAT_PHASE_CHILD_PURE || phase == Cat::CAT_PHASE_CHILD_TAIL ||
           phase == Cat::CAT_PHASE_ADULD_NORMAL || phase == Cat::CAT_PHASE_ADULD_CHANGE;
}

} // namespace

GuiColors::GuiColors()
    : arryAngles{{Cat::CAT_COLOR_ORANGE, 0},   {Cat::CAT_COLOR_PINK, 45},    {Cat::CAT_COLOR_RED, 90},
                 {Cat::CAT_COLOR_PURPLE, 135}, {Cat::CAT_COLOR_BLUE, 180},   {Cat::CAT_COLOR_BLACK, 225},
                 {Cat::CAT_COLOR_GREEN, 270},  {Cat::CAT_COLOR_YELLOW, 315}, {Cat::CAT_COLOR_NONE, 0}},
      catBlock_(std::make_unique<Cat>()) {
    setName("uiColors");
    UiPackage::ensure("UiColors", "Colors.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiColors");
    addChild(asset_);
    // Without its wheel the palette is empty, so every colour reads black.
    mcColor_ = ScreenKit::part<platform::DisplayObject>(*asset_, "_mcColor", "GuiColors");
    roleBlock_ = std::make_shared<RoleSprite>();
    roleBlock_->loadPicture("B0001");
    catBlock_->phase = Cat::CAT_PHASE_BLOCK;
    ColorPalette::setCurrent(this);
}

GuiColors::~GuiColors() {
    if (ColorPalette::current() == this) {
        ColorPalette::setCurrent(nullptr);
    }
}

double GuiColors::angleOf(const std::string& colorName) const {
    auto it = arryAngles.find(colorName);
    return it == arryAngles.end() ? 0 : it->second;
}

std::uint32_t GuiColors::readColor(double angle, double intensity) const {
    if (!mcColor_) {
        return 0;
    }
    mcColor_->setRotation(float(angle));
    const int column = int(std::trunc(intensity));
    // The palette's width and height as the turned wheel spans them, like a full drawing's.
    const platform::Rect bounds = asset_->getBounds(asset_.get());
    const int width = int(bounds.width);
    const int height = int(bounds.height);
    if (column < 0 || column >= width || height < 2) {
        return 0;
    }
    // The compositor steps its source position along a row from the row's first pixel, so the
    // row is drawn from column 0 up to the one read: the same steps give the same pixel.
    platform::BitmapData row(column + 1, 2, true, 0);
    const platform::Rect onlyRow{0, 1, float(column + 1), 1};
    row.draw(*asset_, nullptr, nullptr, &onlyRow);
    return row.getPixel(column, 1);
}

std::uint32_t GuiColors::getCatColor(const Cat& cat) const {
    if (!knownPhase(cat.phase)) {
        return 0;
    }
    bool faint = true;
    if (cat.colors) {
        for (int i = 0; i < AttributeColors::COUNT; ++i) {
            faint = faint && cat.colors->at(i) <= 5;
        }
    }
    if (faint) {
        return GREY;
    }
    const std::string c1 = cat.getFirstColor();
    const std::string c2 = cat.getSecondColor(c1);
    const double m1 = cat.getColorValue(c1);
    const double m2 = cat.getColorValue(c2);
    double a1 = angleOf(c1), a2 = angleOf(c2);
    // Orange and yellow meet across 0: the blend takes the short way round.
    if (a1 == 0 && a2 == 315) {
        a1 = 360;
    } else if (a1 == 315 && a2 == 0) {
        a2 = 360;
    }
    // With no amount in either colour there is no share to blend by; the first colour's own
    // angle is the nearest sensible answer.
    const double angle = m1 + m2 != 0 ? a1 + (a2 - a1) * m2 / (m1 + m2) : a1;
    return readColor(angle, m1);
}

std::uint32_t GuiColors::getPureColor(const std::string& colorName, int intensity) const {
    return readColor(angleOf(colorName), intensity);
}

std::shared_ptr<platform::Bitmap> GuiColors::getBlockPic(const std::string& type, const std::string& id, float scale) {
    auto goods = BaseItemGoods::getItemById(type, id);
    if (!goods) {
        util::DebugLog::write("GuiColors.getBlockPic: no goods " + type + id);
        return nullptr;
    }
    catBlock_->initTempBlock(goods.get());
    catBlock_->phase = Cat::CAT_PHASE_BLOCK;
    const std::uint32_t c = getCatColor(*catBlock_);
    roleBlock_->changeColor(c, c, c);
    return util::TulaDisplay::createBitmap(*roleBlock_, BLOCK_X, BLOCK_Y, BLOCK_W, BLOCK_H, scale, scale);
}

void GuiColors::updateCatColor(Cat* cat, RoleSprite* figure) const {
    if (!cat || !figure) {
        return;
    }
    switch (cat->phase) {
    case Cat::CAT_PHASE_BLOCK: {
        const std::uint32_t c = getCatColor(*cat);
        figure->changeColor(c, c, c);
        break;
    }
    case Cat::CAT_PHASE_CHILD_PURE: {
        figure->changeTail(RoleSprite::TAIL_NORMAL);
        const std::uint32_t c = getCatColor(*cat);
        const std::uint32_t e = cat->getEyesColor(this);
        figure->changeColor(c, c, e);
        break;
    }
    case Cat::CAT_PHASE_CHILD_TAIL: {
        figure->changeTail(RoleSprite::TAIL_GRADIENT);
        const std::uint32_t c = getCatColor(*cat);
        // The tail colour leaves out the eye colour, so the eyes are chosen first.
        const std::uint32_t e = cat->getEyesColor(this);
        const std::uint32_t t = cat->getTailColor(this);
        figure->setScaleX(1.2f);
        figure->setScaleY(1.2f);
        figure->changeColor(c, t, e);
        break;
    }
    default:
        figure->setScaleX(0.75f);
        figure->setScaleY(0.75f);
        if (cat->catid == "C9999") {
            figure->changeColorC9999(cat->mainColor);
        }
        break;
    }
}

} // namespace tabby
