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
#include "platform/render/DrawRecorder.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SdlBackends.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>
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
// How long a quitting game waits for the requests still on their way.
constexpr auto QUIT_NETWORK_GRACE = std::chrono::seconds(3);
// An unchanged frame is drawn again at least this often, in case a change escaped the signature.
constexpr int REDRAW_EVERY_TICKS = 30;
// A window nobody sees wakes this seldom and runs the ticks that fell due meanwhile in one go: the game's
// time goes on, the processor rests.
constexpr int RESTING_WAIT_MS = 100;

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

// Whether an accelerated SDL renderer is in truth OpenGL rasterised on the processor (Mesa's llvmpipe and
// its kin): there, SDL's software renderer with dirty rectangles costs a fraction of what GL costs.
bool glOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int GL_RENDERER_NAME = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(GL_RENDERER_NAME) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string gl = reinterpret_cast<const char*>(name);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"}) {
        if (gl.find(soft) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The drivers SDL falls back to when no display answers; a window on them shows nothing to anybody.
bool showsNothing(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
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
    // Without a GPU the window is drawn by SDL's software renderer straight into the window's surface, and
    // only the rectangles that changed are redrawn and sent to the display.
    bool softwareWindow = false;
    bool surfaceStale = false;
    DrawRecorder recorder;
    Letterbox box;
    std::uint64_t shownSignature = 0;
    int ticksSinceDrawn = 0;
    bool redraw = true;
    bool running = false;
    int exitCode = 0;
    bool activeNow = true;
    bool minimised = false;
    bool hidden = false;
    bool focused = true;
    std::int64_t framesDrawn = 0;
    std::string rendererName;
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
    void keyDown(const std::string& name, bool shift) override;
    bool windowFacts(WindowFacts& facts) const override;
    bool resizeWindow(int width, int height, std::string& error) override;
    bool windowToLogical(float windowX, float windowY, float& x, float& y) const override;
    void toggleFullScreen();
    // The hand over what takes presses, the arrow elsewhere.
    void updateCursor();
    SDL_Cursor* handCursor = nullptr;
    SDL_Cursor* arrowCursor = nullptr;
    bool handShown = false;
    // The window's size before it went full screen (none for a start in full screen).
    int windowedWidth = 0;
    int windowedHeight = 0;

    bool openDisplay(std::string& error);
    void closeDisplay();
    void updateLetterbox();
    void outputSize(int& width, int& height) const;
    void handleEvent(const SDL_Event& e);
    void pointer(Uint32 type, int windowX, int windowY);
    void updateActivation();
    void render();
    bool openWindowSurface(std::string& error);
    void closeRenderer();
    // Draws what changed since the last frame into the window surface and shows it; false when nothing did.
    bool drawChangedAreas(bool everything);
    void drawWindow();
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
    // Asked before SDL_Init, which falls back to a driver without a display when none answers.
    const char* askedDriver = std::getenv("SDL_VIDEODRIVER");
    const bool driverAsked = askedDriver != nullptr && *askedDriver != '\0';
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        if (!options.headless && !driverAsked) {
            error += "\nno display could be reached (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless to play "
                     "without a window";
        }
        return false;
    }
    if (!options.headless && !driverAsked && showsNothing(SDL_GetCurrentVideoDriver())) {
        // Otherwise the game would run on, unseen, on a window nobody can reach.
        error = "no display could be reached (is DISPLAY or WAYLAND_DISPLAY set?); run with --headless to play "
                "without a window, or set SDL_VIDEODRIVER to choose a video driver";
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
        const char* askedRenderer = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        const bool rendererAsked = askedRenderer != nullptr && *askedRenderer != '\0';
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        SDL_RendererInfo info;
        const bool software = sdlRenderer == nullptr ||
                              (SDL_GetRendererInfo(sdlRenderer, &info) == 0 &&
                               ((info.flags & SDL_RENDERER_SOFTWARE) != 0 || std::strcmp(info.name, "software") == 0));
        if (software || (!rendererAsked && glOnProcessor(sdlRenderer))) {
            if (sdlRenderer != nullptr) {
                SDL_DestroyRenderer(sdlRenderer);
                sdlRenderer = nullptr;
            }
            if (!openWindowSurface(error)) {
                return false;
            }
        }
    }
    if (sdlRenderer == nullptr) {
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (sdlRenderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info;
    if (softwareWindow) {
        rendererName = "software surface";
        std::fprintf(stderr, "pawbury: software renderer on the window surface, redrawing what changes\n");
    } else if (SDL_GetRendererInfo(sdlRenderer, &info) == 0) {
        rendererName = info.name;
        std::fprintf(stderr, "pawbury: %s renderer \"%s\"%s\n",
                     (info.flags & SDL_RENDERER_ACCELERATED) != 0 ? "accelerated" : "software", info.name,
                     (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync" : "");
    }
    if (!renderer) {
        renderer = std::make_unique<SdlRenderer>(sdlRenderer);
    }

    const ScreenGeometry geometry = ScreenGeometry::fromDevice(width, height);
    stageRef =
        std::make_shared<Stage>(static_cast<float>(geometry.screenWidth), static_cast<float>(geometry.screenHeight));
    SDL_StartTextInput();
    updateLetterbox();
    return true;
}

bool Application::Impl::openWindowSurface(std::string& error) {
    // Otherwise SDL would back the surface with a GL texture: llvmpipe again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        error = std::string("cannot get the window's surface: ") + SDL_GetError();
        return false;
    }
    sdlRenderer = SDL_CreateSoftwareRenderer(surface);
    if (sdlRenderer == nullptr) {
        error = std::string("cannot make a renderer: ") + SDL_GetError();
        return false;
    }
    renderer = std::make_unique<SdlRenderer>(sdlRenderer);
    renderer->setScaledCopies(true);
    softwareWindow = true;
    surfaceStale = false;
    recorder.forget();
    return true;
}

void Application::Impl::closeRenderer() {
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
}

void Application::Impl::closeDisplay() {
    closeRenderer();
    for (SDL_Cursor* cursor : {handCursor, arrowCursor}) {
        if (cursor != nullptr) {
            SDL_FreeCursor(cursor);
        }
    }
    handCursor = arrowCursor = nullptr;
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
    // A renderer on the window surface knows only the surface it was made for, which a resize replaces.
    if (softwareWindow) {
        SDL_GetWindowSize(window, &width, &height);
        return;
    }
    // Asked of SDL each time: the stage renderer only knows the size of the target it drew to last.
    if (SDL_GetRendererOutputSize(sdlRenderer, &width, &height) != 0) {
        SDL_GetWindowSize(window, &width, &height);
    }
}

bool Application::Impl::windowToLogical(float windowX, float windowY, float& x, float& y) const {
    if (window == nullptr) {
        return false;
    }
    // Window coordinates differ from output pixels on high-density screens.
    int ww = 1;
    int wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    int ow = 1;
    int oh = 1;
    outputSize(ow, oh);
    x = box.toLogicalX(windowX * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)));
    y = box.toLogicalY(windowY * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1)));
    return true;
}

void Application::Impl::pointer(Uint32 type, int windowX, int windowY) {
    float x = 0;
    float y = 0;
    windowToLogical(static_cast<float>(windowX), static_cast<float>(windowY), x, y);
    if (type == SDL_MOUSEBUTTONDOWN) {
        stageRef->pointerDown(x, y);
    } else if (type == SDL_MOUSEBUTTONUP) {
        stageRef->pointerUp(x, y);
    } else {
        stageRef->pointerMove(x, y);
    }
}

void Application::Impl::keyDown(const std::string& name, bool shift) {
    if (name == "F11") {
        toggleFullScreen();
        return;
    }
    stageRef->keyDown(name, shift);
}

void Application::Impl::toggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) {
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
    }
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "pawbury: cannot change full screen: %s\n", SDL_GetError());
        return;
    }
    // Not every video driver gives the window back its size; asked again, they all do.
    if (full && windowedWidth > 0 && windowedHeight > 0) {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
    }
    surfaceStale = softwareWindow;
    updateLetterbox();
    redraw = true;
}

bool Application::Impl::windowFacts(WindowFacts& facts) const {
    if (window == nullptr) {
        return false;
    }
    SDL_GetWindowSize(window, &facts.width, &facts.height);
    facts.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    facts.box = box;
    return true;
}

bool Application::Impl::resizeWindow(int width, int height, std::string& error) {
    if (window == nullptr) {
        error = "there is no window";
        return false;
    }
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) {
        error = "the window is full screen";
        return false;
    }
    SDL_SetWindowSize(window, width, height);
    // The size change arrives as a window event; handled now, the next command sees the new letterbox.
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        handleEvent(e);
    }
    surfaceStale = softwareWindow;
    updateLetterbox();
    redraw = true;
    return true;
}

void Application::Impl::updateCursor() {
    const bool hand = stageRef->pointerOnPressable();
    if (options.headless || hand == handShown) {
        return;
    }
    SDL_Cursor*& cursor = hand ? handCursor : arrowCursor;
    if (cursor == nullptr) {
        cursor = SDL_CreateSystemCursor(hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    }
    if (cursor != nullptr) {
        SDL_SetCursor(cursor);
    }
    handShown = hand;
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
            const std::string name = SDL_GetKeyName(e.key.keysym.sym);
            // Held down, a key repeats; a held Return must not press a button over and over, nor F11 flicker.
            const bool once = name == "F11" || name == "Return" || name == "Keypad Enter" || name == "Space";
            if (e.key.repeat == 0 || !once) {
                keyDown(name, (e.key.keysym.mod & KMOD_SHIFT) != 0);
            }
        }
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            surfaceStale = softwareWindow;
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
            redraw = true;
            updateActivation();
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            updateActivation();
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            redraw = true;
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
        setActive(focused && !minimised && !hidden);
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
    updateCursor();
}

void Application::Impl::render() {
    if (softwareWindow) {
        drawChangedAreas(true);
        return;
    }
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

bool Application::Impl::drawChangedAreas(bool everything) {
    if (surfaceStale) {
        closeRenderer();
        std::string error;
        if (!openWindowSurface(error)) {
            throw std::runtime_error(error);
        }
        updateLetterbox();
    }
    int w = 0;
    int h = 0;
    outputSize(w, h);
    const float stageW = std::max(1.0f, stageRef->stageWidth());
    const float stageH = std::max(1.0f, stageRef->stageHeight());
    const Matrix placement =
        Matrix::translation(static_cast<float>(box.x), static_cast<float>(box.y)) *
        Matrix::scaling(static_cast<float>(box.width) / stageW, static_cast<float>(box.height) / stageH);
    recorder.record(*stageRef, placement, w, h);
    std::vector<Rect> areas = recorder.changedAreas();
    if (everything) {
        areas = {Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}};
    }
    if (areas.empty()) {
        return false;
    }
    const Rect stageArea{static_cast<float>(box.x), static_cast<float>(box.y), static_cast<float>(box.width),
                         static_cast<float>(box.height)};
    renderer->renderStageAreas(*stageRef, placement, stageArea, areas);
    SDL_RenderFlush(sdlRenderer);
    std::vector<SDL_Rect> rects;
    rects.reserve(areas.size());
    for (const Rect& a : areas) {
        const Rect r = a.intersected({0, 0, static_cast<float>(w), static_cast<float>(h)});
        if (!r.isEmpty()) {
            rects.push_back(
                {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)});
        }
    }
    if (!rects.empty()) {
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    }
    return true;
}

void Application::Impl::drawWindow() {
    // Nobody sees a minimised or hidden window: its frames are not drawn at all.
    if (minimised || hidden) {
        return;
    }
    if (softwareWindow) {
        // The recording sees exactly what would be drawn, so an unchanged frame costs one walk of the tree.
        if (drawChangedAreas(redraw)) {
            ++framesDrawn;
        }
        redraw = false;
        return;
    }
    // A window is drawn when what it shows changed, so an idle screen costs next to nothing.
    const std::uint64_t signature = FrameSignature::of(*stageRef);
    if (redraw || signature != shownSignature || ++ticksSinceDrawn >= REDRAW_EVERY_TICKS) {
        render();
        renderer->present();
        ++framesDrawn;
        shownSignature = signature;
        ticksSinceDrawn = 0;
        redraw = false;
    }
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
            if (SDL_WaitEventTimeout(&e, minimised || hidden ? std::max(wait, RESTING_WAIT_MS) : wait) != 0) {
                handleEvent(e);
            }
            continue;
        }
        try {
            runTick();
            // Nobody sees an offscreen window: its frames are drawn only for screenshots.
            if (!options.headless) {
                drawWindow();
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
    installSdlBackends();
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
    // A save sent just before the player quit would otherwise be lost with the run, and the next
    // login would hand back the game as it was before: requests on their way get a moment to be
    // answered (their answers still reach the game, which may send what follows from them).
    for (const auto deadline = std::chrono::steady_clock::now() + QUIT_NETWORK_GRACE;
         HttpClient::main().inFlight() > 0 && std::chrono::steady_clock::now() < deadline;) {
        HttpClient::main().waitForActivity(20);
        try {
            HttpClient::main().tick();
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "pawbury: an answer after quitting failed: %s\n", ex.what());
        }
    }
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
const std::string& Application::rendererName() const {
    return impl_->rendererName;
}
std::int64_t Application::framesDrawn() const {
    return impl_->framesDrawn;
}

} // namespace platform
