#pragma once

#include <string>
#include <vector>

namespace platform {

// AppOptions: the command-line options every user of the game has.
struct AppOptions {
    static constexpr int DEFAULT_WINDOW_WIDTH = 1136;
    static constexpr int DEFAULT_WINDOW_HEIGHT = 640;
    // The project's page, where "rate now" of the rating prompt leads.
    static constexpr const char* DEFAULT_RATE_URL = "https://pawbury.example/";

    std::string server;     // the data base URL; empty: the game's own default
    std::string appDir;     // empty: found beside the build or the installation
    std::string storageDir; // empty: the XDG data folder
    std::string lang;       // a system language code standing in for the device's; empty: from the locale
    std::string rateUrl = DEFAULT_RATE_URL; // the page "rate now" opens
    // The maker's pages of the settings screen; empty: the game's defaults.
    std::string webUrl, fansUrl, twitterUrl, mailUrl;
    int windowWidth = DEFAULT_WINDOW_WIDTH;
    int windowHeight = DEFAULT_WINDOW_HEIGHT;
    bool fullscreen = false;
    bool headless = false;
    bool control = false;
    bool help = false;
    bool version = false;

    // What parse() found wrong; empty when the command line was understood.
    std::string error;

    // Accepts "--name value" and "--name=value".
    static AppOptions parse(int argc, const char* const* argv);
    static AppOptions parse(const std::vector<std::string>& args);
    // The text of --help.
    static std::string usage(const std::string& program);
    // The text of --version: the program's name and the project's version.
    static std::string versionText(const std::string& program);
};

} // namespace platform
