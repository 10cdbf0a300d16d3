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
const char* const BUTTON_NAMES[3] = {"_btnRateNow", "_btnLater", "_btnNever"};

} // namespace

// The message box's panel and its green buttons, named as the dialog's own art names its parts,
// so that drawn art takes their place without a change here.
std::shared_ptr<platform::MovieClip> GuiRateBox::assemble() {
    const auto& library = util::SymbolLibrary::main();
    if (library.has("UiRateBox")) {
        return library.create("UiRateBox");
    }
    auto asset = std::make_shared<platform::MovieClip>();
    asset->setName("UiRateBox");
    auto back = library.createOrEmpty("UiMessageBack");
    back->setName("_mcBack");
    asset->addChild(back);
    const float rowWidth = BUTTON_WIDTH * 3 + BUTTON_GAP * 2;
    for (int i = 0; i < 3; ++i) {
        auto button = library.createOrEmpty("BtnMessage");
        button->setName(BUTTON_NAMES[i]);
        button->setX((back->width() - rowWidth) / 2 + (BUTTON_WIDTH + BUTTON_GAP) * static_cast<float>(i));
        button->setY(BUTTON_TOP);
        asset->addChild(button);
    }
    return asset;
}

GuiRateBox::GuiRateBox() {
    setName("uiRateBox");
    asset_ = assemble();
    addChild(asset_);
    mcBack_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcBack", SCREEN);
    txtTitle_ = ScreenKit::part<platform::TextField>(*asset_, "_mcBack/_txtTitle", SCREEN);
    txtMessage_ = ScreenKit::part<platform::TextField>(*asset_, "_mcBack/_txtMessage", SCREEN);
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
    asset_->setX((static_cast<float>(Global::screenWidth) - asset_->width()) / 2);
    asset_->setY((static_cast<float>(Global::screenHeight) - asset_->height()) / 2);
}

void GuiRateBox::openGui(const platform::RatePrompt::Texts& texts, Callback choose) {
    choose_ = std::move(choose);
    txtTitle_->setText(texts.title);
    txtMessage_->setText(texts.message);
    const float spare = messageBoxHeight_ - txtMessage_->textHeight();
    txtMessage_->setY(messageTop_ + (spare > 0 ? spare / 2 : 0));
    const std::string* labels[3] = {&texts.rateNow, &texts.later, &texts.never};
    for (int i = 0; i < 3; ++i) {
        // A label longer than its button (some languages say "never" at length) is set smaller.
        auto& label = *labels_[i];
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
