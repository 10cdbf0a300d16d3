#include "games/tabby/ui/ButtonMessage.h"

#include "games/tabby/dao/AllTag.h"
#include "platform/display/ButtonStates.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"

#include <algorithm>

namespace tabby {

namespace {

constexpr const char* STATE_LABELS[3] = {"up", "over", "down"};

bool startsWith(const std::string& code, const char* prefix) {
    return code.size() >= 2 && code[0] == prefix[0] && code[1] == prefix[1];
}

template <class T> void addOnce(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& part) {
    if (part && std::find(list.begin(), list.end(), part) == list.end()) {
        list.push_back(part);
    }
}

} // namespace

ButtonMessage::ButtonMessage() {
    setName("ButtonMessage");
    clip_ = util::SymbolLibrary::main().createOrEmpty("BtnMessage");
    addChild(clip_);
    // Every state's parts are collected by visiting its frame, so a part drawn per state and a
    // part spanning them are kept alike.
    for (const char* state : STATE_LABELS) {
        clip_->gotoAndStop(state);
        addOnce(labels_, clip_->getChild<platform::TextField>("_txtLabel"));
        addOnce(kcoinIcons_, clip_->getChildByName("_mcKCoin"));
        addOnce(gcoinIcons_, clip_->getChildByName("_mcGCoin"));
    }
    showState("up");
    // The label and icons belong to the button; a press on them is a press on the button, and
    // the pointer resting on them rests on the button.
    setMouseChildren(false);
    clip_->setButtonMode(false);
    states_ = std::make_unique<platform::ButtonStates>(*this, *clip_);
}

ButtonMessage::~ButtonMessage() = default;

void ButtonMessage::showState(const char* label) {
    if (clip_->frameOfLabel(label) > 0) {
        clip_->gotoAndStop(label);
    }
}

std::string ButtonMessage::labelOf(const std::string& code) {
    if (startsWith(code, "K=") || startsWith(code, "C=")) {
        return "  " + code.substr(2);
    }
    if (startsWith(code, "L=")) {
        return AllTag::SystemButtonGo;
    }
    return code;
}

void ButtonMessage::update(const std::string& code) {
    code_ = code;
    label_ = labelOf(code);
    const bool kcoin = startsWith(code, "K=");
    const bool gcoin = startsWith(code, "C=");
    for (const auto& label : labels_) {
        label->setText(label_);
    }
    for (const auto& icon : kcoinIcons_) {
        icon->setVisible(kcoin);
    }
    for (const auto& icon : gcoinIcons_) {
        icon->setVisible(gcoin);
    }
}

const std::string& ButtonMessage::label() const {
    return label_;
}

bool ButtonMessage::showsKcoin() const {
    return !kcoinIcons_.empty() && kcoinIcons_.front()->visible();
}

bool ButtonMessage::showsGcoin() const {
    return !gcoinIcons_.empty() && gcoinIcons_.front()->visible();
}

bool ButtonMessage::isLink() const {
    return startsWith(code_, "L=");
}

std::string ButtonMessage::link() const {
    return isLink() ? code_.substr(2) : std::string();
}

} // namespace tabby
