/*
 * Rebuilds two rows of icons from a video's data: colours run rightwards from x = 0, attributes
 * leftwards from it. Both holders are emptied first, so one pair can be reused for video after
 * video.
 */
#include "games/tabby/util/VideoIcons.h"

#include "games/tabby/dao/AttributeColors.h"
#include "games/tabby/dao/BaseItemGoods.h"
#include "games/tabby/util/VideoAttribute.h"
#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"

#include <iterator>

namespace tabby {

namespace {

// In the order of the colour attributes.
const char* const COLOR_ICONS[] = {"McVidColor_Red",   "McVidColor_Pink",  "McVidColor_Orange", "McVidColor_Yellow",
                                   "McVidColor_Green", "McVidColor_Black", "McVidColor_Blue",   "McVidColor_Purple"};
// COLOR_ICONS is indexed by colour number, so a colour added without an icon stops the build here.
static_assert(std::size(COLOR_ICONS) == AttributeColors::COUNT);

} // namespace

void VideoIcons::show(const BaseItemGoods& video, platform::Sprite& colors, platform::Sprite& attributes) {
    colors.removeChildren();
    attributes.removeChildren();
    float x = 0;
    for (int i = 0; i < AttributeColors::COUNT; ++i) {
        if (video.colors.at(i) <= 0) {
            continue;
        }
        auto icon = util::SymbolLibrary::main().createOrEmpty(COLOR_ICONS[i]);
        icon->setName(COLOR_ICONS[i]);
        icon->setX(x);
        colors.addChild(icon);
        // With icons 40 and 30 wide, the first stands at 0 and the second at 40 + 15 = 55.
        x += icon->width() + ICON_GAP;
    }
    // A video may have no attribute list; its colour icons are already in place.
    if (!video.arrayVideos) {
        return;
    }
    float right = 0;
    for (const auto& entry : video.arrayVideos->entries()) {
        const VideoAttribute* attribute = VideoAttribute::find(entry.first);
        // A word that is not in the attribute table is skipped and leaves no gap.
        if (!attribute) {
            continue;
        }
        auto icon = util::SymbolLibrary::main().createOrEmpty(attribute->icon);
        icon->setName(attribute->icon);
        // The width is taken off before placing, as x is the icon's left edge: widths 40 and 30
        // give -40, then -40 - 15 - 30 = -85.
        right -= icon->width();
        icon->setX(right);
        right -= ICON_GAP;
        attributes.addChild(icon);
    }
}

} // namespace tabby
