#pragma once

#include "platform/app/Game.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Application;
class Sprite;
} // namespace platform

namespace tabby {

// Main: the game object the application shell runs. It works out the screen geometry, runs the
// start-up steps in order (tables, settings, language, screens, login), and follows the
// application into the background and back.
class Main : public platform::Game {
public:
    // Starts a server of the game's own for a storage folder and an application folder and
    // gives its address; throws when it cannot start.
    using LocalServer = std::function<std::string(const std::string& storageDir, const std::string& appDir)>;

    // The program: parses the command line and runs the game in the application shell. Without
    // --server the game plays against the server localServer starts, so one command plays offline.
    static int run(int argc, char** argv, LocalServer localServer = {});

    explicit Main(LocalServer localServer = {});
    ~Main() override;

    void start(platform::Application& app) override;
    std::shared_ptr<platform::Sprite> mainContainer() const override;
    std::string stateJson() const override;
    void activate() override;
    void deactivate() override;

    // The number of the start-up step that runs now, from 1 (0 before the first).
    int loadingIndex() const { return loadingIndex_; }
    // The name of that step ("" before the first).
    const char* loadingStep() const;
    // The status line the loading overlay shows.
    const std::string& loadingStatus() const { return loadingStatus_; }

    // The language the game runs in: the settings' language when there is one, else the system
    // language mapped to one of the four.
    static std::string chooseLanguage(std::string_view systemLanguage, const std::string& settingsLang);

private:
    LocalServer localServer_;
    struct Step {
        const char* name;
        void (Main::*run)();
    };
    // Each step ends by calling nextStep, at once or when what it waits for has come.
    static const Step STEPS[5];

    void readTables();
    void readSettings();
    void readTexts();
    void makeScreens();
    void startLogin();
    void nextStep();
    void setStatus(const std::string& line);
    void showStartupScreen();
    void setUpAdvertising();
    void setUpRating();
    double sinceStart() const;

    platform::Application* app_ = nullptr;
    int loadingIndex_ = 0;
    std::string loadingStatus_;
    std::string systemLanguage_;
    std::chrono::steady_clock::time_point startedAt_;
    // Milliseconds from entering main to the start of each step, and to the end of step 3.
    double stepStartedMs_[6] = {-1, -1, -1, -1, -1, -1};
    double tablesReadyMs_ = -1;
};

} // namespace tabby
