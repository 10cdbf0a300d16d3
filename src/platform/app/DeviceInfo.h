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
    // The user's documents folder.
    std::filesystem::path documentsDir;
    // No window: the offscreen driver and no sound.
    bool headless = false;

    // Works out the language and folders from the options and the environment. The application folder is
    // --app-dir, else defaultAppDir when that folder exists (the build tree's), else share/pawbury beside
    // the executable's folder. The screen size is left to the caller, who knows the display.
    static DeviceInfo resolve(const AppOptions& options, const SystemLanguage::Getenv& getenv,
                              const std::filesystem::path& executable, const std::filesystem::path& defaultAppDir);
};

} // namespace platform
