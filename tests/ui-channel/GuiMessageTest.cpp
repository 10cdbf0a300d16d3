/*
 * Drives one reusable message box through its two kinds of use: without buttons it is a notice
 * that fades in, waits, fades out and calls back with 0; with buttons it stays until one is
 * pressed and calls back with that button's index. Opening it again replaces text, buttons and
 * callback in the same object, so several tests open a second message over the first and check
 * that no fade, button or callback of the old one still acts.
 */
#include "games/tabby/ui/GuiMessage.h"

#include "UiFixture.h"
#include "games/tabby/Global.h"
#include "games/tabby/dao/AllTag.h"
#include "games/tabby/ui/ButtonMessage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

using tabby::ButtonMessage;
using tabby::Global;
using tabby::GuiMessage;

namespace {

class GuiMessageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        box_ = std::make_shared<GuiMessage>();
        Global::uiMessage = box_;
    }
    GuiMessage::Callback record() {
        return [this](int button) { calls_.push_back(button); };
    }
    // Goes by the list of buttons built so far, not by the row on show, so a test can also press
    // one that has left the row.
    void click(int position) {
        platform::MouseEvent e(platform::MouseEvent::CLICK, 0, 0);
        box_->arryButtons()[static_cast<std::size_t>(position)]->dispatchEvent(e);
    }
    // The buttons in the box now, in the order they stand.
    std::vector<ButtonMessage*> row() const {
        std::vector<ButtonMessage*> buttons;
        for (const auto& child : box_->children()) {
            if (auto* b = dynamic_cast<ButtonMessage*>(child.get())) {
                buttons.push_back(b);
            }
        }
        return buttons;
    }

    std::shared_ptr<GuiMessage> box_;
    std::vector<int> calls_;
};

TEST_F(GuiMessageTest, ANoticeIsFullyVisibleFromHalfASecondToOnePointTwoThenGoneAndCallsBackWithZero) {
    box_->openGui("Saved", "Your cat is happy.", {}, record());
    EXPECT_TRUE(box_->isShown());
    EXPECT_FLOAT_EQ(box_->alpha(), 0.f);
    at(500);
    EXPECT_FLOAT_EQ(box_->alpha(), 1.f);
    // At 1200 the box is still fully opaque; by 1500 it has faded out, gone and called back, and
    // it does so just once.
    at(1200);
    EXPECT_TRUE(box_->isShown());
    EXPECT_FLOAT_EQ(box_->alpha(), 1.f);
    EXPECT_TRUE(calls_.empty());
    at(1500);
    EXPECT_FALSE(box_->isShown());
    EXPECT_EQ(calls_, std::vector<int>{0});
    at(5000);
    EXPECT_EQ(calls_, std::vector<int>{0});
}

TEST_F(GuiMessageTest, AMessageWithButtonsCancelsTheFadeOutOfANoticeFadingInOrWaiting) {
    // 200 falls in the fade-in, 900 in the wait. at() takes absolute time, hence the base: the
    // second round starts 3200 after the first.
    for (int openAt : {200, 900}) {
        box_ = std::make_shared<GuiMessage>();
        calls_.clear();
        const int base = nowMs_;
        std::vector<int> notice;
        box_->openGui("Notice", "", {}, [&notice](int b) { notice.push_back(b); });
        at(base + openAt);
        box_->openGui("Question", "Pay?", {"Cancel", "K=5"}, record());
        // 3000 later is well past the time at which the notice would have gone.
        at(base + openAt + 3000);
        EXPECT_TRUE(box_->isShown()) << openAt;
        EXPECT_FLOAT_EQ(box_->alpha(), 1.f) << openAt;
        EXPECT_TRUE(notice.empty()) << openAt;
        click(1);
        EXPECT_EQ(calls_, std::vector<int>{1}) << openAt;
    }
}

TEST_F(GuiMessageTest, TheRowIsCentredOnThePanelWithButtons162Apart) {
    const float panelX = box_->mcBack().x();
    const float panelCentre = panelX + box_->mcBack().width() / 2;
    for (int n : {1, 2, 3}) {
        box_->openGui("T", "", std::vector<std::string>(static_cast<std::size_t>(n), "OK"));
        const auto buttons = row();
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(n));
        // Buttons are 152 wide with gaps of 10: three make 476, so the first starts 238 left of
        // the centre.
        const float rowWidth = 152.f * n + 10.f * (n - 1);
        EXPECT_FLOAT_EQ(buttons.front()->x(), panelCentre - rowWidth / 2) << n;
        for (int i = 0; i < n; ++i) {
            EXPECT_FLOAT_EQ(buttons[i]->x() - buttons.front()->x(), 162.f * i) << n;
            EXPECT_FLOAT_EQ(buttons[i]->y(), box_->mcBack().y() + 170) << n;
        }
    }
    box_->openGui("T", "", {"Cancel", "OK"});
    EXPECT_FLOAT_EQ(row()[1]->x() + 152 - row()[0]->x(), 314.f);
}

TEST_F(GuiMessageTest, TwoButtonsAfterThreeLeaveTwoAndTheSecondReportsOne) {
    // The 100 marks this callback, so a stale one would show up as 101 and not as 1.
    box_->openGui("Three", "", {"A", "B", "C"}, [this](int b) { calls_.push_back(100 + b); });
    box_->openGui("Two", "", {"No", "Yes"}, record());
    EXPECT_EQ(row().size(), 2u);
    EXPECT_EQ(box_->arryButtons().size(), 3u);
    // The third button was built before but is no longer in the row: a stray press does nothing.
    click(2);
    EXPECT_TRUE(calls_.empty());
    click(1);
    EXPECT_EQ(calls_, std::vector<int>{1});
    EXPECT_FALSE(box_->isShown());
    EXPECT_EQ(clicks(), 2);
}

TEST_F(GuiMessageTest, ButtonCodesSetTheLabelAndTheIconsOfEveryState) {
    // The codes are case-sensitive and need the equals sign: "K=12" gives an icon and the amount
    // after two spaces, while "k=12" and a bare "K" stay plain text.
    const struct {
        const char* code;
        const char* label;
        bool kcoin, gcoin, link;
    } cases[] = {
        {"K=12", "  12", true, false, false},
        {"k=12", "k=12", false, false, false},
        {"C=300", "  300", false, true, false},
        {"c=300", "c=300", false, false, false},
        {"L=https://example.org/new", "Go", false, false, true},
        {"OK", "OK", false, false, false},
        {"K", "K", false, false, false},
    };
    // A link's label comes from this text and not from its address, so it is set before the first
    // check.
    tabby::AllTag::SystemButtonGo = "Go";
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonMessage::labelOf(c.code), c.label) << c.code;
    }
    // Over the real button, an update after a price code takes its icon away again.
    ButtonMessage button;
    for (const auto& c : cases) {
        button.update(c.code);
        EXPECT_EQ(button.label(), c.label) << c.code;
        EXPECT_EQ(button.showsKcoin(), c.kcoin) << c.code;
        EXPECT_EQ(button.showsGcoin(), c.gcoin) << c.code;
        EXPECT_EQ(button.isLink(), c.link) << c.code;
    }
}

TEST_F(GuiMessageTest, ALinkButtonOpensTheLinkAndThenCallsBack) {
    // The callback writes into the list that also receives the opened links, which puts both in
    // one order.
    box_->openGui("Update", "A new version", {"Cancel", "L=https://example.org/get"},
                  [this](int b) { events_.push_back("callback " + std::to_string(b)); });
    click(1);
    EXPECT_EQ(events_, (std::vector<std::string>{"open https://example.org/get", "callback 1"}));
    box_->openGui("Update", "", {"Cancel", "L=https://example.org/get"}, record());
    click(0);
    // Still the one link from the first press: Cancel opened none.
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_EQ(calls_, std::vector<int>{0});
}

TEST_F(GuiMessageTest, CloseGuiOnlyClicksWhenClosedAndNeverCallsBack) {
    box_->closeGui();
    EXPECT_EQ(clicks(), 1);
    EXPECT_TRUE(display().empty());
    box_->openGui("Notice", "", {}, record());
    at(300);
    // Closed during the fade-in; the long wait afterwards shows that the notice's callback was
    // cancelled with it.
    box_->closeGui();
    EXPECT_FALSE(box_->isShown());
    at(4000);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(GuiMessageTest, RefillingInPlaceKeepsOpacityAndDepthAndUpdatesThePrice) {
    box_->openGui("Speed up", "", {"Cancel", "K=6"}, record());
    at(600);
    auto above = std::make_shared<platform::Sprite>();
    above->setName("above");
    Global::spMain->addChild(above);
    // An opacity that no finished fade leaves, so a refill that touched it would show.
    box_->setAlpha(0.7f);
    // The false asks for a refill in place: the box keeps its depth below the other sprite and
    // does not fade in again.
    box_->openGui("Speed up", "", {"Cancel", "K=5"}, record(), false);
    EXPECT_EQ(display(), (std::vector<std::string>{"uiMessage", "above"}));
    EXPECT_FLOAT_EQ(box_->alpha(), 0.7f);
    EXPECT_EQ(row()[1]->label(), "  5");
    at(4000);
    EXPECT_TRUE(box_->isShown());
    click(1);
    EXPECT_EQ(calls_, std::vector<int>{1});
}

TEST_F(GuiMessageTest, ANewMessageReplacesTheOneShownWithoutCallingItsCallback) {
    std::vector<int> first;
    box_->openGui("First", "", {"OK"}, [&first](int b) { first.push_back(b); });
    // With a null callback the press simply closes the box.
    box_->openGui("Second", "text", {"OK"}, nullptr);
    EXPECT_EQ(box_->subject(), "Second");
    click(0);
    EXPECT_TRUE(first.empty());
    EXPECT_FALSE(box_->isShown());
}

TEST_F(GuiMessageTest, ACallbackThatOpensTheNextMessageLeavesItShown) {
    box_->openGui("Buy?", "", {"Cancel", "C=300"}, [this](int b) {
        calls_.push_back(b);
        // Opened from inside the press: if the box closed itself after calling back, it would take
        // this new message down.
        box_->openGui("Not enough coins", "", {"OK"}, record());
    });
    click(1);
    EXPECT_TRUE(box_->isShown());
    EXPECT_EQ(box_->subject(), "Not enough coins");
    at(3000);
    EXPECT_TRUE(box_->isShown());
    click(0);
    EXPECT_EQ(calls_, (std::vector<int>{1, 0}));
    EXPECT_FALSE(box_->isShown());
}

} // namespace
