#pragma once

#include "RoomStageFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

// ShopFixture: the shop screens over the shipped packages on a stage with a manual clock, with a
// small goods table and exchange table of the test's own, an own player with one room, the
// message box and the coin bar.
class ShopFixture : public room_test::RoomStageFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs frames (16 ms each) for `ms`.
    void runFor(int ms);
    // Sets an owned count directly.
    static void own(const std::string& code, int count);
    // Presses the message box's button at `position`.
    static void press(int position);
};
