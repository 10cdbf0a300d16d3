/*
 * Sends JSON commands to HeadlessControl and checks its JSON answers and their effects on a fake
 * host, with no window or network. Commands that run frames come back through FakeHost::runTick,
 * which advances the scheduler, the tweens and the stage. One ManualClock is shared by the
 * fixture, the control and the process-wide Clock. The scheduler and tween manager are
 * process-wide too, so the fixture empties them before and after each test.
 */
#include "platform/app/HeadlessControl.h"

#include "platform/app/ControlHost.h"
#include "platform/app/Game.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/time/Clock.h"
#include "platform/time/Scheduler.h"
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using namespace platform;
using nlohmann::json;

// The rectangle sits in a child Shape that is given no name, so tests reach it by index, as in
// free/#0. Whatever a test adds to the box later starts at index 1.
std::shared_ptr<Sprite> box(const std::string& name, float x, float y, float w, float h) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    auto shape = std::make_shared<Shape>();
    shape->graphics().beginFill(0x996633);
    shape->graphics().drawRect(0, 0, w, h);
    shape->graphics().endFill();
    s->addChild(shape);
    return s;
}

class FakeGame : public Game {
public:
    void start(Application&) override {}
    std::shared_ptr<Sprite> mainContainer() const override { return main; }
    // Handed out as it stands, so a test can store text that is not JSON and see how the control
    // answers.
    std::string stateJson() const override { return state; }
    // While this is true, settle does not count the game as settled, whatever the scheduler holds.
    bool busy() const override { return busyFlag; }

    std::shared_ptr<Sprite> main = std::make_shared<Sprite>();
    std::string state = R"({"page":"MainMenu","coins":12})";
    bool busyFlag = false;
};

// A window-less host: a stage with the fake game's container and a network that stays busy for a given
// number of waits.
class FakeHost : public ControlHost {
public:
    Stage& stage() override { return *stageRef; }
    Game& game() override { return gameRef; }
    int logicalWidth() const override { return 960; }
    int logicalHeight() const override { return 640; }
    void runTick() override {
        // Counted before the throw, so a tick that fails is in the count as well.
        ++ticks;
        if (throwInTick) {
            throw std::runtime_error("the scene broke");
        }
        Scheduler::main().tick();
        TweenManager::main().tick();
        stageRef->enterFrame();
    }
    // Each wait uses up one unit, so a start value of 5 keeps the network busy until the fifth
    // wait. No real time passes, as the argument of waitForNetwork is ignored.
    bool networkBusy() override { return networkWaitsLeft > 0; }
    void waitForNetwork(int) override {
        --networkWaitsLeft;
        ++networkWaits;
    }
    void setActive(bool a) override { active = a; }
    // Writes no file: an empty name takes the failure path, and any other name reports a 960 by
    // 640 picture.
    bool saveScreenshot(const std::string& file, int& w, int& h, std::string& error) override {
        if (file.empty()) {
            error = "no file";
            return false;
        }
        w = 960;
        h = 640;
        return true;
    }

    std::shared_ptr<Stage> stageRef = std::make_shared<Stage>(960, 640);
    FakeGame gameRef;
    int ticks = 0;
    int networkWaitsLeft = 0;
    int networkWaits = 0;
    bool throwInTick = false;
    bool active = true;
};

// Device time in milliseconds at the start of each test; expected times are written as an offset
// from it.
constexpr std::int64_t START = 1'700'000'000'000;

class HeadlessControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setDevice returns the clock it replaces, which TearDown puts back.
        previous = Clock::setDevice(clock);
        Scheduler::main().clear();
        TweenManager::main().clear();
        host.stageRef->addChild(host.gameRef.main);
        // back is half covered by cover, which lies above it; free stands alone; hidden is not shown.
        back = box("back", 0, 0, 200, 100);
        cover = box("cover", 100, 0, 200, 100);
        freeBox = box("free", 400, 400, 100, 60);
        hidden = box("hidden", 600, 100, 50, 50);
        hidden->setVisible(false);
        // The order sets the stacking, the child indices the tree test reads (back 0, hidden 3)
        // and the order in which Tab visits the boxes.
        for (const auto& s : {back, cover, freeBox, hidden}) {
            host.gameRef.main->addChild(s);
        }
        for (const auto& s : {back, cover, freeBox}) {
            // The name is copied into the listener, and clicks collects the names in order, so one
            // string shows who was clicked and when. hidden gets no listener.
            s->addEventListener(MouseEvent::CLICK, [this, name = s->name()](Event&) { clicks += name + ";"; });
        }
    }
    void TearDown() override {
        // Calls still pending may refer to locals of a test body that has ended, such as far in
        // the settle test, so they must go before another test ticks the scheduler.
        Scheduler::main().clear();
        TweenManager::main().clear();
        Clock::setDevice(previous);
    }

    // Goes through text both ways, as a real caller would. An answer that is not valid JSON makes
    // json::parse throw, which fails the test.
    json send(const json& cmd) { return json::parse(control.handle(cmd.dump())); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(START);
    std::shared_ptr<Clock> previous;
    FakeHost host;
    // Built from host and clock, so it must be declared after both.
    HeadlessControl control{host, clock};
    std::shared_ptr<Sprite> back, cover, freeBox, hidden;
    std::string clicks;
};

TEST_F(HeadlessControlTest, TreeDescribesEveryObjectBelowTheMainContainer) {
    auto label = std::make_shared<TextField>();
    label->setName("_txtName");
    label->setText("Tama");
    freeBox->addChild(label);
    // The label ja lies on frame 2, so going there by name lets the answer show both the number
    // and the label.
    auto clip = std::make_shared<MovieClip>(std::make_shared<Timeline>(Timeline{3, {{"ja", 2}}, {}, {}}));
    clip->setName("_mcFlag");
    clip->gotoAndStop("ja");
    freeBox->addChild(clip);
    // Makes the label report no input further down, although nothing is changed on the label
    // itself.
    freeBox->setMouseChildren(false);

    const json a = send({{"cmd", "tree"}});
    ASSERT_TRUE(a["ok"]) << a.dump();
    const json& children = a["tree"]["children"];
    // An invisible object is listed too, marked as not visible, so hidden makes the fourth.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0]["name"], "back");
    EXPECT_EQ(children[0]["class"], "Sprite");
    EXPECT_EQ(children[0]["bounds"], json({{"x", 0}, {"y", 0}, {"width", 200}, {"height", 100}}));
    EXPECT_TRUE(children[0]["input"]);
    EXPECT_EQ(children[0]["children"][0]["class"], "Shape");
    EXPECT_FALSE(children[0]["children"][0]["input"]);
    EXPECT_FALSE(children[3]["visible"]);
    EXPECT_FALSE(children[3]["input"]);

    const json sub = send({{"cmd", "tree"}, {"path", "free/_txtName"}});
    EXPECT_EQ(sub["tree"]["text"], "Tama");
    EXPECT_FALSE(sub["tree"]["input"]) << "its container keeps pointer input from its children";
    const json flag = send({{"cmd", "tree"}, {"path", "free/_mcFlag"}});
    EXPECT_EQ(flag["tree"]["frame"], 2);
    EXPECT_EQ(flag["tree"]["label"], "ja");
    EXPECT_EQ(send({{"cmd", "tree"}, {"path", "free/#0"}})["tree"]["class"], "Shape");
}

TEST_F(HeadlessControlTest, PathsThatNameNothingAreErrors) {
    // Empty parts are errors wherever they stand: first in "/free", in the middle of "free//x",
    // last in "free/". back has a single child, so #9 is out of range.
    for (const char* path : {"nothing", "free/nothing", "free//x", "/free", "back/#9", "free/"}) {
        const json a = send({{"cmd", "tree"}, {"path", path}});
        EXPECT_FALSE(a["ok"]) << path;
        EXPECT_TRUE(a["error"].is_string()) << path;
    }
}

TEST_F(HeadlessControlTest, ClickGoesThroughHitTestingSoACoveredObjectDoesNotGetIt) {
    const json open = send({{"cmd", "click"}, {"path", "free"}});
    EXPECT_TRUE(open["ok"]) << open.dump();
    EXPECT_EQ(open["hit"], "free");
    // free covers 400 to 500 across and 400 to 460 down, so its centre is 450, 430.
    EXPECT_EQ(open["x"], 450);
    EXPECT_EQ(open["y"], 430);

    // back's centre (100, 50) lies on the edge of cover, which is on top.
    const json covered = send({{"cmd", "click"}, {"path", "back"}});
    EXPECT_FALSE(covered["ok"]);
    EXPECT_EQ(covered["hit"], "cover");
    EXPECT_NE(covered["error"].get<std::string>().find("cover"), std::string::npos);
    // An answer that is not ok does not mean that nothing happened: the click was delivered to
    // cover, and its listener ran.
    EXPECT_EQ(clicks, "free;cover;");

    // cover now starts at 150, which leaves the centre of back at 100, 50 free.
    cover->setX(150);
    EXPECT_TRUE(send({{"cmd", "click"}, {"path", "back"}})["ok"]);
    EXPECT_EQ(clicks, "free;cover;back;");
}

TEST_F(HeadlessControlTest, APressThatTakesThePressedPartOffTheDisplayStillReachedItsTarget) {
    // A figure that swaps its pose when touched: the pose pressed is gone once the press is over.
    auto pose = box("pose", 0, 0, 100, 60);
    freeBox->addChild(pose);
    // The listener holds a bare pointer; the local pose keeps the object alive after its removal.
    // The path in hit has to be found before the press is delivered, since pose has none
    // afterwards.
    freeBox->addEventListener(MouseEvent::MOUSE_DOWN, [this, p = pose.get()](Event&) { freeBox->removeChild(p); });
    const json a = send({{"cmd", "click"}, {"path", "free"}});
    EXPECT_TRUE(a["ok"]) << a.dump();
    EXPECT_EQ(a["hit"], "free/pose");
}

TEST_F(HeadlessControlTest, ClickAimsAtThePartOnTheScreenAndRefusesWhatIsNotShown) {
    freeBox->setX(900); // 900..1000: only 900..960 is on the screen
    const json a = send({{"cmd", "click"}, {"path", "free"}});
    EXPECT_TRUE(a["ok"]) << a.dump();
    // The middle of the visible strip from 900 to 960, not the middle of the box at 950.
    EXPECT_EQ(a["x"], 930);

    freeBox->setX(2000);
    EXPECT_FALSE(send({{"cmd", "click"}, {"path", "free"}})["ok"]);
    EXPECT_FALSE(send({{"cmd", "click"}, {"path", "hidden"}})["ok"]);
    // back is still visible by its own flag; a hidden container is enough to refuse the click.
    host.gameRef.main->setVisible(false);
    EXPECT_FALSE(send({{"cmd", "click"}, {"path", "back"}})["ok"]);
    // Unlike the click on a covered object, these refused clicks pressed nothing.
    EXPECT_EQ(clicks, "free;");
}

TEST_F(HeadlessControlTest, PointerCommandsReportWhatThePointIsOn) {
    EXPECT_EQ(send({{"cmd", "press"}, {"x", 450}, {"y", 420}})["hit"], "free");
    EXPECT_EQ(send({{"cmd", "move"}, {"x", 10}, {"y", 10}})["hit"], "back");
    const json up = send({{"cmd", "release"}, {"x", 10}, {"y", 10}});
    EXPECT_TRUE(up["ok"]);
    EXPECT_EQ(clicks, "") << "press and release on different objects is no click";
    EXPECT_EQ(send({{"cmd", "press"}, {"x", 800}, {"y", 600}})["hit"], "/") << "nothing under the point but the stage";
}

TEST_F(HeadlessControlTest, TextAndKeysReachTheStage) {
    std::string keys;
    host.stageRef->addEventListener(KeyboardEvent::KEY_DOWN,
                                    [&keys](Event& e) { keys += static_cast<KeyboardEvent&>(e).key + ";"; });
    EXPECT_TRUE(send({{"cmd", "key"}, {"name", "Escape"}})["ok"]);
    EXPECT_EQ(keys, "Escape;");

    auto field = std::make_shared<TextField>();
    field->setName("_txtInput");
    field->setInput(true);
    field->setWidth(200);
    field->setHeight(40);
    field->setY(200);
    host.gameRef.main->addChild(field);
    host.stageRef->setFocus(field.get());
    // Each of the two characters takes three bytes in UTF-8, so this also covers text outside
    // ASCII.
    EXPECT_TRUE(send({{"cmd", "type"}, {"text", "みけ"}})["ok"]);
    EXPECT_EQ(field->text(), "みけ");
}

TEST_F(HeadlessControlTest, KeysMoveAndPressTheFocusWhichTheStateShowsWithThePointersKind) {
    json moved = send({{"cmd", "key"}, {"name", "Tab"}});
    EXPECT_EQ(moved["focus"], "back");
    // Only the half of back that cover leaves free is pressed.
    EXPECT_LT(moved["point"]["x"].get<double>(), 100);
    // Going backwards from back, the first box, wraps round to free, the last one that can be
    // clicked.
    moved = send({{"cmd", "key"}, {"name", "Tab"}, {"shift", true}});
    EXPECT_EQ(moved["focus"], "free");
    // shift must be a boolean. The refused command leaves the focus on free, as the state shows
    // below.
    EXPECT_FALSE(send({{"cmd", "key"}, {"name", "Tab"}, {"shift", "yes"}})["ok"]);
    // hit looks without pressing.
    EXPECT_EQ(send({{"cmd", "hit"}, {"x", 450}, {"y", 430}})["hit"], "free");
    EXPECT_EQ(clicks, "");
    json state = send({{"cmd", "state"}})["state"];
    EXPECT_EQ(state["focus"], "free");
    // The inner parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(state["focusRing"], (json{{"x", 400}, {"y", 400}, {"width", 100}, {"height", 60}}));
    EXPECT_EQ(state["window"], nullptr);
    // Return acts as a click on the focused object; moving the focus alone has clicked nothing so
    // far.
    send({{"cmd", "key"}, {"name", "Return"}});
    EXPECT_EQ(clicks, "free;");

    send({{"cmd", "move"}, {"x", 450}, {"y", 430}});
    EXPECT_EQ(send({{"cmd", "state"}})["state"]["cursor"], "hand");
    send({{"cmd", "move"}, {"x", 800}, {"y", 600}});
    EXPECT_EQ(send({{"cmd", "state"}})["state"]["cursor"], "arrow");
    // Without a window there is nothing to resize or to click in.
    for (const json& cmd : {json{{"cmd", "resize"}, {"width", 800}, {"height", 600}},
                            json{{"cmd", "windowClick"}, {"x", 10}, {"y", 10}}}) {
        const json answer = send(cmd);
        EXPECT_FALSE(answer["ok"]);
        EXPECT_EQ(answer["error"], "there is no window");
    }
}

TEST_F(HeadlessControlTest, TimeMovesOnlyByCommandInSixtiethsOfASecond) {
    int fired = 0;
    Scheduler::main().callAfter(1000, [&fired] { ++fired; });

    json a = send({{"cmd", "frames"}, {"n", 59}});
    // Tick 59 falls at 59 * 1000 / 60 = 983.3 ms, cut to 983. Tick 60 falls on exactly 1000, so
    // the rounding does not add up.
    EXPECT_EQ(a["time"], START + 983);
    EXPECT_EQ(fired, 0);
    a = send({{"cmd", "frames"}, {"n", 1}});
    EXPECT_EQ(a["time"], START + 1000);
    EXPECT_EQ(a["tick"], 60);
    EXPECT_EQ(fired, 1);

    // 10 ms holds no tick boundary; the next 10 do (1016).
    a = send({{"cmd", "advance"}, {"ms", 10}});
    EXPECT_EQ(a["time"], START + 1010);
    EXPECT_EQ(host.ticks, 60);
    a = send({{"cmd", "advance"}, {"ms", 1000}});
    EXPECT_EQ(a["time"], START + 2010);
    // Tick 120 lies at 2000 ms and tick 121 at 2016, beyond the 2010 reached here.
    EXPECT_EQ(host.ticks, 120);

    a = send({{"cmd", "jump"}, {"ms", 3'600'000}});
    EXPECT_EQ(a["time"], START + 3'602'010);
    // A jump runs one tick however far it goes; advancing through the same hour would run 216,000.
    EXPECT_EQ(host.ticks, 121);
    EXPECT_EQ(a["tick"], 121);
    a = send({{"cmd", "frames"}, {"n", 60}});
    EXPECT_EQ(a["time"], START + 3'603'010) << "ticks keep their spacing after a jump";
    EXPECT_EQ(Clock::device().nowMs(), START + 3'603'010);
}

TEST_F(HeadlessControlTest, SettleRunsTheCallsDueNowButDoesNotWaitForTimersFarAhead) {
    // A chain of deferred calls, each due at the next tick, settles only when the chain ends; a timer half a
    // second ahead is a scene's business (the game reports it through busy), as the one-second game clock
    // would otherwise never let anything settle.
    int chain = 0;
    // step schedules itself, so it needs a name and a type the lambda can refer to, which
    // std::function gives.
    std::function<void()> step = [&] {
        if (++chain < 5) {
            Scheduler::main().callLater(step);
        }
    };
    Scheduler::main().callLater(step);
    int far = 0;
    Scheduler::main().callAfter(500, [&far] { ++far; });
    json a = send({{"cmd", "settle"}, {"max_ms", 5000}});
    EXPECT_TRUE(a["settled"]);
    EXPECT_EQ(chain, 5);
    EXPECT_EQ(far, 0);
    // One tick for each link of the chain, about 83 ms in all, well short of the 500 ms timer.
    EXPECT_EQ(a["tick"], 5);

    host.gameRef.busyFlag = true;
    const std::int64_t before = Clock::device().nowMs();
    a = send({{"cmd", "settle"}, {"max_ms", 300}});
    EXPECT_TRUE(a["ok"]);
    // Running out of max_ms is a normal answer with settled false, not an error.
    EXPECT_FALSE(a["settled"]);
    // The wait may stop one tick of about 16 ms short of the limit, but may not pass it.
    EXPECT_GE(a["time"].get<std::int64_t>(), before + 284);
    EXPECT_LE(a["time"].get<std::int64_t>(), before + 300);
}

TEST_F(HeadlessControlTest, SettleWaitsOnTheNetworkInRealTimeForEveryTickWhileARequestRuns) {
    host.networkWaitsLeft = 5;
    const json a = send({{"cmd", "settle"}, {"max_ms", 5000}});
    EXPECT_TRUE(a["settled"]);
    EXPECT_EQ(host.networkWaits, 5);
    EXPECT_EQ(host.ticks, 5) << "one tick per wait, so device time does not run ahead of the network";
}

TEST_F(HeadlessControlTest, BadCommandsAnswerAnErrorAndTheControlCarriesOn) {
    // In turn: broken JSON, JSON that is no object, a missing, mistyped or unknown cmd, then
    // arguments that are mistyped, negative, missing or too large. The last line is not valid
    // UTF-8, which json::dump refuses by default, so an answer quoting it raw could not be
    // written.
    const std::vector<std::string> bad = {
        "{",
        "[1,2]",
        "42",
        "\"frames\"",
        "{}",
        R"({"cmd":7})",
        R"({"cmd":"fly"})",
        R"({"cmd":"frames","n":"ten"})",
        R"({"cmd":"frames","n":-1})",
        R"({"cmd":"advance"})",
        R"({"cmd":"jump","ms":1e300})",
        R"({"cmd":"advance","ms":1e10})",
        R"({"cmd":"frames","n":1e9})",
        R"({"cmd":"click"})",
        R"({"cmd":"click","path":3})",
        R"({"cmd":"press","x":1})",
        R"({"cmd":"type"})",
        R"({"cmd":"key","name":null})",
        R"({"cmd":"screenshot","file":""})",
        "\xff\xfe{",
    };
    for (const std::string& line : bad) {
        // Calls handle directly, because send takes a json value and could not carry broken text.
        const json a = json::parse(control.handle(line));
        EXPECT_FALSE(a["ok"]) << line;
        EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty()) << line;
    }
    EXPECT_TRUE(send({{"cmd", "frames"}, {"n", 1}})["ok"]);
    EXPECT_FALSE(control.quitRequested());
}

TEST_F(HeadlessControlTest, AFailingTickOrStateIsAnErrorNotACrash) {
    host.throwInTick = true;
    // The first of the three ticks throws, and the exception's text becomes the error.
    json a = send({{"cmd", "frames"}, {"n", 3}});
    EXPECT_FALSE(a["ok"]);
    EXPECT_EQ(a["error"], "the scene broke");
    host.throwInTick = false;

    a = send({{"cmd", "state"}, {"id", 9}});
    // The game's state text is parsed into the answer as an object, not passed on as a string, so
    // text that does not parse is an error.
    EXPECT_EQ(a["state"]["coins"], 12);
    EXPECT_EQ(a["id"], 9);
    host.gameRef.state = "{not json";
    EXPECT_FALSE(send({{"cmd", "state"}})["ok"]);
}

TEST_F(HeadlessControlTest, ActivationAndQuit) {
    EXPECT_TRUE(send({{"cmd", "deactivate"}})["ok"]);
    EXPECT_FALSE(host.active);
    send({{"cmd", "activate"}});
    EXPECT_TRUE(host.active);
    const json a = send({{"cmd", "screenshot"}, {"file", "/tmp/x.png"}});
    EXPECT_EQ(a["width"], 960);
    // quit is answered like other commands, and the wish to stop is then read from quitRequested.
    EXPECT_TRUE(send({{"cmd", "quit"}})["ok"]);
    EXPECT_TRUE(control.quitRequested());
}

} // namespace
