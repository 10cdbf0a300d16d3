/*
 * Checks a row of page dots: how init lays the dots out and decides whether the row shows, and how
 * updatePageIndex moves the current dot while keeping it topmost.
 */
#include "games/tabby/util/PageState.h"

#include "platform/display/MovieClip.h"

#include <gtest/gtest.h>

using tabby::PageState;

TEST(PageStateTest, OneDotPerPageFourteenApartAndTheRowOnlyWithMoreThanOnePage) {
    PageState dots;
    struct Case {
        int pages;
        bool shown;
    };
    // One object goes from three pages down to two, so dots left over from an earlier init would
    // show up in the child count.
    for (Case c : {Case{0, false}, Case{1, false}, Case{3, true}, Case{2, true}}) {
        dots.init(c.pages);
        EXPECT_EQ(dots.visible(), c.shown) << c.pages;
        ASSERT_EQ(int(dots.dots().size()), c.pages);
        for (int i = 0; i < c.pages; ++i) {
            EXPECT_EQ(dots.dots()[std::size_t(i)]->x(), 14.0f * float(i));
        }
        EXPECT_EQ(dots.nowDot()->x(), 0) << "the current dot starts on the first page";
        // The last init's dots are gone: the dots and the current one are all that is held.
        EXPECT_EQ(dots.numChildren(), c.pages + 1);
    }
}

TEST(PageStateTest, TheCurrentDotMovesOverThePageInViewAndStaysOnTop) {
    PageState dots;
    dots.init(3);
    dots.updatePageIndex(2);
    // Page indexes start at zero, so index 2 lies at 2 * 14 = 28.
    EXPECT_EQ(dots.nowDot()->x(), 28);
    EXPECT_EQ(dots.getChildIndex(dots.nowDot()), dots.numChildren() - 1);
    dots.init(4);
    EXPECT_EQ(dots.getChildIndex(dots.nowDot()), dots.numChildren() - 1) << "above the new dots too";
}
