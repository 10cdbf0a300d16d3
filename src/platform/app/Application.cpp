#include "platform/app/Application.h"

#include "platform/app/AppIcon.h"
#include "platform/app/ControlHost.h"
#include "platform/app/FrameSignature.h"
#include "platform/app/Game.h"
#include "platform/app/HeadlessControl.h"
#include "platform/app/Letterbox.h"
#include "platform/app/ScreenGeometry.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/HttpClient.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

Application* currentApp = nullptr;

constexpr int ICON_SIZE = 64;
constexpr auto TICK = std::chrono::microseconds(1'000'000 / TickTimeline::TICKS_PER_SECOND);
// A loop that fell this far behind (a debugger stop, a suspended laptop) starts afresh instead of running
// the missed ticks in a burst.
constexpr auto MAX_LAG = std::chrono::milliseconds(250);
// An unchanged frame is drawn again at least this often, in case a change escaped the signature.
constexpr int REDRAW_EVERY_TICKS = 30;

fs::path executablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        return self;
    }
    return fs::absolute(argv0 != nullptr ? argv0 : "pawbury", ec);
}

fs::path defaultAppDir() {
#ifdef PAWBURY_DEFAULT_APP_DIR
    return PAWBURY_DEFAULT_APP_DIR;
#else
    return {};
#endif
}

const char* processGetenv(const char* name) {
    return std::getenv(name);
}

fs::path& programPath() {
    static fs::path path;
    return path;
}

} // namespace

struct Application::Impl final : ControlHost {
    AppOptions options;
    DeviceInfo device;
    Game* gameRef = nullptr;
    std::shared_ptr<Stage> stageRef;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    // The frame is drawn here first when the window's shape differs from the logical screen's, since the
    // stage renderer fills whatever target it draws to.
    SDL_Texture* frame = nullptr;
    Letterbox box;
    std::uint64_t shownSignature = 0;
    int ticksSinceDrawn = 0;
    bool redraw = true;
    bool running = false;
    int exitCode = 0;
    bool activeNow = true;
    bool minimised = false;
    bool focused = true;
    std::int64_t tickCount = 0;
    std::unique_ptr<HeadlessControl> control;

    // ControlHost
    Stage& stage() override { return *stageRef; }
    Game& game() override { return *gameRef; }
    int logicalWidth() const override { return static_cast<int>(stageRef->stageWidth()); }
    int logicalHeight() const override { return static_cast<int>(stageRef->stageHeight()); }
    void runTick() override;
    bool networkBusy() override { return HttpClient::main().inFlight() > 0; }
    void waitForNetwork(int ms) override { HttpClient::main().waitForActivity(ms); }
    void setActive(bool active) override;
    bool saveScreenshot(const std::string& file, int& width, int& height, std::string& error) override;

    bool openDisplay(std::string& error);
    void closeDisplay();
    void updateLetterbox();
    void outputSize(int& width, int& height) const;
    void handleEvent(const SDL_Event& e);
    void pointer(Uint32 type, int windowX, int windowY);
    void updateActivation();
    void render();
    int loopRealTime();
    bool keepStdoutForAnswers();
    int loopControl();
    FILE* answers = nullptr;
};

bool Application::Impl::openDisplay(std::string& error) {
    if (options.headless) {
        // The environment is read by SDL_Init; the audio one also by the sound player when it opens audio.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Otherwise SDL backs the window surface with a GL context, which offscreen means llvmpipe: a core
        // busy compositing a window nobody sees.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (options.control) {
        // The commands end a controlled run; a signal from the tool driving it must end it at once, not
        // wait as an SDL_QUIT behind a blocking read of the next command.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    // A click that brings the window to the front is also a touch, as on a phone.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return false;
    }

    int width = options.windowWidth;
    int height = options.windowHeight;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen && !options.headless) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        }
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    device.fullScreenWidth = width;
    device.fullScreenHeight = height;
    window = SDL_CreateWindow("Pawbury", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window == nullptr) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    std::vector<std::uint32_t> icon = AppIcon::pixels(ICON_SIZE);
    if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.data(), ICON_SIZE, ICON_SIZE, 32, ICON_SIZE * 4,
                                                                  SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    if (!options.headless) {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (sdlRenderer == nullptr) {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0) {
        std::fprintf(stderr, "pawbury: %s renderer \"%s\"%s\n",
                     (info.flags & SDL_RENDERER_ACCELERATED) != 0 ? "accelerated" : "software", info.name,
                     (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync" : "");
    }
    renderer = std::make_unique<SdlRenderer>(sdlRenderer);

    const ScreenGeometry geometry = ScreenGeometry::fromDevice(width, height);
    stageRef =
        std::make_shared<Stage>(static_cast<float>(geometry.screenWidth), static_cast<float>(geometry.screenHeight));
    SDL_StartTextInput();
    updateLetterbox();
    return true;
}

void Application::Impl::closeDisplay() {
    // Textures belong to the SDL renderer: they go first.
    renderer.reset();
    if (frame != nullptr) {
        SDL_DestroyTexture(frame);
        frame = nullptr;
    }
    if (sdlRenderer != nullptr) {
        SDL_DestroyRenderer(sdlRenderer);
        sdlRenderer = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    SDL_Quit();
}

void Application::Impl::updateLetterbox() {
    if (!renderer || !stageRef) {
        return;
    }
    int w = 0;
    int h = 0;
    outputSize(w, h);
    box = Letterbox::fit(w, h, logicalWidth(), logicalHeight());
}

void Application::Impl::outputSize(int& width, int& height) const {
    // Asked of SDL each time: the stage renderer only knows the size of the target it drew to last.
    if (SDL_GetRendererOutputSize(sdlRenderer, &width, &height) != 0) {
        SDL_GetWindowSize(window, &width, &height);
    }
}

void Application::Impl::pointer(Uint32 type, int windowX, int windowY) {
    // Window coordinates differ from output pixels on high-density screens.
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    int ow = 1;
    int oh = 1;
    outputSize(ow, oh);
    const float px = static_cast<float>(windowX) * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1));
    const float py = static_cast<float>(windowY) * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1));
    const float x = box.toLogicalX(px);
    const float y = box.toLogicalY(py);
    if (type == SDL_MOUSEBUTTONDOWN) {
        stageRef->pointerDown(x, y);
    } else if (type == SDL_MOUSEBUTTONUP) {
        stageRef->pointerUp(x, y);
    } else {
        stageRef->pointerMove(x, y);
    }
}

void Application::Impl::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        running = false;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // One pointer, as on a phone: the other buttons do nothing.
        if (e.button.button == SDL_BUTTON_LEFT && !options.control) {
            pointer(e.type, e.button.x, e.button.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (!options.control) {
            pointer(e.type, e.motion.x, e.motion.y);
        }
        break;
    case SDL_TEXTINPUT:
        if (!options.control) {
            stageRef->textInput(e.text.text);
        }
        break;
    case SDL_MOUSEWHEEL:
        if (!options.control) {
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            stageRef->pointerWheel(flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y));
        }
        break;
    case SDL_KEYDOWN:
        if (!options.control) {
            stageRef->keyDown(SDL_GetKeyName(e.key.keysym.sym));
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateLetterbox();
            redraw = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            redraw = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused = true;
            updateActivation();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused = false;
            updateActivation();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (!options.control) {
                stageRef->pointerLeave();
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            updateActivation();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            minimised = false;
            updateActivation();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void Application::Impl::updateActivation() {
    // The offscreen window never has the focus; only the control's commands move a headless game.
    if (!options.headless) {
        setActive(focused && !minimised);
    }
}

void Application::Impl::setActive(bool active) {
    if (active == activeNow) {
        return;
    }
    activeNow = active;
    if (active) {
        gameRef->activate();
    } else {
        gameRef->deactivate();
    }
}

void Application::Impl::runTick() {
    // In the control mode events only keep SDL's queue short; input comes from the commands.
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        handleEvent(e);
    }
    ++tickCount;
    // Timers first, so that what a timer starts (a tween, a request) is moved in this same tick; the stage
    // last, so that enter-frame listeners see the tick's results.
    Scheduler::main().tick();
    HttpClient::main().tick();
    TweenManager::main().tick();
    stageRef->enterFrame();
}

void Application::Impl::render() {
    int outW = 0;
    int outH = 0;
    outputSize(outW, outH);
    const bool fills = box.x == 0 && box.y == 0 && box.width == outW && box.height == outH;
    if (fills || SDL_RenderTargetSupported(sdlRenderer) == SDL_FALSE) {
        renderer->renderStage(*stageRef);
        return;
    }
    int texW = 0;
    int texH = 0;
    if (frame != nullptr &&
        (SDL_QueryTexture(frame, nullptr, nullptr, &texW, &texH) != 0 || texW != box.width || texH != box.height)) {
        SDL_DestroyTexture(frame);
        frame = nullptr;
    }
    if (frame == nullptr) {
        frame =
            SDL_CreateTexture(sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.width, box.height);
    }
    if (frame == nullptr || SDL_SetRenderTarget(sdlRenderer, frame) != 0) {
        renderer->renderStage(*stageRef);
        return;
    }
    renderer->renderStage(*stageRef);
    SDL_SetRenderTarget(sdlRenderer, nullptr);
    SDL_SetRenderDrawColor(sdlRenderer, 0, 0, 0, 255);
    SDL_RenderClear(sdlRenderer);
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(sdlRenderer, frame, nullptr, &dst);
}

bool Application::Impl::saveScreenshot(const std::string& file, int& width, int& height, std::string& error) {
    render();
    int w = 0;
    int h = 0;
    outputSize(w, h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(std::max(w, 0)) *
                                      static_cast<std::size_t>(std::max(h, 0)));
    if (pixels.empty() ||
        SDL_RenderReadPixels(sdlRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    // What the player sees is opaque, whatever alpha the back buffer holds.
    for (std::uint32_t& p : pixels) {
        p |= 0xff000000u;
    }
    auto shot = std::make_shared<BitmapData>(w, h, std::move(pixels), false);
    if (!ImageCodec::savePng(*shot, file)) {
        error = "cannot write " + file;
        return false;
    }
    width = shot->width();
    height = shot->height();
    return true;
}

int Application::Impl::loopRealTime() {
    using Steady = std::chrono::steady_clock;
    auto next = Steady::now();
    while (running) {
        const auto now = Steady::now();
        if (now < next) {
            const int wait = static_cast<int>(
                std::max<std::int64_t>(1, std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count()));
            if (options.headless) {
                // The offscreen driver cannot wait for events, and SDL's fallback wakes every millisecond.
                // Nothing but the network can happen meanwhile.
                if (!HttpClient::main().waitForActivity(wait)) {
                    std::this_thread::sleep_until(next);
                }
                continue;
            }
            // Sleep in SDL's event wait until the next tick is due; an event wakes it early.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, wait) != 0) {
                handleEvent(e);
            }
            continue;
        }
        try {
            runTick();
            // Nobody sees an offscreen window: its frames are drawn only for screenshots. A window is drawn
            // when what it shows changed, so an idle screen costs next to nothing.
            if (!options.headless) {
                const std::uint64_t signature = FrameSignature::of(*stageRef);
                if (redraw || signature != shownSignature || ++ticksSinceDrawn >= REDRAW_EVERY_TICKS) {
                    render();
                    renderer->present();
                    shownSignature = signature;
                    ticksSinceDrawn = 0;
                    redraw = false;
                }
            }
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "pawbury: a frame failed: %s\n", ex.what());
        }
        next += TICK;
        if (Steady::now() - next > MAX_LAG) {
            next = Steady::now();
        }
    }
    return exitCode;
}

bool Application::Impl::keepStdoutForAnswers() {
    // Answers are the only thing on stdout: everything else printed, by the game or any library, from the
    // first moment on, goes to stderr.
    std::fflush(stdout);
    const int answerFd = dup(STDOUT_FILENO);
    answers = answerFd >= 0 ? fdopen(answerFd, "w") : nullptr;
    if (answers == nullptr) {
        std::fprintf(stderr, "pawbury: cannot keep stdout for the answers\n");
        return false;
    }
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return true;
}

int Application::Impl::loopControl() {
    std::string line;
    while (running && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        const std::string answer = control->handle(line);
        std::fputs(answer.c_str(), answers);
        std::fputc('\n', answers);
        std::fflush(answers);
        if (control->quitRequested()) {
            running = false;
        }
    }
    return exitCode;
}

Application::Application(AppOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
    const fs::path executable = programPath().empty() ? executablePath(nullptr) : programPath();
    impl_->device = DeviceInfo::resolve(impl_->options, processGetenv, executable, defaultAppDir());
    impl_->device.fullScreenWidth = impl_->options.windowWidth;
    impl_->device.fullScreenHeight = impl_->options.windowHeight;
    currentApp = this;
}

Application::~Application() {
    if (currentApp == this) {
        currentApp = nullptr;
    }
}

int Application::main(int argc, char** argv, Game& game) {
    programPath() = executablePath(argc > 0 ? argv[0] : nullptr);
    const std::string program = programPath().filename().string();
    AppOptions options = AppOptions::parse(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\n\n%s", program.c_str(), options.error.c_str(),
                     AppOptions::usage(program).c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(AppOptions::usage(program).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::fputs(AppOptions::versionText(program).c_str(), stdout);
        return 0;
    }
    Application app(std::move(options));
    return app.run(game);
}

Application* Application::current() {
    return currentApp;
}

int Application::run(Game& game) {
    Impl& d = *impl_;
    d.gameRef = &game;
    if (!d.device.storageError.empty()) {
        std::fprintf(stderr, "pawbury: %s\n", d.device.storageError.c_str());
        return 2;
    }
    if (std::string why; !d.device.makeStorageDir(why)) {
        std::fprintf(stderr, "pawbury: cannot make the storage folder %s: %s\n", d.device.storageDir.c_str(),
                     why.c_str());
    }
    std::shared_ptr<Clock> previousClock;
    std::shared_ptr<ManualClock> manual;
    if (d.options.control) {
        if (!d.keepStdoutForAnswers()) {
            return 1;
        }
        manual = std::make_shared<ManualClock>();
        previousClock = Clock::setDevice(manual);
    }
    std::string error;
    if (!d.openDisplay(error)) {
        std::fprintf(stderr, "pawbury: %s\n", error.c_str());
        d.closeDisplay();
        if (manual) {
            Clock::setDevice(previousClock);
        }
        return 1;
    }
    d.running = true;
    int code = 0;
    try {
        game.start(*this);
        if (std::shared_ptr<Sprite> main = game.mainContainer(); main && main->parent() == nullptr) {
            d.stageRef->addChild(main);
        }
        if (d.options.control) {
            d.control = std::make_unique<HeadlessControl>(d, manual);
            code = d.loopControl();
        } else {
            code = d.loopRealTime();
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "pawbury: %s\n", ex.what());
        code = 1;
    }
    d.running = false;
    // Whatever the game left waiting must not outlive the window it would draw in.
    HttpClient::main().cancelAll();
    TweenManager::main().clear();
    Scheduler::main().clear();
    d.stageRef->removeChildren();
    d.control.reset();
    d.closeDisplay();
    if (d.answers != nullptr) {
        std::fclose(d.answers);
        d.answers = nullptr;
    }
    if (manual) {
        Clock::setDevice(previousClock);
    }
    return code;
}

void Application::quit(int exitCode) {
    impl_->exitCode = exitCode;
    impl_->running = false;
}

const AppOptions& Application::options() const {
    return impl_->options;
}
const DeviceInfo& Application::device() const {
    return impl_->device;
}
Stage* Application::stage() const {
    return impl_->stageRef.get();
}

void Application::setLogicalSize(int width, int height) {
    if (!impl_->stageRef || width <= 0 || height <= 0) {
        return;
    }
    impl_->stageRef->setSize(static_cast<float>(width), static_cast<float>(height));
    impl_->updateLetterbox();
    impl_->redraw = true;
}

int Application::logicalWidth() const {
    return impl_->stageRef ? impl_->logicalWidth() : 0;
}
int Application::logicalHeight() const {
    return impl_->stageRef ? impl_->logicalHeight() : 0;
}
bool Application::active() const {
    return impl_->activeNow;
}
std::int64_t Application::ticks() const {
    return impl_->tickCount;
}

} // namespace platform
