/*
 * Drives the rating prompt through launches, waits and answers without a screen, a browser or real
 * time passing. Each run() builds a new prompt over the same counter file, so destroying one and
 * making another stands for restarting the game. The prompt hands its answer callback to the
 * fixture, which keeps it until answer() calls it. The manual clock decides when waiting periods
 * end, and opened addresses and events are recorded for the checks.
 */
#include "platform/rating/LaunchCounterPrompt.h"

#include "platform/net/OpenUrl.h"
#include "platform/time/Clock.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::LaunchCounterPrompt;
using platform::RatePrompt;
using Choice = LaunchCounterPrompt::Choice;

constexpr std::int64_t DAY = LaunchCounterPrompt::DAY_MS;

// A prompt over a counter file in a fresh folder, a manual clock, a dialog that records each
// showing and keeps its answer for the test to give, and the browser replaced.
class LaunchCounterPromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together give each test its own folder, also when tests
        // run in parallel processes.
        folder_ =
            std::filesystem::temp_directory_path() / ("pw-rate-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        clock_ = std::make_shared<platform::ManualClock>(1'700'000'000'000);
        // The device clock is shared by the whole process, so the previous one is kept for
        // TearDown to put back.
        previousClock_ = platform::Clock::setDevice(clock_);
        platform::setUrlOpener([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this fixture, so it must be dropped before the fixture is destroyed.
        platform::setUrlOpener(nullptr);
        platform::Clock::setDevice(previousClock_);
        std::filesystem::remove_all(folder_);
    }

    // A new run: a prompt that reads the counters the last one left.
    std::unique_ptr<LaunchCounterPrompt> run(RatePrompt::Thresholds thresholds = {0, 5, 0, 1}) {
        auto prompt = std::make_unique<LaunchCounterPrompt>(file(), "https://pawbury.example/",
                                                            [this](const RatePrompt::Texts& texts, auto choose) {
                                                                ++shown_;
                                                                title_ = texts.title;
                                                                // The callback is stored and not called, which
                                                                // leaves the dialog open until the test answers.
                                                                choose_ = std::move(choose);
                                                            });
        prompt->setEventHandler([this](RatePrompt::Event e) { events_.push_back(e); });
        prompt->create("", {"Title", "Message", "Rate", "Later", "Never"}, thresholds);
        return prompt;
    }
    void answer(Choice choice) {
        ASSERT_TRUE(choose_);
        // The member is emptied before the call, so one showing can be answered once through this
        // helper and a second attempt fails the assertion above.
        auto choose = std::exchange(choose_, nullptr);
        choose(choice);
    }
    // SetUp does not create the save folder, so the prompt has to make it when it first writes its
    // counters.
    std::filesystem::path file() const { return folder_ / "save" / "RatePrompt.json"; }

    std::filesystem::path folder_;
    std::shared_ptr<platform::ManualClock> clock_;
    std::shared_ptr<platform::Clock> previousClock_;
    std::vector<std::string> opened_;
    std::vector<RatePrompt::Event> events_;
    std::function<void(Choice)> choose_;
    std::string title_;
    int shown_ = 0;
};

TEST_F(LaunchCounterPromptTest, EachThresholdHoldsTheDialogBackUntilItIsMet) {
    struct Case {
        const char* what;
        RatePrompt::Thresholds thresholds;
        int launchesBefore;  // launches that must not show the dialog
        std::int64_t waitMs; // time that passes after them
        int events;          // significant events after them
        bool shownOnTheNext; // whether the next launch shows it
    };
    // In the first row four launches stay silent and the fifth shows the dialog; in the second the
    // launch after three is only the fourth. The time rows differ by one millisecond around three
    // full days.
    const Case cases[] = {
        {"the game's numbers: the fifth launch", {0, 5, 0, 1}, 4, 0, 0, true},
        {"the game's numbers: not the fourth", {0, 5, 0, 1}, 3, 0, 0, false},
        {"three days after the first launch", {3, 0, 0, 1}, 1, 3 * DAY, 0, true},
        {"not a moment before three days", {3, 0, 0, 1}, 1, 3 * DAY - 1, 0, false},
        {"two significant events", {0, 0, 2, 1}, 1, 0, 2, true},
        {"one significant event is not two", {0, 0, 2, 1}, 1, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file and resetting the clock and the count makes each case start as a first
        // installation.
        std::filesystem::remove_all(folder_);
        shown_ = 0;
        clock_->set(1'700'000'000'000);
        auto prompt = run(c.thresholds);
        for (int i = 0; i < c.launchesBefore; ++i) {
            prompt->appLaunched();
        }
        EXPECT_EQ(shown_, 0);
        clock_->advance(c.waitMs);
        for (int i = 0; i < c.events; ++i) {
            prompt->significantEvent();
        }
        // Waiting and events alone show nothing; the thresholds are weighed at a launch, so one
        // more is needed.
        prompt->appLaunched();
        EXPECT_EQ(shown_, c.shownOnTheNext ? 1 : 0);
        EXPECT_EQ(prompt->dialogShown(), c.shownOnTheNext);
    }
}

TEST_F(LaunchCounterPromptTest, NeverIsRememberedAcrossRunsInAPrivateFile) {
    {
        // This prompt is destroyed at the end of the block, so its four launches reach the next
        // run only through the file.
        auto first = run();
        for (int i = 0; i < 4; ++i) {
            first->appLaunched();
        }
        EXPECT_EQ(shown_, 0);
    }
    // The counting goes on in the next run: its first launch is the fifth.
    {
        auto second = run();
        second->appLaunched();
        EXPECT_EQ(shown_, 1);
        EXPECT_EQ(title_, "Title");
        answer(Choice::Never);
        EXPECT_TRUE(second->declined());
        EXPECT_EQ(events_, (std::vector{RatePrompt::Event::DialogShown, RatePrompt::Event::NeverChosen}));
    }
    auto third = run();
    EXPECT_TRUE(third->declined());
    // Twenty launches over twenty days pass both the five launches and the one reminding day, so
    // only the stored refusal can keep the dialog away.
    for (int i = 0; i < 20; ++i) {
        clock_->advance(DAY);
        third->appLaunched();
    }
    EXPECT_EQ(shown_, 1);
    EXPECT_TRUE(opened_.empty());

    struct stat st {};
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    // The file must be readable and writable by its owner alone. For the folder only the group and
    // other bits are checked, and they must be clear.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file().parent_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);
}

TEST_F(LaunchCounterPromptTest, LaterWaitsTheRemindingDaysAndRateNowOpensTheAddressOnce) {
    auto prompt = run({0, 1, 0, 1});
    prompt->appLaunched();
    ASSERT_EQ(shown_, 1);
    answer(Choice::Later);
    // One millisecond short of a day the dialog stays away, and the single millisecond added next
    // completes the day and brings it back.
    clock_->advance(DAY - 1);
    prompt->appLaunched();
    EXPECT_EQ(shown_, 1);
    clock_->advance(1);
    prompt->appLaunched();
    ASSERT_EQ(shown_, 2);
    answer(Choice::RateNow);
    EXPECT_EQ(opened_, std::vector<std::string>{"https://pawbury.example/"});
    EXPECT_TRUE(prompt->rated());
    clock_->advance(30 * DAY);
    // A new prompt reads the rating from the file. Thirty days exceed the reminding day, so the
    // count staying at 2 is due to the rating.
    run({0, 1, 0, 1})->appLaunched();
    EXPECT_EQ(shown_, 2);
}

TEST_F(LaunchCounterPromptTest, AnOpenDialogIsNotShownTwiceAndAnswersOnce) {
    auto prompt = run({0, 1, 0, 1});
    prompt->appLaunched();
    // A copy is taken because answer() would give up the callback after one use, and this test
    // calls it twice.
    auto choose = choose_;
    prompt->appLaunched(); // back from the background with the dialog still up
    EXPECT_EQ(shown_, 1);
    choose(Choice::Never);
    // The first answer settles the dialog, so this late one must neither open the address nor mark
    // the game as rated.
    choose(Choice::RateNow);
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(prompt->rated());
}

TEST_F(LaunchCounterPromptTest, TestModeShowsEveryLaunchAndABrokenFileStartsTheCountingAgain) {
    std::filesystem::create_directories(file().parent_path());
    // The text is cut off before its closing brace and holds values of the wrong type, so the
    // prompt has to fall back to zero launches and no refusal.
    std::ofstream(file()) << "{\"launches\": \"many\", \"declined\": 1";
    auto prompt = std::make_unique<LaunchCounterPrompt>(file(), "", [this](const RatePrompt::Texts&, auto choose) {
        ++shown_;
        // This dialog answers while it is still being shown, so the prompt must accept a choice
        // from inside its own show call.
        choose(Choice::Later);
    });
    EXPECT_EQ(prompt->launches(), 0);
    EXPECT_FALSE(prompt->declined());
    prompt->createInTestMode({"T", "M", "R", "L", "N"});
    // The clock does not move between these launches, so outside test mode the Later answer would
    // hold back the second dialog.
    prompt->appLaunched();
    prompt->appLaunched();
    EXPECT_EQ(shown_, 2);
}

TEST_F(LaunchCounterPromptTest, NothingIsCountedBeforeTheGameCreatesThePrompt) {
    auto prompt =
        std::make_unique<LaunchCounterPrompt>(file(), "", [this](const RatePrompt::Texts&, auto) { ++shown_; });
    // Without create() a launch is ignored completely: the count stays at zero and no file is
    // written.
    prompt->appLaunched();
    EXPECT_EQ(prompt->launches(), 0);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

} // namespace
