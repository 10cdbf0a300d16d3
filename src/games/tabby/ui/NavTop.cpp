#include "games/tabby/ui/NavTop.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiMenu.h"
#include "platform/display/MovieClip.h"

namespace tabby {

bool NavTop::lay(const std::shared_ptr<platform::DisplayObject>& picture, float x, float y, Place place) {
    const auto& menu = Global::uiMenu;
    if (!menu || !picture) {
        return false;
    }
    // Measured from where the sliding part rests in the room state, not where a slide has it
    // now, so a picture laid during the slide ends in its place.
    const float barY = static_cast<float>(Global::screenHeight) - GuiMenu::BAR_HEIGHT;
    picture->setX(x - menu->x() - menu->mcBack().x());
    picture->setY(y - barY - GuiMenu::BACK_Y_SHORT);
    if (place == FIRST) {
        menu->setMcTop(picture);
    } else {
        menu->setSecMcTop(picture);
    }
    return true;
}

} // namespace tabby
