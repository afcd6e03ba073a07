#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Stage.hpp"
#include "support/qxgame/GlobalsScope.hpp"

// A stage an earlier test left current fails the next fixture that holds the guard, which then
// starts from a program without one.
TEST(GlobalsScope, WhatAnEarlierTestLeftFailsTheFixtureAndGoes) {
    platform::display::Stage::setCurrent(std::make_shared<platform::display::Stage>(10, 10));
    EXPECT_NONFATAL_FAILURE({ testing_support::GlobalsScope scope; }, "left behind: the current stage");
    EXPECT_EQ(platform::display::Stage::current(), nullptr);
}
