/*
 * Makes the rating prompt inside the test process and checks when its dialog comes, what its three
 * buttons do and what remains in the counter file. run puts a new prompt into Global::rateBox, so
 * calling it again plays a restart in which the storage folder carries the count over. Presses go
 * straight to the button parts without hit-testing, and the fixture's clock is moved by hand to
 * let a day pass.
 */
#include "games/tabby/util/TulaRateBox.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/ui/GuiRateBox.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/rating/LaunchCounterPrompt.h"
#include "platform/time/Clock.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

using tabby::AllTag;
using tabby::Global;
using tabby::GuiRateBox;
using tabby::TulaRateBox;

namespace {

// The rating prompt as start-up makes it, with its counters in a fresh storage folder.
class TulaRateBoxTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The dialog is built from this package, so it must be loaded before a prompt can show
        // one.
        ASSERT_TRUE(util::SymbolLibrary::main().loadFile(std::string(PAWBURY_APP_DIR) + "/tabby/images/ui/Shell.pkg"));
        storage_ = std::filesystem::temp_directory_path() / ("pw-ratebox-" + std::to_string(::getpid()));
        std::filesystem::remove_all(storage_);
        std::filesystem::create_directories(storage_);
        util::TulaParameter::setRoot(util::TulaParameter::FILE_TYPE_STORAGE, storage_.string());
        AllTag::RateTitle = "Enjoying it?";
        AllTag::RateMessage = "Rate us";
        AllTag::RateNowLabel = "Rate now";
        AllTag::RateDeclineLabel = "Later";
        AllTag::RateNeverAgain = "Never";
        TulaRateBox::rateUrl = "https://pawbury.example/";
        // The sink captures this fixture and must be taken out before the fixture is destroyed;
        // TearDown puts the previous one back first. Each line arrives as a view and is copied
        // into log_ to outlast the call.
        previousSink_ = util::DebugLog::setSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        util::DebugLog::setSink(previousSink_);
        TulaRateBox::promptFactory = nullptr;
        std::filesystem::remove_all(storage_);
        UiFixture::TearDown();
    }
    // A run of the game: the prompt made at start-up, then `activations` returns from the background.
    void run(int activations, const std::string& platform = "Android") {
        Global::rateBox = std::make_shared<TulaRateBox>();
        // Creating the box counts as a launch of its own. With these arguments the dialog is due
        // at the fifth, so run(3) stops one short and run(4) shows it.
        Global::rateBox->createRateBox(platform, 0, 5, 0, 1);
        for (int i = 0; i < activations; ++i) {
            Global::rateBox->applicationActivated();
        }
    }
    bool dialogShown() const { return Global::uiRateBox && Global::uiRateBox->isShown(); }
    void press(const char* button) {
        // Needs a dialog that has been created, since the pointer is used unchecked. The part is
        // looked up by name inside the art.
        auto part = tabby::ScreenKit::find(*Global::uiRateBox->getChild<platform::Sprite>("UiRateBox"), button);
        ASSERT_NE(part, nullptr) << button;
        platform::MouseEvent click(platform::MouseEvent::CLICK, 0, 0);
        part->dispatchEvent(click);
    }
    nlohmann::json counters() const {
        std::ifstream in(storage_ / "save" / TulaRateBox::COUNTER_FILE);
        // With exceptions switched off, a missing or broken file yields a discarded value here and
        // no parse error is thrown.
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::filesystem::path storage_;
    std::vector<std::string> log_;
    util::DebugLog::Sink previousSink_;
};

TEST_F(TulaRateBoxTest, TheDialogComesAtTheFifthLaunchWithTheFiveTextsAndNeverHoldsAcrossRestarts) {
    run(3); // the start and three returns: four launches
    EXPECT_FALSE(dialogShown());
    Global::rateBox->applicationActivated();
    ASSERT_TRUE(dialogShown());
    // An open dialog is the last of the pop-ups, and closing it must take it off that list again.
    EXPECT_EQ(Global::popUps().back(), Global::uiRateBox);
    nlohmann::json state;
    Global::uiRateBox->writeState(state);
    EXPECT_EQ(state["title"], "Enjoying it?");
    EXPECT_EQ(state["message"], "Rate us");
    EXPECT_EQ(state["buttons"], nlohmann::json({"Rate now", "Later", "Never"}));

    press("_btnRateNever");
    EXPECT_FALSE(dialogShown());
    EXPECT_TRUE(Global::popUps().empty());
    EXPECT_EQ(counters()["declined"], true);
    struct stat st {};
    ASSERT_EQ(::stat((storage_ / "save" / TulaRateBox::COUNTER_FILE).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next runs count on but never ask again.
    run(12);
    run(12);
    EXPECT_FALSE(dialogShown());
    // Five launches from the first part, then twice thirteen, because run(12) is one start and
    // twelve returns: 5 + 13 + 13 = 31. Counting goes on after the refusal.
    EXPECT_EQ(counters()["launches"], 31);
    EXPECT_TRUE(opened_.empty());
}

// Over the shipped art: the texts land on its own parts, the labels on its buttons, and the
// dialog, drawn about its centre, stands in the middle of the screen.
TEST_F(TulaRateBoxTest, TheDialogShowsItsTextsOnItsDrawnPartsInTheMiddleOfTheScreen) {
    run(4);
    ASSERT_TRUE(dialogShown());
    auto& asset = *Global::uiRateBox->getChild<platform::Sprite>("UiRateBox");
    const struct {
        const char* part;
        const char* text;
    } cases[] = {{"_txtTitle", "Enjoying it?"},
                 {"_txtMessage", "Rate us"},
                 {"_btnRateNow/_txtLabel", "Rate now"},
                 {"_btnRateLater/_txtLabel", "Later"},
                 {"_btnRateNever/_txtLabel", "Never"}};
    for (const auto& c : cases) {
        // The cast gives null both for a missing part and for one that is not a text field, so the
        // check below covers either.
        auto field = std::dynamic_pointer_cast<platform::TextField>(tabby::ScreenKit::find(asset, c.part));
        ASSERT_NE(field, nullptr) << c.part;
        EXPECT_EQ(field->text(), c.text) << c.part;
    }
    const platform::Rect box = asset.getBounds();
    EXPECT_NEAR(box.x + box.width / 2, Global::screenWidth / 2.0f, 1.0f);
    EXPECT_NEAR(box.y + box.height / 2, Global::screenHeight / 2.0f, 1.0f);
    // With the centre in the middle of the screen, a left and top edge inside it mean that the
    // right and bottom edges fit too, to within the tolerance.
    EXPECT_GE(box.x, 0);
    EXPECT_GE(box.y, 0);
}

TEST_F(TulaRateBoxTest, LaterOnlyPutsTheDialogOffAndRateNowOpensTheGamesPage) {
    run(4);
    ASSERT_TRUE(dialogShown());
    press("_btnRateLater");
    EXPECT_FALSE(dialogShown());
    EXPECT_NE(std::find(log_.begin(), log_.end(), "TulaRateBox: reset: the prompt keeps its counters"), log_.end());
    // Within the day nothing; a day later it asks again.
    Global::rateBox->applicationActivated();
    EXPECT_FALSE(dialogShown());
    clock_->advance(platform::LaunchCounterPrompt::DAY_MS);
    Global::rateBox->applicationActivated();
    ASSERT_TRUE(dialogShown());
    press("_btnRateNow");
    EXPECT_EQ(opened_, std::vector<std::string>{"https://pawbury.example/"});
    EXPECT_EQ(counters()["rated"], true);
}

TEST_F(TulaRateBoxTest, AnotherPlatformNameShowsTheDialogAtOnceAndADeviceWithoutThePromptShowsNothing) {
    // No returns at all: the start itself is enough to show the dialog under this name.
    run(0, "iOS");
    EXPECT_TRUE(dialogShown());
    press("_btnRateLater");

    // Drops the dialog left from the first part; otherwise the null check below would find the old
    // one.
    Global::uiRateBox.reset();
    TulaRateBox::promptFactory = [] { return std::unique_ptr<platform::RatePrompt>(); };
    // Ten returns with no prompt behind the box: applicationActivated has to cope with a null
    // prompt. The platform name is still recorded.
    run(10);
    EXPECT_EQ(Global::rateBox->prompt(), nullptr);
    EXPECT_EQ(Global::uiRateBox, nullptr);
    EXPECT_EQ(Global::rateBox->adType, "Android");
}

} // namespace
