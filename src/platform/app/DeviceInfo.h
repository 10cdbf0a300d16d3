#pragma once

#include "platform/app/SystemLanguage.h"

#include <filesystem>
#include <string>

namespace platform {

struct AppOptions;

// DeviceInfo: the facts a phone would tell the game about itself: its full-screen size, its language and
// the folders the application may read and write.
struct DeviceInfo {
    // Full-screen size of the device in pixels, as the platform reports it (either way round).
    int fullScreenWidth = 0;
    int fullScreenHeight = 0;
    // The system language code: "en", "ja", "zh-CN", "zh-TW", ...
    std::string systemLanguage = "en";
    // The read-only application folder (tables, asset packages, music, sounds).
    std::filesystem::path appDir;
    // The private writable folder (settings, caches); made when the application starts.
    std::filesystem::path storageDir;
    // Whether storageDir was given with --storage-dir rather than picked from the environment.
    bool storageDirGiven = false;
    // Why the picked storage folder must not be used (no home, or a folder other users can
    // write to, such as /tmp); empty when it may. The application then refuses to start.
    std::string storageError;
    // The user's documents folder.
    std::filesystem::path documentsDir;
    // No window: the offscreen driver and no sound.
    bool headless = false;

    // Works out the language and folders from the options and the environment. The application folder is
    // --app-dir, else share/pawbury beside the executable's folder when it exists (an installed copy), else
    // defaultAppDir when that folder exists (the build tree's), else share/pawbury beside the executable. The screen
    // size is left to the caller, who knows the display.
    static DeviceInfo resolve(const AppOptions& options, const SystemLanguage::Getenv& getenv,
                              const std::filesystem::path& executable, const std::filesystem::path& defaultAppDir);

    // Makes the storage folder readable by its owner only (it keeps the account id); a folder
    // given with --storage-dir that exists already keeps its mode. False, with the reason in
    // error, when it cannot be made.
    bool makeStorageDir(std::string& error) const;

    // The nearest of folder and its ancestors that users other than its owner may write to
    // (a shared temporary folder), or empty when there is none.
    static std::filesystem::path sharedAncestor(const std::filesystem::path& folder);
};

} // namespace platform
