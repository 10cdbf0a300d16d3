/*
 * Runs the real application loop with small scripted games and checks what comes out of it. A game
 * pushes SDL events from its start(), the loop turns them into stage events or window state, and
 * the game records what it saw until a frame counter calls quit(). The tests then compare these
 * records, the exit code and the state left after run(). Drivers are chosen through environment
 * variables, which must be set before the Application is built.
 */
#include "platform/app/Application.h"

#include "platform/app/Game.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/time/Scheduler.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One private storage folder for this process, so tests running side by side never share one.
std::string storageDir() {
    // Built on the first call and kept until the process ends, so later calls return the same
    // folder.
    static const TempDir dir;
    return dir.str();
}

using namespace platform;

// A game that pushes window events into SDL's queue as it starts and ends the run a few ticks later, so the
// real frame loop (offscreen) turns them into stage input.
class ScriptedGame : public Game {
public:
    // Notes the logical size before changing it, so startLogical shows what the application
    // derived from the window. The script runs last, when the listeners that record its input are
    // already in place.
    void start(Application& app) override {
        app_ = &app;
        startLogical = {app.logicalWidth(), app.logicalHeight()};
        if (logical.first > 0) {
            app.setLogicalSize(logical.first, logical.second);
        }
        auto button = std::make_shared<Sprite>();
        button->setName("_btnOk");
        // With its shape of 200 by 120 the button covers x 100 to 300 and y 100 to 220 in stage
        // units.
        button->setX(100);
        button->setY(100);
        auto shape = std::make_shared<Shape>();
        shape->graphics().beginFill(0x00aa00);
        shape->graphics().drawRect(0, 0, 200, 120);
        button->addChild(shape);
        button->addEventListener(MouseEvent::CLICK, [this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            clicks.push_back({m.stageX, m.stageY});
        });
        main_->addChild(button);
        app.stage()->addEventListener(KeyboardEvent::KEY_DOWN,
                                      [this](Event& e) { keys += static_cast<KeyboardEvent&>(e).key + ";"; });
        app.stage()->addEventListener(Event::ENTER_FRAME, [this](Event&) {
            // The fifth frame ends the run, which leaves the loop time to deliver the scripted
            // events; 7 is the exit code the tests expect back from run().
            if (++frames == 5) {
                app_->quit(7);
            }
        });
        if (script) {
            script();
        }
    }
    std::shared_ptr<Sprite> mainContainer() const override { return main_; }
    std::string stateJson() const override { return "{}"; }

    // A width of 0 keeps the logical size the application chose.
    std::pair<int, int> logical{0, 0};
    std::pair<int, int> startLogical{0, 0};
    std::function<void()> script;
    std::vector<std::pair<float, float>> clicks;
    std::string keys;
    int frames = 0;

private:
    Application* app_ = nullptr;
    std::shared_ptr<Sprite> main_ = std::make_shared<Sprite>();
};

// Takes window pixels, not stage units. SDL copies the event into its queue, so a local variable
// is enough.
void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

AppOptions headless(const std::string& window) {
    AppOptions o = AppOptions::parse({"--headless", "--window", window, "--storage-dir", storageDir()});
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so cannot
    // stand in a function that returns one.
    EXPECT_EQ(o.error, "");
    return o;
}

TEST(ApplicationTest, WindowPressesReachTheStageInLogicalUnitsThroughTheLetterbox) {
    ScriptedGame game;
    // 960 by 640 in a 1136 by 640 window: bars of 88 pixels left and right.
    game.logical = {960, 640};
    game.script = [] {
        // Window x 238 less the bar of 88 is stage x 150, inside the button; the later press at
        // 150 becomes 62, left of its edge at 100.
        pushButton(SDL_MOUSEBUTTONDOWN, 88 + 150, 130);
        pushButton(SDL_MOUSEBUTTONUP, 88 + 150, 130);
        // The same logical x without the bar offset misses the button.
        pushButton(SDL_MOUSEBUTTONDOWN, 150, 130);
        pushButton(SDL_MOUSEBUTTONUP, 150, 130);
        pushKey(SDLK_ESCAPE);
        pushKey(SDLK_BACKSPACE);
    };
    Application app(headless("1136x640"));
    EXPECT_EQ(app.run(game), 7);
    ASSERT_EQ(game.clicks.size(), 1u);
    EXPECT_FLOAT_EQ(game.clicks[0].first, 150);
    EXPECT_FLOAT_EQ(game.clicks[0].second, 130);
    EXPECT_EQ(game.keys, "Escape;Backspace;");
}

TEST(ApplicationTest, TheStageStartsAtTheScreenGeometryOfTheWindow) {
    struct Case {
        const char* window;
        int width, height;
    };
    // 1920 by 1080 brought to a height of 640 is 1137.8 wide, expected as 1137. 1024 by 768 would
    // be only 853 wide at that height; it is expected as 960 by 720, which keeps its 4:3 shape.
    for (const Case& c : {Case{"1136x640", 1136, 640}, Case{"1024x768", 960, 720}, Case{"1920x1080", 1137, 640}}) {
        ScriptedGame game;
        Application app(headless(c.window));
        app.run(game);
        EXPECT_EQ(game.startLogical, std::make_pair(c.width, c.height)) << c.window;
        EXPECT_GE(game.frames, 5) << c.window;
    }
}

void pushWindowEvent(SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Something on the screen changes on every tick, as the title's bobbing button does; a window nobody can see
// (minimised, hidden) must not be drawn, and is drawn again as soon as it shows.
TEST(ApplicationTest, AMinimisedOrHiddenWindowIsNotDrawnAndIsDrawnAgainWhenItShows) {
    for (const auto& [away, back] : {std::pair{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                                     std::pair{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        // The windowed loop, on the driver every test has; asked for by name, as a display-less run must be.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Without --headless, so that the loop has a window whose state can change.
        AppOptions options = AppOptions::parse({"--window", "480x320", "--storage-dir", storageDir()});
        ASSERT_EQ(options.error, "");
        Application app(std::move(options));
        std::vector<std::int64_t> drawn;
        class Moving : public Game {
        public:
            Moving(std::vector<std::int64_t>& drawn, SDL_WindowEventID away, SDL_WindowEventID back)
                : drawn_(drawn), away_(away), back_(back) {}
            void start(Application& app) override {
                auto dot = std::make_shared<Shape>();
                dot->graphics().beginFill(0xcc3300);
                dot->graphics().drawRect(0, 0, 20, 20);
                main_->addChild(dot);
                app.stage()->addEventListener(Event::ENTER_FRAME, [&app, dot, this](Event&) {
                    dot->setX(dot->x() + 1);
                    // Entry n holds the number of frames drawn when tick n + 1 began. Ticks go on
                    // while the window is away, so the list keeps growing even when the count
                    // stands still.
                    drawn_.push_back(app.framesDrawn());
                    const auto tick = drawn_.size();
                    // The window goes away at tick 10 and comes back at tick 40; these numbers fix
                    // the indices compared after the run.
                    if (tick == 10) {
                        pushWindowEvent(away_);
                    } else if (tick == 40) {
                        pushWindowEvent(back_);
                    } else if (tick == 60) {
                        app.quit(0);
                    }
                });
            }
            std::shared_ptr<Sprite> mainContainer() const override { return main_; }
            std::string stateJson() const override { return "{}"; }

        private:
            std::vector<std::int64_t>& drawn_;
            SDL_WindowEventID away_, back_;
            std::shared_ptr<Sprite> main_ = std::make_shared<Sprite>();
        } game(drawn, away, back);
        ASSERT_EQ(app.run(game), 0);
        unsetenv("SDL_VIDEODRIVER");
        // The indices below reach 59, so a shorter list must end the test here.
        ASSERT_GE(drawn.size(), 60u);
        EXPECT_GE(drawn[9] - drawn[1], 7) << "a shown window draws a frame that changed";
        // Index 12 rather than 9 allows a few ticks for the pushed event to take effect; from
        // there to tick 40 the count must not move.
        EXPECT_EQ(drawn[39], drawn[12]) << "nothing is drawn while the window is away (" << int(away) << ")";
        // 17 ticks lie between the two entries, and at least 15 of them must have drawn.
        EXPECT_GE(drawn[59] - drawn[42], 15) << "drawing resumes when the window shows again";
    }
}

// The GL renderer SDL offers on this machine, if it rasterises on the processor (Mesa's llvmpipe); empty
// otherwise.
std::string glOnTheProcessor() {
    // Makes a hidden window with an accelerated renderer and looks for llvmpipe in the name its GL
    // reports. Any step that fails leaves the string empty, which the caller takes as a reason to
    // skip.
    std::string found;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return found;
    }
    if (SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED)) {
            SDL_RendererInfo info;
            using GetString = const unsigned char* (*)(unsigned int);
            // Looked up only once the renderer exists, since creating an OpenGL renderer loads the
            // GL library and makes a context current.
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            // The prefix also accepts SDL's OpenGL ES renderers, such as "opengles2".
            if (SDL_GetRendererInfo(r, &info) == 0 && std::string(info.name).starts_with("opengl") && getString) {
                const unsigned char* name = getString(0x1F01);
                if (name != nullptr &&
                    std::string(reinterpret_cast<const char*>(name)).find("llvmpipe") != std::string::npos) {
                    found = info.name;
                }
            }
            SDL_DestroyRenderer(r);
        }
        SDL_DestroyWindow(w);
    }
    // Shuts SDL down again so that the application under test starts it afresh.
    SDL_Quit();
    return found;
}

TEST(ApplicationTest, AWindowWhoseOnlyGlIsLlvmpipeIsDrawnBySoftwareIntoItsSurface) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (glOnTheProcessor().empty()) {
        // GTEST_SKIP returns from the test at once, so the driver variable must be cleared first.
        unsetenv("SDL_VIDEODRIVER");
        GTEST_SKIP() << "SDL offers no GL on llvmpipe here";
    }
    AppOptions options = AppOptions::parse({"--window", "480x320", "--storage-dir", storageDir()});
    ASSERT_EQ(options.error, "");
    Application app(std::move(options));
    ScriptedGame game;
    EXPECT_EQ(app.run(game), 7);
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(app.rendererName(), "software surface");
    EXPECT_GT(app.framesDrawn(), 0);
}

TEST(ApplicationTest, TheRunLetsGoOfTheGamesContainerAndItsTimers) {
    ScriptedGame game;
    bool fired = false;
    // A minute is far longer than a run of five frames, so the timer is still pending when the run
    // ends and the scheduler is empty only if the run cleared it.
    game.script = [&fired] { Scheduler::main().callAfter(60'000, [&fired] { fired = true; }); };
    Application app(headless("960x640"));
    app.run(game);
    EXPECT_EQ(game.mainContainer()->parent(), nullptr) << "the stage let the game's container go";
    EXPECT_TRUE(Scheduler::main().empty()) << "a timer of the game must not fire after its window closed";
    EXPECT_FALSE(fired);
}

} // namespace
