#include <gtest/gtest.h>

#include "UiSupport.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/ui/Button.hpp"

using namespace platform::ui;
using platform::display::Image;
using platform::display::Quad;
using platform::display::Texture;
namespace TouchPhase = platform::display::TouchPhase;

namespace {
struct ButtonOnStage : ::testing::Test {
    std::shared_ptr<platform::display::Stage> stage = ui_support::makeStage();
    std::shared_ptr<Button> button = Button::create("确定");
    int triggered = 0;
    void SetUp() override {
        button->setDefaultSkin(Quad::create(100, 40, 0x3366CC));
        button->setX(50);
        button->setY(50);
        stage->addChild(button);
        button->addEventListener("triggered", [this](platform::runtime::Event&) { ++triggered; });
    }
};
}  // namespace

TEST_F(ButtonOnStage, TriggersOnATapThatEndsOnIt) {
    EXPECT_EQ(button->width(), 100);  // the skin's size when none is asked for
    ui_support::tap(*stage, 60, 60);
    EXPECT_EQ(triggered, 1);

    // Ends outside: no trigger; sliding back in before the end counts again.
    stage->processTouch(0, TouchPhase::BEGAN, 60, 60);
    EXPECT_EQ(button->currentState(), ButtonState::DOWN);
    stage->processTouch(0, TouchPhase::MOVED, 300, 60);
    EXPECT_EQ(button->currentState(), ButtonState::UP);
    stage->processTouch(0, TouchPhase::ENDED, 300, 60);
    EXPECT_EQ(triggered, 1);
    stage->processTouch(0, TouchPhase::BEGAN, 60, 60);
    stage->processTouch(0, TouchPhase::MOVED, 300, 60);
    stage->processTouch(0, TouchPhase::MOVED, 140, 80);
    stage->processTouch(0, TouchPhase::ENDED, 140, 80);
    EXPECT_EQ(triggered, 2);

    // A touch that began elsewhere and ends on the button is not a tap.
    stage->processTouch(0, TouchPhase::BEGAN, 500, 500);
    stage->processTouch(0, TouchPhase::MOVED, 60, 60);
    stage->processTouch(0, TouchPhase::ENDED, 60, 60);
    EXPECT_EQ(triggered, 2);

    button->setIsEnabled(false);
    ui_support::tap(*stage, 60, 60);
    EXPECT_EQ(triggered, 2);
    EXPECT_EQ(button->currentState(), ButtonState::DISABLED);
}

TEST_F(ButtonOnStage, ATouchTakenByAnotherControlIsNoTap) {
    stage->processTouch(0, TouchPhase::BEGAN, 60, 60);
    TouchClaims::claim(0, stage.get());  // as a list does once it scrolls
    stage->processTouch(0, TouchPhase::MOVED, 61, 60);
    EXPECT_EQ(button->currentState(), ButtonState::UP);
    stage->processTouch(0, TouchPhase::ENDED, 61, 60);
    EXPECT_EQ(triggered, 0);
    // The claim ends with its touch: the next touch of that id taps again.
    ui_support::tap(*stage, 60, 60);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonOnStage, SkinsFollowTheStateAndTheAskedSize) {
    auto down = Quad::create(10, 10, 0xFF0000);
    button->setSkinForState(ButtonState::DOWN, down);
    button->setSize(120, 48);
    stage->processTouch(0, TouchPhase::BEGAN, 60, 60);
    button->validate();
    EXPECT_EQ(down->parent(), button.get());
    EXPECT_EQ(button->skinForState(ButtonState::DOWN)->width(), 120);
    stage->processTouch(0, TouchPhase::ENDED, 60, 60);
    button->validate();
    EXPECT_EQ(down->parent(), nullptr);
    EXPECT_EQ(button->defaultSkin()->parent(), button.get());

    // One picture for every state is tinted instead, and a 9-slice skin is resized.
    auto picture = Image::create(Texture::fromColor(20, 10, 0xFFFFFFFF));
    picture->setScale9Grid(platform::display::Rectangle{4, 4, 12, 2});
    auto plain = Button::create();
    plain->setDefaultSkin(picture);
    plain->setSize(60, 30);
    stage->addChild(plain);
    plain->setX(400);
    stage->processTouch(1, TouchPhase::BEGAN, 410, 10);
    plain->validate();
    EXPECT_EQ(picture->color(), 0xBBBBBBu);
    EXPECT_EQ(picture->scaleX(), 1);
    EXPECT_EQ(picture->quadWidth(), 60);
    stage->processTouch(1, TouchPhase::ENDED, 410, 10);
    plain->validate();
    EXPECT_EQ(picture->color(), 0xFFFFFFu);
}

TEST_F(ButtonOnStage, ATouchLostMidwayDoesNotBlockTheNext) {
    // The touch begins on a picture inside the button that then leaves it, so its end goes
    // to the picture and never reaches the button.
    auto picture = Quad::create(20, 20);
    button->addChild(picture);
    stage->processTouch(0, TouchPhase::BEGAN, 55, 55);
    EXPECT_EQ(button->currentState(), ButtonState::DOWN);
    picture->removeFromParent();
    stage->processTouch(0, TouchPhase::ENDED, 55, 55);
    ui_support::tap(*stage, 60, 60, 1);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentState(), ButtonState::UP);
}
