#include "games/tabby/util/social/SocialNameDialog.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "util/display/TulaDisplay.h"

#include <memory>

namespace tabby {

namespace {

const char* const TITLE = "Sign in";
const char* const PROMPT = "Choose the name your friends will see.";
const float FIELD_MARGIN = 60;
const float FIELD_HEIGHT = 34;
// Between the prompt and the button row.
const float FIELD_TOP = 128;

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

void SocialNameDialog::ask(std::function<void(std::optional<std::string>)> done) {
    const auto& box = Global::uiMessage;
    if (!box) {
        done(std::nullopt);
        return;
    }
    // A dialog that another message replaced never answered: its field goes now.
    util::TulaDisplay::removeFromParent(box->getChildByName(FIELD_NAME));
    util::TulaDisplay::removeFromParent(box->getChildByName(FRAME_NAME));

    const platform::MovieClip& panel = box->mcBack();
    const float x = panel.x() + FIELD_MARGIN;
    const float y = panel.y() + FIELD_TOP;
    const float width = panel.width() - 2 * FIELD_MARGIN;

    auto frame = std::make_shared<platform::Shape>();
    frame->setName(FRAME_NAME);
    frame->graphics().lineStyle(2, 0x8A5A44);
    frame->graphics().beginFill(0xFFF8EC);
    frame->graphics().drawRoundRect(x, y, width, FIELD_HEIGHT, 14);
    frame->graphics().endFill();

    auto field = std::make_shared<platform::TextField>();
    field->setName(FIELD_NAME);
    // The look of the box's own message text.
    if (auto message = std::dynamic_pointer_cast<platform::TextField>(ScreenKit::find(panel, "_txtMessage"))) {
        field->setFontId(message->fontId());
        field->setColor(message->color());
    }
    field->setSize(20);
    field->setX(x + 8);
    field->setY(y + 4);
    field->setWidth(width - 16);
    field->setHeight(FIELD_HEIGHT - 8);
    field->setInput(true);
    field->setMaxChars(MAX_CHARS);

    std::weak_ptr<platform::TextField> typed = field;
    std::weak_ptr<platform::Shape> drawn = frame;
    box->openGui(TITLE, PROMPT, {"Cancel", "OK"}, [typed, drawn, done](int button) {
        auto shown = typed.lock();
        std::string name = shown ? trimmed(shown->text()) : "";
        util::TulaDisplay::removeFromParent(shown);
        util::TulaDisplay::removeFromParent(drawn.lock());
        done(button == 1 ? std::optional<std::string>(name) : std::nullopt);
    });
    box->addChild(frame);
    box->addChild(field);
    if (auto* stage = box->stage()) {
        stage->setFocus(field.get());
    }
}

} // namespace tabby
