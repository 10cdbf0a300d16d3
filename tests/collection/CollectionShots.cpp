// Draws the compose screen, the album and a kind's page over the shipped packages and tables
// into PNG files, for review: pw_collection_shots OUT_FOLDER [LANG].

#include "games/tabby/Global.h"
#include "games/tabby/dao/AssetManager.h"
#include "games/tabby/dao/BaseCat.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/CatsAlbum.h"
#include "games/tabby/dao/Storage.h"
#include "games/tabby/ui/GuiAlbum.h"
#include "games/tabby/ui/GuiAlbumContent.h"
#include "games/tabby/ui/GuiCompose.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/ImageCodec.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/TulaParameter.h"

#include <iostream>
#include <memory>
#include <string>

using namespace tabby;

namespace {

// Shared by the helpers below; main() has to create both before the first settle().
std::shared_ptr<platform::ManualClock> clock_;
std::shared_ptr<platform::Stage> stage_;

// Runs the screens ahead in frames of 16 ms without waiting in real time; 1'500 ms become 94
// frames, or 1504 ms. The clock moves before the scheduler, the tweens and the stage, which then
// work with the new time.
void settle(int ms) {
    for (int t = 0; t < ms; t += 16) {
        clock_->advance(16);
        platform::Scheduler::main().tick();
        platform::TweenManager::main().tick();
        stage_->enterFrame();
    }
}

// Draws the main container alone onto an opaque ground, whose colour shows wherever the screen
// leaves a gap. The path goes to standard output and an error to standard error, so the list of
// pictures can be used by itself.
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

} // namespace

int main(int argc, char** argv) {
    // The exit code is 2 for a wrong call, and 1 when a package, a table or a picture fails.
    if (argc < 2) {
        std::cerr << "usage: pw_collection_shots OUT_FOLDER [LANG]\n";
        return 2;
    }
    const std::string out = argv[1];
    Global::lang = argc > 2 ? argv[2] : "en";
    // With a fixed start and a clock moved by settle() alone, the pictures do not depend on when
    // the program is run.
    clock_ = std::make_shared<platform::ManualClock>(1'800'000'000'000);
    platform::Clock::setDevice(clock_);
    util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_APP, PAWBURY_APP_DIR);
    for (const char* name : {"Common.pkg", "Message.pkg", "CatParts.pkg", "Collection.pkg"}) {
        if (!util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/" + name)) {
            return 1;
        }
    }
    if (!AssetManager::loadTablesNow(Global::lang)) {
        return 1;
    }
    // No tutorial pages, and no settings file written.
    BaseSetting::TeachCollection = BaseSetting::TeachAlbum = true;
    Global::spMain = std::make_shared<platform::Sprite>();
    stage_ = std::make_shared<platform::Stage>(static_cast<float>(Global::screenWidth),
                                               static_cast<float>(Global::screenHeight));
    stage_->addChild(Global::spMain);

    // Two recipes ready, two not; one, two and three ingredients.
    Storage::arrayStorages.emplace();
    Storage::updateStorageCount("D", "0001", 1);
    Storage::updateStorageCount("D", "0002", 7);
    Storage::updateStorageCount("D", "0014", 1);
    Storage::updateStorageCount("T", "0001", 2);
    Global::uiCompose = std::make_shared<GuiCompose>();
    Global::uiCompose->openGui();
    // Gives the opening animation time to finish before the picture is taken.
    settle(1'500);
    bool ok = shot(out + "/collection-compose-" + Global::lang + ".png");
    // Clears the container, which would otherwise still hold the compose screen when the album is
    // drawn.
    Global::removeUiWithBlackAll();
    Global::uiCompose->release();

    // A few kinds found, one of them new.
    const auto& kinds = BaseCat::arryAlbumCats;
    // The kinds are picked by index, and one beyond the end of the table is passed over. An entry
    // starts out as new, so the mark is taken off these four; kind 5, added below, keeps it.
    for (std::size_t i : {0u, 2u, 3u, 7u}) {
        if (i < kinds.size()) {
            CatsAlbum::addCatAlbum(kinds[i]->type + kinds[i]->id, "2026/12/01")->isNew = false;
        }
    }
    if (kinds.size() > 5) {
        CatsAlbum::addCatAlbum(kinds[5]->type + kinds[5]->id, "2026/12/24");
    }
    Global::uiAlbum = std::make_shared<GuiAlbum>();
    Global::uiAlbum->openGui();
    settle(1'500);
    // The call stands to the left of && so that this picture is drawn even when an earlier one
    // failed, while that failure still reaches the exit code.
    ok = shot(out + "/collection-album-" + Global::lang + ".png") && ok;

    CatsAlbum::addCatAlbum(kinds[0]->type + kinds[0]->id, "2026/12/24");
    Global::uiAlbum->clickCard(0);
    settle(1'500);
    ok = shot(out + "/collection-albumpage-" + Global::lang + ".png") && ok;
    Global::removeUiWithBlackAll();
    // Index 1 is not among the kinds added above, so this opens the page of a kind not found yet.
    Global::uiAlbum->clickCard(1);
    settle(1'500);
    ok = shot(out + "/collection-albumunknown-" + Global::lang + ".png") && ok;
    // The screens and the stage are let go here, because the order in which static objects of
    // different source files are destroyed after main() is not fixed.
    Global::reset();
    stage_.reset();
    return ok ? 0 : 1;
}
