/*
 * Keeps one waiting cover in Global::uiLoading and puts it on or takes it off the main container.
 * loadingStatus creates it when needed, sets the text and raises it; endLoading only removes it
 * from its parent, so the same object serves the next wait. Arriving on the stage hooks the wheel
 * to the frame ticks and leaving unhooks it, with tickListener_ holding the listener's id, or 0
 * when there is none.
 */
#include "games/tabby/ui/GuiLoading.h"

#include "games/tabby/Global.h"
#include "games/tabby/ui/ScreenKit.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "util/display/SymbolLibrary.h"
#include "util/display/TulaDisplay.h"

#include <nlohmann/json.hpp>

namespace tabby {

GuiLoading::GuiLoading() {
    setName("uiLoading");
    asset_ = util::SymbolLibrary::main().createOrEmpty("UiLoading");
    addChild(asset_);
    // Drawn for the largest screen and centred, so it covers every aspect ratio.
    ScreenKit::placeArt(*this);
    wheel_ = ScreenKit::part<platform::DisplayObject>(*asset_, "_mcWheel", "GuiLoading");
    txtStatus_ = ScreenKit::part<platform::TextField>(*asset_, "_txtStatus", "GuiLoading");
    // The wheel costs nothing while the cover is off the stage.
    addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
        // Only the cover's own arrival counts, not a child's. The second test prevents a second
        // hook, which would turn the wheel twice as fast and leave one listener that is never
        // removed.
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
    // A reference to the global pointer, so the assignment below is what makes the cover known
    // everywhere.
    auto& cover = Global::uiLoading;
    if (!cover) {
        cover = std::make_shared<GuiLoading>();
    }
    // Set even without a main container, so status() reports the line although nothing is shown.
    cover->txtStatus_->setText(status);
    if (Global::spMain) {
        Global::spMain->addChild(cover);
    }
}

void GuiLoading::endLoading() {
    util::TulaDisplay::removeFromParent(Global::uiLoading);
}

const std::shared_ptr<GuiLoading>& GuiLoading::instance() {
    return Global::uiLoading;
}

bool GuiLoading::isShown() {
    return Global::uiLoading && Global::uiLoading->parent() != nullptr;
}

// Still gives the last line after endLoading, as the cover itself is kept; ask isShown whether it
// is visible.
std::string GuiLoading::status() {
    return Global::uiLoading ? Global::uiLoading->txtStatus_->text() : std::string();
}

void GuiLoading::writeState(nlohmann::json& out) const {
    out["shown"] = parent() != nullptr;
    out["status"] = txtStatus_->text();
}

} // namespace tabby
