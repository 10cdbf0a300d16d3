/*
 * Shows one tutorial step at a time: the guide slides in, a panel borrowed from the loaded package
 * grows, and a hint slides onto that panel. openGui records the step and shows it at once or,
 * while the package is still loading, leaves it to the loader's callback; step_ and loaded_ carry
 * the request between the two. showStep moves the panel from mcTeachSource into asset_, and
 * givePanelBack returns it before the next lookup. listening_ decides whether press may close the
 * tutorial.
 */
#include "games/tabby/ui/GuiTeach.h"

#include "games/tabby/Global.h"
#include "games/tabby/dao/BaseSetting.h"
#include "games/tabby/ui/GuiMainMenu.h"
#include "games/tabby/ui/ScreenKit.h"
#include "games/tabby/ui/TeachHook.h"
#include "games/tabby/util/UiPackage.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/Tween.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"
#include "util/display/TulaLoader.h"
#include "util/files/DebugLog.h"
#include "util/files/TulaParameter.h"

#include <nlohmann/json.hpp>

namespace tabby {

using platform::MovieClip;
using platform::Tween;

namespace {

const char* const SCREEN = "GuiTeach";

} // namespace

GuiTeach::GuiTeach() {
    setName("uiTeach");
    UiPackage::ensure("UiTeach", "Shell.pkg");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiTeach");
    addChild(asset_);
    mcRole_ = ScreenKit::part<MovieClip>(*asset_, "_mcRole", SCREEN);
    // The press listener sits on this object, so the guide and the hint are taken out of mouse
    // handling.
    mcRole_->setMouseEnabled(false);
    mcRole_->setMouseChildren(false);
    mcTeachClick_ = ScreenKit::part<MovieClip>(*asset_, "_mcTeachClick", SCREEN);
    mcTeachClick_->setMouseEnabled(false);
    mcTeachClick_->setMouseChildren(false);
    mcTeachClick_->setVisible(false);
    addEventListener(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { press(); });

    loader_ = std::make_unique<util::TulaLoader>(
        std::string(util::TulaParameter::FILE_TYPE_APP), UiPackage::imgPath, PACKAGE, [this] {
            loaded_ = true;
            // Content that is not a Sprite leaves this null while loaded_ is already true, so
            // steps still show, only without a panel.
            mcTeachSource = std::dynamic_pointer_cast<platform::Sprite>(loader_->content());
            if (!mcTeachSource) {
                util::DebugLog::write("GuiTeach: the package Teach has no panels");
            }
            // A step asked for while the package loaded.
            if (!step_.empty() && parent()) {
                // step_ outlives closeGui, so the parent check is what keeps a step closed during
                // loading from coming back.
                showStep();
            }
        });
    if (!loader_->isExistFile()) {
        // No package will arrive: steps show without a panel rather than wait for ever.
        util::DebugLog::write("GuiTeach: the package Teach is missing");
        loaded_ = true;
    }
    opening_ = this;
    // The lambda holds a bare `this`, so it must not outlive the instance; the destructor clears
    // it.
    TeachHook::opener = [this](const std::string& step) { openGui(step); };
}

GuiTeach::~GuiTeach() {
    if (opening_ == this) {
        opening_ = nullptr;
        TeachHook::opener = nullptr;
    }
}

bool GuiTeach::guideFromLeft(const std::string& step) {
    return step == "TeachNew" || step == "TeachEat" || step == "TeachLitter";
}

void GuiTeach::openGui(const std::string& step) {
    step_ = step;
    // Off before anything moves, so a press during the new step's animation cannot close it on the
    // strength of the step before.
    listening_ = false;
    // Attached before the load check, because the loader's callback shows a waiting step only when
    // there is a parent.
    if (Global::spMain) {
        Global::spMain->addChild(shared_from_this());
    }
    if (loaded_) {
        showStep();
    } else {
        givePanelBack();
        Tween::killTweensOf(mcRole_.get());
        Tween::killTweensOf(mcTeachClick_.get());
        mcRole_->setVisible(false);
        mcTeachClick_->setVisible(false);
    }
    GuiMainMenu::saveSettings();
}

// Returning the panel is what lets showStep find it by name when the same step is opened again.
// Its tween is stopped first, so a panel that has been put away is not scaled any further. Without
// a source it is only detached.
void GuiTeach::givePanelBack() {
    if (!mcTeachNow) {
        return;
    }
    Tween::killTweensOf(mcTeachNow.get());
    if (mcTeachSource) {
        mcTeachSource->addChild(mcTeachNow);
    } else {
        util::TulaDisplay::removeFromParent(mcTeachNow);
    }
    mcTeachNow.reset();
}

void GuiTeach::showStep() {
    givePanelBack();
    Tween::killTweensOf(mcRole_.get());
    Tween::killTweensOf(mcTeachClick_.get());
    const auto width = static_cast<float>(Global::screenWidth);
    const auto height = static_cast<float>(Global::screenHeight);

    // The guide first, so the panel added after it stays in front.
    const bool left = guideFromLeft(step_);
    // With a width of 1000, a left guide runs from -630 to 500 - 630 = -130, and a right one from
    // 1800 to 500 + 800 = 1300.
    const float guideX = left ? width / 2 - GUIDE_LEFT : width / 2 + GUIDE_RIGHT;
    mcRole_->setVisible(true);
    mcRole_->setScaleX(left ? 1.0f : -1.0f);
    mcRole_->setX(left ? guideX - GUIDE_RUN : guideX + GUIDE_RUN);
    mcRole_->setY(height / 2 - GUIDE_RISE);
    asset_->addChild(mcRole_);
    Tween::to(mcRole_, GUIDE_SLIDE).x(guideX);

    std::shared_ptr<platform::DisplayObject> marker;
    if (mcTeachSource) {
        mcTeachNow = std::dynamic_pointer_cast<MovieClip>(mcTeachSource->getChildByName(step_));
    }
    if (mcTeachNow) {
        mcTeachNow->setX(width / 2);
        mcTeachNow->setY(height / 2);
        ScreenKit::showLanguageFrame(*mcTeachNow);
        mcTeachNow->stop();
        mcTeachNow->setMouseEnabled(false);
        mcTeachNow->setMouseChildren(false);
        mcTeachNow->setScaleX(0);
        mcTeachNow->setScaleY(0);
        asset_->addChild(mcTeachNow);
        // PANEL_DELAY equals GUIDE_SLIDE, so the panel starts to grow as the guide comes to rest.
        Tween::to(mcTeachNow, PANEL_GROW).delay(PANEL_DELAY).scale(1);
        marker = mcTeachNow->getChildByName(MARKER);
    } else {
        util::DebugLog::write("GuiTeach: no panel " + step_);
    }

    if (!marker) {
        // Without the hint's spot the press would never be heard and the tutorial would cover the
        // game for good: it listens at once instead.
        util::TulaDisplay::removeFromParent(mcTeachClick_);
        mcTeachClick_->setVisible(false);
        if (mcTeachNow) {
            util::DebugLog::write("GuiTeach: the panel " + step_ + " has no " + MARKER);
        }
        listening_ = true;
        return;
    }
    marker->setVisible(false);
    mcTeachClick_->setX(marker->x() + HINT_OFFSET);
    mcTeachClick_->setY(marker->y());
    mcTeachClick_->setAlpha(0);
    mcTeachClick_->setVisible(true);
    // As a child of the panel the hint shares the marker's coordinates, so the marker's x and y
    // can be used unconverted.
    mcTeachNow->addChild(mcTeachClick_);
    // The panel is full size after 0.8 + 0.5 = 1.3 seconds; the hint sets off at 3.0 and arrives
    // at 3.5, and only then does a press count.
    Tween::to(mcTeachClick_, HINT_SLIDE).delay(HINT_DELAY).x(marker->x()).alpha(1).onComplete([this] {
        listening_ = true;
    });
}

void GuiTeach::press() {
    if (!listening_) {
        return;
    }
    closeGui();
}

void GuiTeach::closeGui() {
    listening_ = false;
    // Stopped so that its completion does not turn listening_ on again after closing. The panel
    // stays in asset_ until the next opening gives it back.
    Tween::killTweensOf(mcTeachClick_.get());
    util::TulaDisplay::removeFromParent(shared_from_this());
}

void GuiTeach::writeState(nlohmann::json& out) const {
    out = {{"shown", parent() != nullptr},
           {"step", step_},
           {"listening", listening_},
           {"panel", mcTeachNow != nullptr},
           {"guide", {{"x", mcRole_->x()}, {"y", mcRole_->y()}, {"mirrored", mcRole_->scaleX() < 0}}}};
    // These two keys are present only while a panel is held.
    if (mcTeachNow) {
        out["panelScale"] = mcTeachNow->scaleX();
        out["label"] = mcTeachNow->currentLabel();
    }
    out["hint"] = {{"x", mcTeachClick_->x()}, {"alpha", mcTeachClick_->alpha()}};
}

} // namespace tabby
