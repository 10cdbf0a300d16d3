#include "games/tabby/ui/GuiLoading.h"

#include "games/tabby/Global.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"
#include "util/files/DebugLog.h"

namespace tabby {

GuiLoading::GuiLoading() {
    setName("uiLoading");
    auto asset = util::SymbolLibrary::main().createOrEmpty("UiLoading");
    asset_ = asset;
    addChild(asset_);
    // Drawn for the largest screen and centred, so it covers every aspect ratio.
    setX(static_cast<float>(Global::screenWidth - Global::maxWidth) / 2);
    setY(static_cast<float>(Global::screenHeight - Global::maxHeight) / 2);
    wheel_ = asset->getChildByName("_mcWheel");
    txtStatus_ = asset->getChild<platform::TextField>("_txtStatus");
    if (!wheel_ || !txtStatus_) {
        util::DebugLog::write("GuiLoading: UiLoading lacks _mcWheel or _txtStatus");
    }
    // The wheel costs nothing while the cover is off the stage.
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        if (e.target() != this || tickListener_ != 0) {
            return;
        }
        tickListener_ = addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) {
            if (wheel_) {
                wheel_->setRotation(wheel_->rotation() + WHEEL_STEP);
            }
        });
    });
    addEventListener(platform::Event::REMOVED_FROM_STAGE, [this](platform::Event& e) {
        if (e.target() != this || tickListener_ == 0) {
            return;
        }
        removeEventListener(tickListener_);
        tickListener_ = 0;
    });
}

GuiLoading::~GuiLoading() = default;

void GuiLoading::loadingStatus(const std::string& status) {
    if (!instance_) {
        instance_ = std::make_shared<GuiLoading>();
    }
    if (instance_->txtStatus_) {
        instance_->txtStatus_->setText(status);
    }
    if (Global::spMain) {
        Global::spMain->addChild(instance_);
    }
}

void GuiLoading::endLoading() {
    if (instance_ && instance_->parent()) {
        instance_->parent()->removeChild(instance_.get());
    }
}

std::string GuiLoading::status() {
    return instance_ && instance_->txtStatus_ ? instance_->txtStatus_->text() : std::string();
}

void GuiLoading::reset() {
    endLoading();
    instance_.reset();
}

} // namespace tabby
