#include "ControlSession.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using e2e::ControlSession;
using nlohmann::json;

json lastSeen(const TempDir& storage) {
    return json::parse(TempDir::read(storage.path() / "save" / "LastSeen.json"));
}

// A login records when the account was seen, by fingerprint in a private file; coming back within
// the hour opens the room without the away page and moves the record on.
TEST(AwayE2eTest, ALoginRecordsTheVisitAndAReturnWithinTheHourShowsNoPage) {
    TempDir storage;
    const std::vector<std::string> args{"--storage-dir", storage.str(), "--lang", "en"};
    std::string account;
    std::int64_t first = 0;
    {
        ControlSession game(PAWBURY_GAME, args);
        ASSERT_TRUE(game.settle(15'000)) << game.log();
        ASSERT_TRUE(game.enterFirstRoom()) << game.log();
        const json seen = lastSeen(storage);
        ASSERT_EQ(seen.size(), 1u) << seen.dump();
        account = seen.begin().key();
        first = seen.begin().value();
        EXPECT_EQ(account, game.state()["model"]["player"]["fbid"]) << "kept by the account's fingerprint";
        struct stat st {};
        ASSERT_EQ(::stat((storage.path() / "save" / "LastSeen.json").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
        EXPECT_EQ(game.finish(), 0) << game.log();
    }
    ControlSession again(PAWBURY_GAME, args);
    ASSERT_TRUE(again.settle(15'000)) << again.log();
    ASSERT_TRUE(again.enterFirstRoom()) << again.log();
    const json state = again.state();
    EXPECT_EQ(state["page"], "Room");
    EXPECT_EQ(state["away"]["shown"], false);
    EXPECT_GE(lastSeen(storage)[account].get<std::int64_t>(), first);
}

} // namespace
