/*
 * Checks how Slider turns numbers and touches into values. Both ways end in a value held within
 * the range and rounded to a step, and the thumb is then placed from that value.
 */
#include <gtest/gtest.h>

#include "UiSupport.hpp"
#include "platform/ui/Slider.hpp"

using namespace platform::ui;
namespace TouchPhase = platform::display::TouchPhase;

TEST(Slider, ValuesLandOnStepsWithinTheRange) {
    auto slider = Slider::create();
    slider->setMaximum(10);
    slider->setStep(2);
    std::vector<double> seen;
    slider->addEventListener("change", [&](platform::runtime::Event&) { seen.push_back(slider->value()); });
    // Rounding goes to the nearest step, halves upwards: 3.1 / 2 = 1.55 gives step 2, value 4,
    // while 5 / 2 = 2.5 gives 6.
    const std::pair<double, double> cases[] = {{3.1, 4}, {4.9, 4}, {5, 6}, {11, 10}, {-3, 0}, {9.5, 10}};
    for (auto [asked, landed] : cases) {
        slider->setValue(asked);
        EXPECT_EQ(slider->value(), landed) << asked;
    }
    EXPECT_EQ(seen, (std::vector<double>{4, 6, 10, 0, 10}));  // an unchanged value says nothing

    // A maximum off the step grid is still reachable; a smaller maximum pulls the value in.
    slider->setMaximum(9);
    EXPECT_EQ(slider->value(), 9);
    slider->setValue(8.6);
    EXPECT_EQ(slider->value(), 8);
    slider->setMinimum(1);
    slider->setValue(2.2);
    // Steps count from the minimum, not from zero: (2.2 - 1) / 2 = 0.6 rounds to one step, 1 + 2 =
    // 3.
    EXPECT_EQ(slider->value(), 3);
}

TEST(Slider, TheThumbFollowsTheTouch) {
    auto stage = ui_support::makeStage();
    auto slider = Slider::create();
    slider->setMinimum(100);
    slider->setMaximum(200);
    slider->setStep(10);
    slider->setSize(224, 24);  // 200 px of travel for a 24 px thumb
    slider->setX(50);
    stage->addChild(slider);
    // The touch marks the thumb's middle, hence the 12. 100 of 200 px is half the range, so 150.
    stage->processTouch(0, TouchPhase::BEGAN, 50 + 12 + 100, 10);
    EXPECT_EQ(slider->value(), 150);
    slider->validate();
    EXPECT_EQ(slider->thumb()->x(), 100);
    // 161 px stand for 80.5, which rounds to 80 above the minimum.
    stage->processTouch(0, TouchPhase::MOVED, 50 + 12 + 161, 30);
    EXPECT_EQ(slider->value(), 180);
    stage->processTouch(0, TouchPhase::MOVED, 900, 30);
    EXPECT_EQ(slider->value(), 200);
    // The end of a touch still moves the value, here back to the minimum.
    stage->processTouch(0, TouchPhase::ENDED, 0, 30);
    EXPECT_EQ(slider->value(), 100);
    stage->processTouch(1, TouchPhase::MOVED, 150, 10);  // no touch of ours
    EXPECT_EQ(slider->value(), 100);
}
