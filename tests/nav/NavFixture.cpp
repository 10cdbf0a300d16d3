/*
 * Prepares the game state that navigation tests run on: the symbol package, the room table, a
 * guest player, a message box and empty hooks. Nearly all of it sits in statics, so setup clears
 * the models before filling them, and teardown resets hooks and models again before the base
 * fixture goes. The helpers then change this state for a single test; the one that hands out rooms
 * needs the player that setup has put in place.
 */
#include "NavFixture.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/dao/BaseRoom.h"
#include "games/tabby/dao/ModelStatics.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/dao/Room.h"
#include "games/tabby/dao/RoomsUnlockLogs.h"
#include "games/tabby/ui/GuiMenu.h"
#include "games/tabby/ui/GuiMessage.h"
#include "games/tabby/ui/NavHooks.h"
#include "platform/display/Sprite.h"
#include "util/display/SymbolLibrary.h"

#include <pugixml.hpp>

using namespace tabby;

void NavFixture::SetUp() {
    UiFixture::SetUp();
    ModelStatics::clearAll();
    ASSERT_TRUE(util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/Navigation.pkg"));
    pugi::xml_document rooms;
    ASSERT_TRUE(rooms.load_file(PAWBURY_SOURCE_DIR "/assets/datas/BaseRooms.xml"));
    BaseRoom::loadData(rooms.document_element());
    // A fatal check, so a missing or half-read table stops the test here and not later as a
    // puzzling navigation failure.
    ASSERT_EQ(BaseRoom::allRooms.size(), 10u);
    AllTag::MsgYes = "Yes!";
    AllTag::MsgNo = "No!";
    auto me = std::make_shared<Player>();
    me->fbid = "guest1";
    me->gameCoin = 1000;
    me->kirakiraCoin = 30;
    me->leaderRoom = 1;
    Player::myPlayer = me;
    // Comes after myPlayer is set, because it writes straight into that player.
    ownRooms(1);
    Global::uiMessage = std::make_shared<GuiMessage>();
    NavHooks::storageAndShop = nullptr;
    NavHooks::store = nullptr;
    NavHooks::story = nullptr;
}

void NavFixture::TearDown() {
    NavHooks::storageAndShop = nullptr;
    NavHooks::store = nullptr;
    NavHooks::story = nullptr;
    ModelStatics::clearAll();
    UiFixture::TearDown();
}

void NavFixture::ownRooms(int count) {
    // Starting from an empty list makes a second call replace the rooms; a count of 0 leaves none.
    Player::myPlayer->arryRooms.clear();
    for (int serial = 1; serial <= count; ++serial) {
        auto room = std::make_shared<Room>();
        room->serial = serial;
        Player::myPlayer->arryRooms.push_back(room);
    }
}

void NavFixture::unlockLogs(const std::vector<std::string>& ids) {
    std::string xml = "<RoomsLogs>";
    for (const auto& id : ids) {
        // The fbid is that of the guest made in SetUp. The id goes in unescaped, so it must hold
        // no XML markup characters.
        xml += "<Log><fbid>guest1</fbid><type>buy</type><unlockId>" + id + "</unlockId></Log>";
    }
    xml += "</RoomsLogs>";
    pugi::xml_document doc;
    doc.load_string(xml.c_str());
    RoomsUnlockLogs::loadLogs(doc.document_element());
}

void NavFixture::showBar() {
    // An existing bar is used again, so a second call keeps the same object.
    if (!Global::uiMenu) {
        Global::uiMenu = std::make_shared<GuiMenu>();
    }
    Global::uiMenu->nowPage = "Lobby";
    Global::uiMenu->changeStatus(1, false);
    Global::spMain->addChild(Global::uiMenu);
}
