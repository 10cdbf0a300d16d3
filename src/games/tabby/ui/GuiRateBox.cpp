/*
 * Asks for a rating and passes the answer on. The constructor binds the three buttons to their
 * choices and records the layout the asset came with; openGui fits new texts into that layout and
 * opens the pop-up, and choose closes it and hands the choice to the stored callback once.
 */
#include "games/tabby/ui/GuiRateBox.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/PopUp.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

const char* const SCREEN = "GuiRateBox";
// The order has to match the Choice values, since the constructor casts the index to a Choice: 0
// is RateNow, 1 Later, 2 Never.
const char* const BUTTON_NAMES[3] = {"_btnRateNow", "_btnRateLater", "_btnRateNever"};

} // namespace

GuiRateBox::GuiRateBox() {
    setName("uiRateBox");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiRateBox");
    addChild(asset_);
    txtTitle_ = ScreenKit::part<platform::TextField>(*asset_, "_txtTitle", SCREEN);
    txtMessage_ = ScreenKit::part<platform::TextField>(*asset_, "_txtMessage", SCREEN);
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = ScreenKit::part<platform::MovieClip>(*asset_, BUTTON_NAMES[i], SCREEN);
        buttons_[i]->setMouseChildren(false);
        labels_[i] = ScreenKit::part<platform::TextField>(*asset_, std::string(BUTTON_NAMES[i]) + "/_txtLabel", SCREEN);
        const auto choice = static_cast<Choice>(i);
        buttons_[i]->addEventListener(platform::MouseEvent::CLICK,
                                      [this, choice](platform::Event&) { choose(choice); });
    }
    messageTop_ = txtMessage_->y();
    messageBoxHeight_ = txtMessage_->boxHeight();
    labelSize_ = labels_[0]->size();
    // The dialog is drawn about its centre: centred by its drawn bounds, not its origin.
    const platform::Rect drawn = asset_->getBounds(this);
    // With a screen 960 wide and a dialog drawn from -200 to 200, the drawn centre is 0 and x
    // becomes 480.
    asset_->setX(static_cast<float>(Global::screenWidth) / 2 - (drawn.x + drawn.width / 2));
    asset_->setY(static_cast<float>(Global::screenHeight) / 2 - (drawn.y + drawn.height / 2));
}

void GuiRateBox::openGui(const platform::RatePrompt::Texts& texts, Callback choose) {
    choose_ = std::move(choose);
    txtTitle_->setText(texts.title);
    txtMessage_->setText(texts.message);
    // A text 60 high in a box of 120 moves down by 30; one taller than the box starts at the top.
    const float spare = messageBoxHeight_ - txtMessage_->textHeight();
    txtMessage_->setY(messageTop_ + (spare > 0 ? spare / 2 : 0));
    const std::string* labels[3] = {&texts.rateNow, &texts.later, &texts.never};
    for (int i = 0; i < 3; ++i) {
        // A label longer than its button (some languages say "never" at length) is set smaller.
        auto& label = *labels_[i];
        // The size is restored first, as an earlier opening may have shrunk it. A label 160 wide
        // in a box of 120 goes from size 24 to 18; the result does not drop below MIN_LABEL_SIZE.
        label.setSize(labelSize_);
        label.setText(*labels[i]);
        const float width = label.textWidth();
        if (width > label.boxWidth() && width > 0) {
            label.setSize(std::max(MIN_LABEL_SIZE, labelSize_ * label.boxWidth() / width));
        }
    }
    // The prompt opens by itself, not from a press: no click sound.
    PopUp::open(shared_from_this(), false);
}

void GuiRateBox::choose(Choice choice) {
    if (!isShown()) {
        return;
    }
    PopUp::close(shared_from_this());
    // The callback is taken out before it runs, so it can open the dialog again with a new one
    // without that being wiped afterwards.
    if (auto callback = std::exchange(choose_, nullptr)) {
        callback(choice);
    }
}

void GuiRateBox::writeState(nlohmann::json& out) const {
    out = {{"shown", isShown()},
           {"title", txtTitle_->text()},
           {"message", txtMessage_->text()},
           {"buttons", {labels_[0]->text(), labels_[1]->text(), labels_[2]->text()}}};
}

} // namespace tabby
