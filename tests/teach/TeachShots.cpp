// Draws every tutorial step as the player meets it, over the room screen with the coin bar, once
// the hint has arrived, into PNG files for review: pw_teach_shots OUT_FOLDER [LANG].

#include "games/tabby/Global.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/Cat.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiPlayerCoin.h"
#include "games/tabby/ui/GuiRoom.h"
#include "games/tabby/ui/GuiTeach.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/ImageCodec.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

using namespace tabby;

namespace {

std::shared_ptr<platform::ManualClock> clock_;
std::shared_ptr<platform::Stage> stage_;

// Lets time pass in 16 ms frames: scheduled calls first, then tweens, then the stage's own frame,
// so the picture reflects what fell due in that frame. The clock moves only here, by whole frames,
// so a span is rounded up: 1500 ms takes 94 frames and ends at 1504, while 3600 ms is exactly 225.
void settle(int ms) {
    for (int t = 0; t < ms; t += 16) {
        clock_->advance(16);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage_->enterFrame();
    }
}

// Paints the main sprite over a new opaque bitmap, so nothing from the step before shows through.
// A failed write is reported and returned rather than ending the run, which lets the caller go on
// to the next step.
bool shot(const std::string& file) {
    platform::BitmapData picture(Global::screenWidth, Global::screenHeight, false, 0xFFF4E6D0);
    picture.draw(*Global::spMain);
    if (!platform::ImageCodec::savePng(picture, file)) {
        std::cerr << "cannot write " << file << "\n";
        return false;
    }
    std::cout << file << "\n";
    return true;
}

// Needs clock_ to be set already, since the kitten's times are read from it. The kitten is put in
// room 1, the same number main passes when it opens the room.
std::shared_ptr<Player> playerWithKitten(const std::string& fbid) {
    auto player = std::make_shared<Player>();
    player->fbid = fbid;
    player->gameCoin = 1200;
    player->kirakiraCoin = 30;
    player->addRoom();
    auto cat = std::make_shared<Cat>();
    cat->serial = 1;
    cat->room = 1;
    cat->phase = Cat::CAT_PHASE_CHILD_PURE;
    cat->catid = "C0001";
    cat->fullship = 80;
    cat->friendship = 40;
    // Both times equal the present moment of the manual clock, so the kitten starts with no time
    // gone since it last ate or played.
    cat->eatLatestTime = clock_->nowMs();
    cat->playLatestTime = clock_->nowMs();
    player->arryCats.push_back(cat);
    return player;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: pw_teach_shots OUT_FOLDER [LANG]\n";
        return 2;
    }
    const std::string out = argv[1];
    Global::lang = argc > 2 ? argv[2] : "en";
    Global::screenWidth = 1136;
    Global::screenHeight = 640;
    // A fixed starting instant, not the real time, gives each run the same clock readings. It has
    // to be in place before the players are made and before settle runs.
    clock_ = std::make_shared<platform::ManualClock>(1'800'000'000'000);
    platform::Clock::setDevice(clock_);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    // The tutorial writes the settings file as it opens: into a folder of this run's own.
    std::string storage = (std::filesystem::temp_directory_path() / "pw-teach-shots-XXXXXX").string();
    // mkdtemp writes the folder's real name over the XXXXXX in the string itself, so storage holds
    // the true path from here on, both for the root and for the removal at the end.
    if (!mkdtemp(storage.data())) {
        return 1;
    }
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage);
    // The room opens no step by itself: each is asked for below.
    BaseSetting::TeachNew = BaseSetting::TeachVisit = true;
    for (const char* name :
         {"Common.pkg", "Message.pkg", "PlayerCoin.pkg", "CatParts.pkg", "Room.pkg", "Care.pkg", "Shell.pkg"}) {
        if (!util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) {
            return 1;
        }
    }
    if (!AssetManager::loadTablesNow(Global::lang)) {
        return 1;
    }
    Global::spMain = std::make_shared<platform::Sprite>();
    stage_ = std::make_shared<platform::Stage>(static_cast<float>(Global::screenWidth),
                                               static_cast<float>(Global::screenHeight));
    stage_->addChild(Global::spMain);
    Storage::arrayStorages.emplace();
    Player::myPlayer = playerWithKitten("me");
    const auto friendPlayer = playerWithKitten("friend");
    Global::uiPlayerCoin = std::make_shared<GuiPlayerCoin>();
    Global::spMain->addChild(Global::uiPlayerCoin);
    Global::uiPlayerCoin->init();
    Global::uiRoom = std::make_shared<GuiRoom>();
    Global::uiTeach = std::make_shared<GuiTeach>();

    bool ok = true;
    for (const char* step : {"TeachNew", "TeachVisit", "TeachTouch", "TeachEat", "TeachFirstCat", "TeachLitter",
                             "TeachCollection", "TeachAlbum", "TeachStatus", "TeachFriend"}) {
        // The visiting step is shown in the friend's room and the others in the player's own. The
        // room is opened and released for each step, so none inherits the room left by the one
        // before.
        Global::uiRoom->init(std::string(step) == "TeachVisit" ? friendPlayer : Player::myPlayer, 1);
        settle(1'500);
        Global::uiTeach->openGui(step);
        settle(3'600);
        // The call stands left of && so that it still runs after an earlier failure; with the
        // operands swapped, one failed write would skip the remaining pictures. For TeachEat in
        // English the name ends in /teach-TeachEat-en.png.
        ok = shot(out + "/teach-" + step + "-" + Global::lang + ".png") && ok;
        Global::uiTeach->closeGui();
        Global::uiRoom->release();
    }
    Global::reset();
    Player::myPlayer.reset();
    stage_.reset();
    std::filesystem::remove_all(storage);
    return ok ? 0 : 1;
}
