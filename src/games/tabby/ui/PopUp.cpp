#include "games/tabby/ui/PopUp.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/ScreenRegistry.h"
#include "platform/display/Sprite.h"
#include "platform/time/Scheduler.h"
#include "util/sound/TulaSound.h"

namespace tabby {

void PopUp::open(const std::shared_ptr<platform::DisplayObject>& ui, bool clickSound) {
    if (!ui) {
        return;
    }
    if (clickSound) {
        util::TulaSound::addSound(CLICK_SOUND);
    }
    Global::popUiWithBlack(ui);
    raiseBars();
}

void PopUp::close(const std::shared_ptr<platform::DisplayObject>& shown, bool clickSound) {
    // A copy: the caller may pass an element of the stack itself.
    const std::shared_ptr<platform::DisplayObject> ui = shown;
    if (!ui) {
        return;
    }
    if (clickSound) {
        util::TulaSound::addSound(CLICK_SOUND);
    }
    // The stack and the display may hold the last references; the handler that closes the
    // pop-up runs on after this returns.
    platform::Scheduler::main().callLater([keep = ui] {});
    Global::removeUiWithBlack(ui);
    raiseBars();
}

void PopUp::raiseBars() {
    if (!Global::spMain) {
        return;
    }
    // A bar that is not shown (on the title screen) stays away.
    for (const auto& bar : Global::screens().bars()) {
        if (bar->parent() == Global::spMain.get()) {
            Global::spMain->addChild(bar);
        }
    }
}

} // namespace tabby
