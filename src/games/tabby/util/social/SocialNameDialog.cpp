/*
 * Asks for a name by opening the shared message box and showing a text entry on it. The box's
 * button callback reads the field, takes field and frame off the display, and only then hands the
 * result to the caller.
 */
#include "games/tabby/util/social/SocialNameDialog.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/MessageTextEntry.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "util/display/TulaDisplay.h"

#include <memory>

namespace tabby {

namespace {

// Strips spaces and tabs at both ends, so "  Mia " gives "Mia"; blank text gives "" before substr
// could be handed npos as a start.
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
    const MessageTextEntry entry = MessageTextEntry::make(
        *box, {SocialNameDialog::FIELD_NAME, SocialNameDialog::FRAME_NAME, SocialNameDialog::MAX_CHARS, 60});
    const auto& field = entry.field;
    const auto& frame = entry.frame;
    // Weak pointers keep the callback from prolonging the life of field or frame; if the field is
    // gone, the name becomes "".
    std::weak_ptr<platform::TextField> typed = field;
    std::weak_ptr<platform::Shape> drawn = frame;
    box->openGui(AllTag::SocialNameSubject, AllTag::SocialNamePrompt, {"Cancel", "OK"},
                 [typed, drawn, done](int button) {
                     auto shown = typed.lock();
                     std::string name = shown ? trimmed(shown->text()) : "";
                     util::TulaDisplay::removeFromParent(shown);
                     util::TulaDisplay::removeFromParent(drawn.lock());
                     // Button 1 is "OK" in the list above.
                     done(button == 1 ? std::optional<std::string>(name) : std::nullopt);
                 });
    entry.show(*box);
}

} // namespace tabby
