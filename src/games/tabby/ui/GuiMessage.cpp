/*
 * Shows one message at a time in a reusable box, either with buttons that wait for an answer or,
 * without buttons, as a notice that fades out by itself. openGui refills the box and its pool of
 * buttons; a press runs through onButton to pressButton, which closes the box and then reports the
 * position to the callback. A notice ends in finishNotice, which reports 0. The box must be held
 * by a shared_ptr, because openGui hands itself to the display list and the tweens.
 */
#include "games/tabby/ui/GuiMessage.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/ButtonMessage.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/net/OpenUrl.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/files/DebugLog.h"
#include "util/sound/TulaSound.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tabby {

namespace {

constexpr std::uint32_t BACKDROP_COLOR = 0x2A1712;
constexpr float BACKDROP_ALPHA = 0.5f;
const char* const CLICK_SOUND = "Click.mp3";

} // namespace

GuiMessage::GuiMessage() {
    setName("uiMessage");
    // The screens beneath stay visible but take no touches while a message is up. The box is
    // not on the pop-up stack, so it dims with its own backdrop, lighter than the stack's.
    ScreenKit::drawBackdrop(*this, BACKDROP_COLOR, BACKDROP_ALPHA);

    asset_ = util::SymbolLibrary::main().createOrEmpty("UiMessage");
    addChild(asset_);
    mcBack_ = ScreenKit::part<platform::MovieClip>(*asset_, "_mcBack", "GuiMessage");
    txtTitle_ = ScreenKit::part<platform::TextField>(*asset_, "_mcBack/_txtTitle", "GuiMessage").get();
    txtMessage_ = ScreenKit::part<platform::TextField>(*asset_, "_mcBack/_txtMessage", "GuiMessage").get();
    // The field's original place is kept because openGui moves the field; measuring from its
    // current y would make the text drift further with each message.
    messageTop_ = txtMessage_->y();
    messageBoxHeight_ = txtMessage_->boxHeight();
    mcBack_->setX((static_cast<float>(Global::screenWidth) - mcBack_->width()) / 2);
    mcBack_->setY((static_cast<float>(Global::screenHeight) - mcBack_->height()) / 2);
}

GuiMessage::~GuiMessage() = default;

const std::string& GuiMessage::subject() const {
    return subject_;
}

const std::string& GuiMessage::content() const {
    return content_;
}

// Replaces text, buttons and callback together. With show false it refills the box where it is,
// without adding it to the main layer or fading it in.
void GuiMessage::openGui(const std::string& subject, const std::string& content,
                         const std::vector<std::string>& buttons, Callback callback, bool show) {
    backFun_ = std::move(callback);
    arrySelectContent_ = buttons;
    subject_ = subject;
    content_ = content;
    txtTitle_->setText(subject);
    txtMessage_->setText(content);
    // Centres the text vertically: in a box 120 high, text 40 high leaves 80 spare and moves down
    // by 40. Text taller than the box stays at the original top.
    const float spare = messageBoxHeight_ - txtMessage_->textHeight();
    txtMessage_->setY(messageTop_ + (spare > 0 ? spare / 2 : 0));

    // Buttons are reused, so the listener of the previous message must go, or one click would be
    // handled twice. An id of 0 marks a button without a listener.
    for (std::size_t i = 0; i < arryButtons_.size(); ++i) {
        util::TulaDisplay::removeFromParent(arryButtons_[i]);
        if (i < clickListeners_.size() && clickListeners_[i] != 0) {
            arryButtons_[i]->removeEventListener(clickListeners_[i]);
            clickListeners_[i] = 0;
        }
    }
    clickListeners_.resize(arryButtons_.size(), 0);

    // The count is made a float before 1 is subtracted, so an empty list gives -1 and not a huge
    // unsigned number; the row width is then unused.
    const auto n = static_cast<float>(buttons.size());
    const float rowWidth = BUTTON_WIDTH * n + BUTTON_GAP * (n - 1);
    // Centres the row on the box. With buttons 100 wide, gaps of 20 and a box 400 wide, three
    // buttons take 340, so the first starts 30 inside the box and the others follow at steps of
    // 120.
    const float x0 = mcBack_->x() + (mcBack_->width() - rowWidth) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The pool grows to the largest number of buttons asked for so far; spare ones stay off
        // the display for later messages.
        if (i == arryButtons_.size()) {
            arryButtons_.push_back(std::make_shared<ButtonMessage>());
            clickListeners_.push_back(0);
        }
        ButtonMessage* button = arryButtons_[i].get();
        button->update(buttons[i]);
        button->setName("_btnMessage" + std::to_string(i));
        button->setX(x0 + (BUTTON_WIDTH + BUTTON_GAP) * static_cast<float>(i));
        button->setY(mcBack_->y() + BUTTON_TOP);
        addChild(arryButtons_[i]);
        clickListeners_[i] = button->addEventListener(platform::MouseEvent::CLICK,
                                                      [this, button](platform::Event&) { onButton(button); });
    }

    const auto self = shared_from_this();
    if (show) {
        setAlpha(0);
        if (Global::spMain) {
            Global::spMain->addChild(self);
        }
        // This also stops the fade-out of an earlier notice, so its handle is dropped with it.
        platform::Tween::killTweensOf(this);
        noticeFade_.reset();
        platform::Tween::to(self, FADE_IN_SECONDS).alpha(1).ease(platform::Ease::Elastic, platform::EaseDir::In);
    }
    // A message with buttons stays until one is pressed, also when it refills a notice in place.
    if (noticeFade_) {
        noticeFade_->kill();
        noticeFade_.reset();
    }
    // The handle is kept so that closeGui or the next openGui can stop the fade before it
    // completes and calls back.
    if (buttons.empty()) {
        auto fade = platform::Tween::to(self, NOTICE_FADE_SECONDS);
        fade.delay(NOTICE_HOLD_SECONDS).alpha(0).ease(platform::Ease::Elastic, platform::EaseDir::In);
        fade.onComplete([this] { finishNotice(); });
        noticeFade_ = std::make_shared<platform::Tween>(fade);
    }
}

void GuiMessage::finishNotice() {
    noticeFade_.reset();
    util::TulaDisplay::removeFromParent(this);
    // A copy is called, since the callback may open another message and so replace backFun_ while
    // it runs. Its 0 is the same value a first button gives.
    if (auto callback = backFun_) {
        callback(0);
    }
}

void GuiMessage::closeGui() {
    util::TulaSound::addSound(CLICK_SOUND);
    // A notice taken down early must not call back later from its fade-out.
    if (noticeFade_) {
        noticeFade_->kill();
        noticeFade_.reset();
    }
    util::TulaDisplay::removeFromParent(this);
}

// Turns the button into its place in the pool, which equals its position in the current message
// because openGui fills the pool from the front.
void GuiMessage::onButton(ButtonMessage* button) {
    const auto it = std::find_if(arryButtons_.begin(), arryButtons_.end(),
                                 [button](const auto& built) { return built.get() == button; });
    if (it != arryButtons_.end()) {
        pressButton(static_cast<int>(it - arryButtons_.begin()));
    }
}

void GuiMessage::pressButton(int position) {
    // Checked against the current message, not the pool, which may be larger. For a notice without
    // buttons each position is refused.
    if (position < 0 || static_cast<std::size_t>(position) >= arrySelectContent_.size()) {
        return;
    }
    // Two clicks on purpose: the press plays one and closing the box plays its own, as closeGui
    // does for every caller; the pair is the sound a player hears from every message button.
    util::TulaSound::addSound(CLICK_SOUND);
    // Closing comes before the callback; the other way round, it would take down a message the
    // callback had just opened.
    closeGui();
    const std::string code = arrySelectContent_[static_cast<std::size_t>(position)];
    // The callback may open the next message, which replaces backFun_.
    const Callback callback = backFun_;
    // A code starting with "L=" carries a link: the two characters are cut off and the rest is
    // opened. The callback runs afterwards even if that fails.
    if (code.size() >= 2 && code[0] == 'L' && code[1] == '=') {
        if (!platform::openUrl(code.substr(2))) {
            util::DebugLog::write("GuiMessage: cannot open the link " + code.substr(2));
        }
    }
    if (callback) {
        callback(position);
    }
}

void GuiMessage::writeState(nlohmann::json& out) const {
    // Each button by its code and the label it shows.
    nlohmann::json buttons = nlohmann::json::array();
    // After a message with three buttons, one with a single button still has three in the pool;
    // the first bound keeps the two spare ones out of the answer.
    for (std::size_t i = 0; i < arrySelectContent_.size() && i < arryButtons_.size(); ++i) {
        const auto& button = arryButtons_[i];
        buttons.push_back({{"code", arrySelectContent_[i]},
                           {"label", button->label()},
                           {"kcoin", button->showsKcoin()},
                           {"gcoin", button->showsGcoin()}});
    }
    out = {{"shown", isShown()}, {"title", subject_}, {"text", content_}, {"alpha", alpha()}, {"buttons", buttons}};
}

} // namespace tabby
