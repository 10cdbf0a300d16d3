/*
 * Rebuilds a row of dots whenever the page count changes and slides one reused marker along it.
 */
#include "games/tabby/util/PageState.h"

#include "platform/display/MovieClip.h"
#include "util/display/SymbolLibrary.h"

namespace tabby {

PageState::PageState() {
    setName("PageState");
}

PageState::~PageState() = default;

void PageState::init(int pages) {
    for (const auto& dot : dots_) {
        removeChild(dot);
    }
    dots_.clear();
    for (int i = 0; i < pages; ++i) {
        auto dot = util::SymbolLibrary::main().createOrEmpty("McPagePoint");
        dot->setX(DOT_SPACING * float(i));
        addChild(dot);
        dots_.push_back(std::move(dot));
    }
    if (!nowDot_) {
        nowDot_ = util::SymbolLibrary::main().createOrEmpty("McPagePointNow");
    }
    setVisible(pages > 1);
    updatePageIndex(0);
}

void PageState::updatePageIndex(int index) {
    if (!nowDot_) {
        return;
    }
    nowDot_->setX(DOT_SPACING * float(index));
    // init adds its new dots after a marker kept from an earlier call, so the marker is added
    // again to come last and stay on top.
    addChild(nowDot_);
}

} // namespace tabby
