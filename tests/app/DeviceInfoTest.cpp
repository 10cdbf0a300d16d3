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
        root_ = fs::temp_directory_path() /
                ("pw-device-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        env_["HOME"] = (root_ / "home").string();
    }
    void TearDown() override { fs::remove_all(root_); }

    DeviceInfo resolve(const AppOptions& o, const fs::path& defaultAppDir = {}) {
        return DeviceInfo::resolve(
            o,
            [this](const char* name) -> const char* {
                auto it = env_.find(name);
                return it == env_.end() ? nullptr : it->second.c_str();
            },
            root_ / "prefix" / "bin" / "pawbury", defaultAppDir);
    }

    fs::path root_;
    std::map<std::string, std::string> env_;
};

TEST_F(DeviceInfoTest, OptionsWinOverEveryDefault) {
    AppOptions o;
    o.appDir = (root_ / "app").string();
    o.storageDir = (root_ / "store").string();
    o.lang = "zh_TW";
    env_["XDG_DATA_HOME"] = (root_ / "data").string();
    env_["LANG"] = "ja_JP.UTF-8";
    fs::create_directories(root_ / "build-app");
    const DeviceInfo d = resolve(o, root_ / "build-app");
    EXPECT_EQ(d.appDir, root_ / "app");
    EXPECT_EQ(d.storageDir, root_ / "store");
    EXPECT_EQ(d.systemLanguage, "zh-TW");
}

TEST_F(DeviceInfoTest, TheBuildTreesAppFolderIsUsedOnlyWhenItExists) {
    EXPECT_EQ(resolve({}, root_ / "missing").appDir, root_ / "prefix" / "share" / "pawbury");
    fs::create_directories(root_ / "build-app");
    EXPECT_EQ(resolve({}, root_ / "build-app").appDir, root_ / "build-app");
}

TEST_F(DeviceInfoTest, StorageFollowsXdgDataHomeAndIgnoresARelativeOne) {
    EXPECT_EQ(resolve({}).storageDir, root_ / "home" / ".local" / "share" / "pawbury");
    env_["XDG_DATA_HOME"] = "relative/data";
    EXPECT_EQ(resolve({}).storageDir, root_ / "home" / ".local" / "share" / "pawbury");
    env_["XDG_DATA_HOME"] = (root_ / "data").string();
    EXPECT_EQ(resolve({}).storageDir, root_ / "data" / "pawbury");
}

TEST_F(DeviceInfoTest, DocumentsComeFromTheEnvironmentThenUserDirsThenHome) {
    EXPECT_EQ(resolve({}).documentsDir, root_ / "home" / "Documents");
    fs::create_directories(root_ / "home" / ".config");
    std::ofstream(root_ / "home" / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Papiers\"\n";
    EXPECT_EQ(resolve({}).documentsDir, root_ / "home" / "Papiers");
    env_["XDG_DOCUMENTS_DIR"] = (root_ / "docs").string();
    EXPECT_EQ(resolve({}).documentsDir, root_ / "docs");
}

TEST_F(DeviceInfoTest, LanguageComesFromTheLocaleWithoutTheOption) {
    env_["LC_MESSAGES"] = "zh_CN.UTF-8";
    EXPECT_EQ(resolve({}).systemLanguage, "zh-CN");
}

} // namespace
