/*
 * Checks how folders and language are resolved from options, environment and the file system. Each
 * test gets its own temporary root holding a home folder, and a map stands in for the process
 * environment, so the machine's real settings do not reach the lookup. Tests change the map or
 * create folders between calls to resolve() and watch which source wins.
 */
#include "platform/app/DeviceInfo.h"

#include "platform/app/AppOptions.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

using platform::AppOptions;
using platform::DeviceInfo;

class DeviceInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so different tests do not delete each other's
        // folders.
        root = fs::temp_directory_path() /
               ("pw-device-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left behind.
        fs::remove_all(root);
        fs::create_directories(root / "home");
        env["HOME"] = (root / "home").string();
    }
    void TearDown() override { fs::remove_all(root); }

    DeviceInfo resolve(const AppOptions& o, const fs::path& defaultAppDir = {}) {
        return DeviceInfo::resolve(
            o,
            [this](const char* name) -> const char* {
                auto it = env.find(name);
                // Null for an unset variable, as getenv does. The pointer refers to the string in
                // the map and holds until that entry is changed.
                return it == env.end() ? nullptr : it->second.c_str();
            },
            root / "prefix" / "bin" / "pawbury", defaultAppDir);
    }

    fs::path root;
    std::map<std::string, std::string> env;
};

TEST_F(DeviceInfoTest, OptionsWinOverEveryDefault) {
    AppOptions o;
    o.appDir = (root / "app").string();
    o.storageDir = (root / "store").string();
    // Written with an underscore and expected back with a hyphen; LANG below names another
    // language that must lose.
    o.lang = "zh_TW";
    env["XDG_DATA_HOME"] = (root / "data").string();
    env["LANG"] = "ja_JP.UTF-8";
    fs::create_directories(root / "build-app");
    const DeviceInfo d = resolve(o, root / "build-app");
    EXPECT_EQ(d.appDir, root / "app");
    EXPECT_EQ(d.storageDir, root / "store");
    EXPECT_EQ(d.systemLanguage, "zh-TW");
}

TEST_F(DeviceInfoTest, TheBuildTreesAppFolderIsUsedOnlyWhenItExists) {
    // With neither folder present, the result is still the share folder next to bin, though it
    // does not exist.
    EXPECT_EQ(resolve({}, root / "missing").appDir, root / "prefix" / "share" / "pawbury");
    fs::create_directories(root / "build-app");
    EXPECT_EQ(resolve({}, root / "build-app").appDir, root / "build-app");
    // Once installed beside the executable, that copy wins over the build tree it was made from.
    fs::create_directories(root / "prefix" / "share" / "pawbury");
    EXPECT_EQ(resolve({}, root / "build-app").appDir, root / "prefix" / "share" / "pawbury");
}

TEST_F(DeviceInfoTest, StorageFollowsXdgDataHomeAndIgnoresARelativeOne) {
    EXPECT_EQ(resolve({}).storageDir, root / "home" / ".local" / "share" / "pawbury");
    env["XDG_DATA_HOME"] = "relative/data";
    EXPECT_EQ(resolve({}).storageDir, root / "home" / ".local" / "share" / "pawbury");
    env["XDG_DATA_HOME"] = (root / "data").string();
    EXPECT_EQ(resolve({}).storageDir, root / "data" / "pawbury");
}

TEST_F(DeviceInfoTest, DocumentsComeFromTheEnvironmentThenUserDirsThenHome) {
    EXPECT_EQ(resolve({}).documentsDir, root / "home" / "Documents");
    fs::create_directories(root / "home" / ".config");
    // The temporary stream closes at the end of this statement, so the file is complete before
    // resolve() reads it. $HOME in it must expand to the home folder from the map.
    std::ofstream(root / "home" / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n";
    EXPECT_EQ(resolve({}).documentsDir, root / "home" / "Papiers");
    env["XDG_DOCUMENTS_DIR"] = (root / "docs").string();
    EXPECT_EQ(resolve({}).documentsDir, root / "docs");
}

TEST_F(DeviceInfoTest, LanguageComesFromTheLocaleWithoutTheOption) {
    // The encoding after the dot is dropped and the underscore becomes a hyphen.
    env["LC_MESSAGES"] = "zh_CN.UTF-8";
    EXPECT_EQ(resolve({}).systemLanguage, "zh-CN");
}

} // namespace
