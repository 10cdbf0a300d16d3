// Draws the title screen with a message of two price buttons, and with the loading overlay,
// into PNG files: pawbury-ui-shots OUT_FOLDER [LANG].

#include "games/tabby/Global.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SdlBackends.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <iostream>
#include <memory>
#include <string>

using tabby::Global;

namespace {

// Time moves only when this clock is advanced, so animations are stepped by hand: 120 steps of 16
// ms, 1920 ms in all, with the tweens ticked after each one. The pictures then do not depend on
// the machine's speed.
void settle(platform::ManualClock& clock) {
    for (int i = 0; i < 120; ++i) {
        clock.advance(16);
        platform::TweenManager::main().tick();
    }
}

// Draws whatever hangs under Global::spMain at this moment, so the caller must set up and settle
// the screen first.
bool shot(const std::string& file) {
    platform::BitmapData picture(Global::screenWidth, Global::screenHeight, false, 0xFF000000);
    picture.draw(*Global::spMain);
    if (!platform::ImageCodec::savePng(picture, file)) {
        std::cerr << "cannot write " << file << "\n";
        return false;
    }
    std::cout << file << "\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    platform::installSdlBackends();
    if (argc < 2) {
        std::cerr << "usage: pawbury-ui-shots OUT_FOLDER [LANG]\n";
        return 2;
    }
    const std::string out = argv[1];
    auto clock = std::make_shared<platform::ManualClock>(0);
    // Set before any screen is built, so no animation starts on another clock. main keeps its own
    // pointer in order to advance it.
    platform::Clock::setDevice(clock);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    // The symbol packages are loaded before the screens are constructed, and one that fails to
    // load ends the run.
    for (const char* name : {"Common.pkg", "Message.pkg", "Title.pkg", "PlayerCoin.pkg"}) {
        if (!util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) {
            return 1;
        }
    }
    // The language, too, is chosen before any screen is constructed.
    Global::lang = argc > 2 ? argv[2] : "en";
    Global::spMain = std::make_shared<platform::Sprite>();
    Global::uiMessage = std::make_shared<tabby::GuiMessage>();
    Global::uiMainMenu = std::make_shared<tabby::GuiMainMenu>();
    Global::spMain->addChild(Global::uiMainMenu);
    Global::uiMainMenu->init();
    settle(*clock);

    Global::uiMessage->openGui("Speed up", "Finish the video now for 12 Kcoin, or for 300 Gcoin?", {"K=12", "C=300"});
    settle(*clock);
    // A failure is remembered instead of returned, so the second picture is still attempted.
    bool ok = shot(out + "/message-prices.png");
    Global::uiMessage->closeGui();

    tabby::GuiLoading::loadingStatus("Connecting Server......");
    // The clock is not advanced again, so the wheel is turned by hand: four steps of 10 add 40 to
    // its rotation.
    for (int i = 0; i < 4; ++i) {
        tabby::GuiLoading::instance()->wheel()->setRotation(tabby::GuiLoading::instance()->wheel()->rotation() + 10);
    }
    // shot comes first in the condition because && would skip it if ok were already false.
    ok = shot(out + "/loading.png") && ok;
    return ok ? 0 : 1;
}
