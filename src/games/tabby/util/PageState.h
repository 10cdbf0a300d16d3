#pragma once

#include "platform/display/Sprite.h"

#include <memory>
#include <vector>

namespace platform {
class MovieClip;
}

namespace tabby {

// PageState: the row of page dots under a paged list, one McPagePoint per page 14 pixels apart
// and McPagePointNow over the dot of the page in view.
class PageState : public platform::Sprite {
public:
    static constexpr float DOT_SPACING = 14;

    PageState();
    ~PageState() override;
    const char* className() const override { return "PageState"; }

    // One dot per page; the row shows only with more than one page, the current dot on the first.
    void init(int pages);
    // Puts the current dot over the dot of page `index`, above the others.
    void updatePageIndex(int index);

    const std::vector<std::shared_ptr<platform::MovieClip>>& dots() const { return dots_; }
    const std::shared_ptr<platform::MovieClip>& nowDot() const { return nowDot_; }

private:
    std::vector<std::shared_ptr<platform::MovieClip>> dots_;
    std::shared_ptr<platform::MovieClip> nowDot_;
};

} // namespace tabby
