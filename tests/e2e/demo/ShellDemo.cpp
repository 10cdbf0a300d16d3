// A small game that exercises the application shell end to end: named buttons, one of them covered, a text
// field, a badge shown by a timer, a tween, an HTTP request, and activation events, all visible through the
// headless control's tree, state and screenshots.

#include "platform/app/Application.h"
#include "platform/app/Game.h"
#include "platform/display/Event.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/Tween.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

using namespace platform;

constexpr std::uint32_t CREAM = 0xfff3dc;
constexpr std::uint32_t ROSE = 0xe85d75;
constexpr std::uint32_t SKY = 0x3d9be9;
constexpr std::uint32_t LEAF = 0x4caf50;
constexpr std::uint32_t SUN = 0xf5b82e;

// The rectangle is drawn from the container's own origin, so moving or hiding the returned sprite
// carries the shape with it. The caller has to add the result to a parent.
std::shared_ptr<Sprite> panel(const std::string& name, float x, float y, float w, float h, std::uint32_t rgb) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(rgb);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    s->addChild(shape);
    return s;
}

// Click handlers, the badge timer and the HTTP callback all capture this, so the game must outlive
// them. main keeps it on its stack for the whole run of the application.
class ShellDemo : public Game {
public:
    // Has to run before stateJson, which follows app_ and looks up the play button created here.
    void start(Application& app) override {
        app_ = &app;
        // A game may choose a logical screen of another shape than the window's; the shell letterboxes it.
        if (const char* size = std::getenv("SHELL_DEMO_LOGICAL")) {
            int w = 0;
            int h = 0;
            // Both numbers must parse. "800x600" gives two conversions and sets the size, while
            // "800" gives one and leaves the logical screen as it was.
            if (std::sscanf(size, "%dx%d", &w, &h) == 2) {
                app.setLogicalSize(w, h);
            }
        }
        // Stray output a library might print: the control mode must keep it off the answers.
        std::printf("demo: printf on stdout\n");
        std::cout << "demo: iostream on stdout" << std::endl;

        main_->setName("spMain");
        // The size is read once, so the logical screen has to be settled before this line; a later
        // change would not resize the background.
        main_->addChild(panel("background", 0, 0, static_cast<float>(app.logicalWidth()),
                              static_cast<float>(app.logicalHeight()), CREAM));
        auto play = panel("_btnPlay", 100, 100, 200, 120, ROSE);
        play->addEventListener(MouseEvent::CLICK, [this](Event&) { onPlay(); });
        main_->addChild(play);
        auto covered = panel("_btnCovered", 500, 100, 200, 120, SKY);
        covered->addEventListener(MouseEvent::CLICK, [this](Event&) { ++coveredClicks_; });
        main_->addChild(covered);
        // The cover spans x 550 to 750 and y 60 to 260, the button beneath it x 500 to 700 and y
        // 100 to 220. Being added later, the cover lies on top where they overlap, which leaves
        // the strip from x 500 to 550 for reaching the button. Separate counters show which of the
        // two received a click.
        auto cover = panel("_mcCover", 550, 60, 200, 200, LEAF);
        cover->addEventListener(MouseEvent::CLICK, [this](Event&) { ++coverClicks_; });
        main_->addChild(cover);
        auto fetch = panel("_btnFetch", 100, 450, 160, 80, SUN);
        fetch->addEventListener(MouseEvent::CLICK, [this](Event&) { onFetch(); });
        main_->addChild(fetch);

        count_->setName("_txtCount");
        count_->setX(100);
        count_->setY(300);
        count_->setWidth(300);
        count_->setHeight(40);
        count_->setSize(24);
        count_->setText("clicks: 0");
        main_->addChild(count_);

        badge_ = panel("_mcBadge", 800, 500, 60, 60, ROSE);
        badge_->setVisible(false);
        main_->addChild(badge_);
        // The badge is in the tree from the start and merely hidden, so the timer changes its
        // visibility and not the tree's structure.
        Scheduler::main().callAfter(5000, [this] { badge_->setVisible(true); });
    }

    std::shared_ptr<Sprite> mainContainer() const override { return main_; }

    // The play button's x is reported so that a running slide can be followed from outside, and
    // fetch tells how far the request has got.
    std::string stateJson() const override {
        const DeviceInfo& d = app_->device();
        nlohmann::json s = {
            {"clicks", clicks_},
            {"coveredClicks", coveredClicks_},
            {"coverClicks", coverClicks_},
            {"active", active_},
            {"activations", activations_},
            {"now", Clock::device().nowMs()},
            {"systemLanguage", d.systemLanguage},
            {"appDir", d.appDir.string()},
            {"storageDir", d.storageDir.string()},
            {"documentsDir", d.documentsDir.string()},
            {"fullScreen", {d.fullScreenWidth, d.fullScreenHeight}},
            {"logical", {app_->logicalWidth(), app_->logicalHeight()}},
            {"playX", main_->getChildByName("_btnPlay")->x()},
            {"fetch", fetch_},
        };
        return s.dump();
    }

    void activate() override {
        active_ = true;
        activations_.push_back("activate");
    }
    void deactivate() override {
        active_ = false;
        activations_.push_back("deactivate");
    }

private:
    void onPlay() {
        ++clicks_;
        count_->setText("clicks: " + std::to_string(clicks_));
        // A half-second slide that settle has to wait for.
        auto play = main_->getChildByName("_btnPlay");
        // The target is relative to the current position. From x 100 the first click aims at 110;
        // a click that arrives while the button is at 104 aims at 114.
        Tween::to(play, 0.5).x(play->x() + 10);
    }

    void onFetch() {
        // Set before the request is issued, so that it cannot overwrite a result the callback has
        // stored.
        fetch_ = "pending";
        // The two parts are joined with nothing between them, so the server option has to end in a
        // slash for "slow" to become a path of its own.
        HttpClient::main().get(app_->options().server + "slow",
                               [this](const HttpResult& r) { fetch_ = r.ok() ? "done:" + r.body : "failed"; });
    }

    Application* app_ = nullptr;
    std::shared_ptr<Sprite> main_ = std::make_shared<Sprite>();
    std::shared_ptr<TextField> count_ = std::make_shared<TextField>();
    std::shared_ptr<Sprite> badge_;
    int clicks_ = 0;
    int coveredClicks_ = 0;
    int coverClicks_ = 0;
    // Starts true without an entry in activations_, so that list holds just the events that
    // arrived.
    bool active_ = true;
    std::vector<std::string> activations_;
    std::string fetch_ = "none";
};

} // namespace

int main(int argc, char** argv) {
    ShellDemo game;
    return Application::main(argc, argv, game);
}
