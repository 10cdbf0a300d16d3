/*
 * Builds a one-line text input with a drawn frame for a message box: make clears an earlier pair
 * and returns a new one that is not yet attached, and show puts it into the box and gives it the
 * focus.
 */
#include "games/tabby/ui/MessageTextEntry.h"

#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Graphics.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "util/display/TulaDisplay.h"

namespace tabby {

namespace {

// Below the box's message text, above its buttons.
constexpr float FIELD_TOP = 128;
constexpr float FIELD_HEIGHT = 34;

} // namespace

MessageTextEntry MessageTextEntry::make(GuiMessage& box, const Look& look) {
    // The pair is found again by name, so an old one has to go before another with the same names
    // joins the box.
    remove(box, look);
    const platform::MovieClip& panel = box.mcBack();
    const float x = panel.x() + look.margin;
    const float y = panel.y() + FIELD_TOP;
    // With a panel 400 wide and a margin of 20 the frame is 360 wide, and the field inside it 344
    // by 26.
    const float width = panel.width() - 2 * look.margin;

    MessageTextEntry entry;
    entry.frame = std::make_shared<platform::Shape>();
    entry.frame->setName(look.frameName);
    auto& g = entry.frame->graphics();
    g.lineStyle(2, 0x8A5A44);
    g.beginFill(0xFFF8EC);
    g.drawRoundRect(x, y, width, FIELD_HEIGHT, 14);
    g.endFill();

    entry.field = std::make_shared<platform::TextField>();
    entry.field->setName(look.fieldName);
    // The look of the box's own message text.
    if (auto message = std::dynamic_pointer_cast<platform::TextField>(ScreenKit::find(panel, "_txtMessage"))) {
        entry.field->setFontId(message->fontId());
        entry.field->setColor(message->color());
    }
    entry.field->setSize(20);
    entry.field->setX(x + 8);
    entry.field->setY(y + 4);
    entry.field->setWidth(width - 16);
    entry.field->setHeight(FIELD_HEIGHT - 8);
    entry.field->setInput(true);
    entry.field->setMaxChars(look.maxChars);
    return entry;
}

void MessageTextEntry::show(GuiMessage& box) const {
    // The frame goes in first, so its fill lies behind the text.
    box.addChild(frame);
    box.addChild(field);
    // A box that is not on the stage gets the field but no focus, so it should be on display
    // before this call.
    if (auto* stage = box.stage()) {
        stage->setFocus(field.get());
    }
}

void MessageTextEntry::remove(GuiMessage& box, const Look& look) {
    util::TulaDisplay::removeFromParent(box.getChildByName(look.fieldName));
    util::TulaDisplay::removeFromParent(box.getChildByName(look.frameName));
}

} // namespace tabby
