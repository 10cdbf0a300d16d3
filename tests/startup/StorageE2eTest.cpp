#include "ControlSession.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

using e2e::ControlSession;

const fs::path GAME = PAWBURY_GAME_BINARY;

unsigned mode(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

// The account id is in the settings file and the embedded server's database: nobody but the
// player may read either, nor list the folder.
TEST(StorageE2eTest, TheGameKeepsItsStorageForThePlayerAlone) {
    ControlSession game(GAME);
    const nlohmann::json settled = game.send({{"cmd", "settle"}, {"max_ms", 15'000}});
    ASSERT_TRUE(settled["ok"]) << game.log();
    ASSERT_EQ(game.state()["session"]["loggedIn"], true) << game.log();
    EXPECT_EQ(mode(game.storageDir()), 0700u);
    EXPECT_EQ(mode(game.storageDir() / "save"), 0700u);
    EXPECT_EQ(mode(game.storageDir() / "save/BaseSetting.dat"), 0600u);
    EXPECT_EQ(mode(game.storageDir() / "server/pawbury.db"), 0600u);
    EXPECT_TRUE(game.send({{"cmd", "quit"}})["ok"]);
    EXPECT_EQ(game.finish(), 0) << game.log();
}

// Without a home the folder would land under /tmp, where another user could make it first.
TEST(StorageE2eTest, WithoutAHomeTheGameAsksForAStorageFolderInsteadOfUsingTmp) {
    // A game that does start runs until it is stopped; the time limit ends it.
    const std::string command =
        "timeout 30 env -u HOME -u XDG_DATA_HOME " + GAME.string() + " --headless 2>&1 </dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) {
        output += buffer.data();
    }
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("HOME is not set"), std::string::npos) << output;
    EXPECT_NE(output.find("--storage-dir"), std::string::npos) << output;
}

} // namespace
