/*
 * Puts broken text and an account secret into the game's shared state, has the game write that
 * state as JSON, and checks the answer both parsed and as raw text. The statics must be set before
 * stateJson is called, because the answer is a snapshot of them.
 */
#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/Main.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/dao/ModelState.h"
#include "games/tabby/dao/Player.h"
#include "games/tabby/ui/GuiLoading.h"
#include "games/tabby/ui/GuiMessage.h"

#include <nlohmann/json.hpp>

using tabby::Global;

namespace {

using StateWriterTest = UiFixture;

// Text from a server or a file need not be UTF-8; the answer shows such bytes replaced and
// never fails, and the account secret shows only as its fingerprint wherever it is held.
TEST_F(StateWriterTest, TextThatIsNotUtf8IsWrittenReplacedAndTheSecretOnlyAsAFingerprint) {
    const std::string secret = "guest0123456789abcdef0123456789abcdef";
    tabby::BaseSetting::guestId = secret;
    auto player = std::make_shared<tabby::Player>();
    player->fbid = secret;
    player->gameCoin = 250;
    tabby::Player::myPlayer = player;
    Global::uiMessage = std::make_shared<tabby::GuiMessage>();
    Global::uiMessage->openGui("Bad \xC3", "bytes \xff\xfe here", {"OK"});
    tabby::GuiLoading::loadingStatus("Loading \x80");

    tabby::Main game;
    const std::string text = game.stateJson();
    const auto state = nlohmann::json::parse(text);
    // Each bad byte becomes one U+FFFD, which is EF BF BD in UTF-8: FF and FE give two of them,
    // the lone C3 in the title gives one.
    EXPECT_EQ(state["message"]["text"], "bytes \xEF\xBF\xBD\xEF\xBF\xBD here");
    EXPECT_EQ(state["message"]["title"], "Bad \xEF\xBF\xBD");
    EXPECT_EQ(state["loading"]["status"], "Loading \xEF\xBF\xBD");
    EXPECT_EQ(state["model"]["player"]["gameCoin"], 250);

    const std::string fingerprint = tabby::ModelState::fingerprint(secret);
    EXPECT_EQ(state["settings"]["guestId"], fingerprint);
    EXPECT_EQ(state["model"]["player"]["fbid"], fingerprint);
    // The raw text is searched, so a leak in a field not checked here fails too.
    EXPECT_EQ(text.find(secret.substr(5)), std::string::npos);
    EXPECT_EQ(fingerprint.rfind("guest#", 0), 0u);
    // The prefix guest# takes 6 characters, which leaves 8 for the rest.
    EXPECT_EQ(fingerprint.size(), 14u);
    EXPECT_NE(tabby::ModelState::fingerprint(secret + "0"), fingerprint);
    EXPECT_EQ(tabby::ModelState::fingerprint(""), "");
}

} // namespace
