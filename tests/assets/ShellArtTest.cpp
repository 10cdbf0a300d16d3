// The shell's art against what its screens look up in it: the settings screen and its credits,
// the tutorial screen and its ten panels, the story screen and its movie, the rating dialog and
// the house advertisements' frames — every named part, on the frames where it is read.

#include "ArtFixture.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using platform::MovieClip;
using platform::TextField;

namespace {

using namespace art_test;
constexpr int FRAMES_PER_SECOND = 60;

class ShellArtTest : public ArtFixture {
protected:
    void SetUp() override { load({"Common.pkg", "Shell.pkg", "Teach.pkg", "Quimby_land_movie.pkg"}); }
};

void expectButtons(const std::shared_ptr<MovieClip>& in, const std::vector<std::string>& names) {
    for (const std::string& n : names) {
        auto b = clip(in, n);
        ASSERT_TRUE(b) << n;
        EXPECT_TRUE(b->buttonMode()) << n << " has no up, over and down frames";
    }
}

} // namespace

TEST_F(ShellArtTest, SettingsScreenHasEveryControlAndItsLettering) {
    auto screen = make("UiSetting");
    ASSERT_TRUE(screen);
    expectButtons(screen, {"_btnBack", "_btnCredit", "_btnRecoveryNew"});
    expectLanguageFrames(clip(screen, "_mcTxtBack"), "_mcTxtBack");
    expectLanguageFrames(clip(screen, "_mcTxtCredits"), "_mcTxtCredits");
    expectLanguageFrames(clip(screen, "_mcTxtRecovery"), "_mcTxtRecovery");
    expectLanguageFrames(clip(screen, "_mcTxtRecoveryNew"), "_mcTxtRecoveryNew");
    EXPECT_TRUE(screen->getChild<TextField>("_txtID"));
    // A code of the server's fits its slip on one line (the screen sets one of the widest letters smaller).
    auto code = screen->getChild<TextField>("_txtRecoveryCode");
    ASSERT_TRUE(code);
    code->setText("K7M2P-QX9RT-4HW8N-ZC3VB");
    EXPECT_LE(code->textWidth(), code->width());

    auto content = clip(screen, "_mcSetContent");
    ASSERT_TRUE(content);
    expectButtons(content,
                  {"_btnSound", "_btnMute", "_btnMusic", "_btnMusicMute", "_btnLang_en", "_btnLang_ch", "_btnLang_tw",
                   "_btnLang_ja", "_btnFansWeb", "_btnFansFB", "_btnFansTwitter", "_btnMailTo"});
    expectLanguageFrames(clip(content, "_mcTxtLangSet"), "_mcTxtLangSet");
    // The marker is drawn to sit under a language button when put at its x minus 70, on the
    // same row; it starts under English.
    auto sel = clip(content, "_mcSel");
    auto en = clip(content, "_btnLang_en");
    ASSERT_TRUE(sel && en);
    EXPECT_FLOAT_EQ(sel->x(), en->x() - 70);
    EXPECT_FLOAT_EQ(sel->y(), en->y());
    // Each pair shares a place, so showing one of the two reads as the same switch.
    for (auto [on, off] : {std::pair{"_btnSound", "_btnMute"}, std::pair{"_btnMusic", "_btnMusicMute"}}) {
        EXPECT_FLOAT_EQ(clip(content, on)->x(), clip(content, off)->x()) << on;
        EXPECT_FLOAT_EQ(clip(content, on)->y(), clip(content, off)->y()) << on;
    }
    EXPECT_TRUE(make("McCreadts"));
}

TEST_F(ShellArtTest, EveryTutorialPanelHasEveryLanguageAndItsTapSpotOnEachFrame) {
    auto screen = make("UiTeach");
    ASSERT_TRUE(screen);
    EXPECT_TRUE(clip(screen, "_mcRole"));
    EXPECT_TRUE(clip(screen, "_mcTeachClick"));

    auto source = make("Teach");
    ASSERT_TRUE(source);
    for (const char* step : {"TeachNew", "TeachVisit", "TeachTouch", "TeachEat", "TeachFirstCat", "TeachLitter",
                             "TeachCollection", "TeachAlbum", "TeachStatus", "TeachFriend"}) {
        auto panel = clip(source, step);
        ASSERT_TRUE(panel) << step;
        EXPECT_EQ(panel->totalFrames(), 4) << step;
        EXPECT_FALSE(panel->isPlaying()) << step << " would run through its languages";
        for (const char* lang : LANGS) {
            panel->gotoAndStop(lang);
            ASSERT_EQ(panel->currentFrameLabel(), lang) << step;
            // Without the spot the hint never arrives and the tutorial never closes.
            EXPECT_TRUE(panel->getChild<platform::DisplayObject>("TeachClick")) << step << " " << lang;
        }
    }
}

TEST_F(ShellArtTest, StoryMovieLastsHalfAMinuteToAMinuteAndStaysInsideItsPicture) {
    auto screen = make("UiStory");
    ASSERT_TRUE(screen);
    expectButtons(screen, {"_btnSkip", "_btnOk"});

    auto package = make("Quimby_land_movie");
    auto movie = clip(package, "_mcMovie");
    ASSERT_TRUE(movie);
    const int frames = movie->totalFrames();
    EXPECT_GE(frames, 30 * FRAMES_PER_SECOND);
    EXPECT_LE(frames, 60 * FRAMES_PER_SECOND);
    // The screen places the movie for a 912 x 551 picture drawn from (110, 80); nothing masks
    // it, so a piece that strays outside would show on the story screen's backdrop.
    for (int f = 1; f <= frames; f += 15) {
        movie->gotoAndStop(f);
        platform::Rect b = movie->getBounds(movie.get());
        EXPECT_GE(b.x, 110 - 4) << "frame " << f;
        EXPECT_GE(b.y, 80 - 4) << "frame " << f;
        EXPECT_LE(b.x + b.width, 110 + 912 + 4) << "frame " << f;
        EXPECT_LE(b.y + b.height, 80 + 551 + 4) << "frame " << f;
    }
}

TEST_F(ShellArtTest, RatingDialogAndHouseAdvertisementsHaveTheirFillableParts) {
    auto rate = make("UiRateBox");
    ASSERT_TRUE(rate);
    EXPECT_TRUE(rate->getChild<TextField>("_txtTitle"));
    EXPECT_TRUE(rate->getChild<TextField>("_txtMessage"));
    expectButtons(rate, {"_btnRateNow", "_btnRateLater", "_btnRateNever"});
    for (const char* name : {"_btnRateNow", "_btnRateLater", "_btnRateNever"}) {
        auto button = clip(rate, name);
        ASSERT_TRUE(button);
        // The label spans every state, so filling it once labels the button pressed or not.
        for (int f = 1; f <= button->totalFrames(); ++f) {
            button->gotoAndStop(f);
            EXPECT_TRUE(button->getChild<TextField>("_txtLabel")) << name << " frame " << f;
        }
    }

    auto banner = make("UiAdBanner");
    EXPECT_TRUE(clip(banner, "_mcAdPic"));
    auto interstitial = make("UiAdInterstitial");
    EXPECT_TRUE(clip(interstitial, "_mcAdPic"));
    expectButtons(interstitial, {"_btnClose"});
}
