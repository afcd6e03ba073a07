#include <gtest/gtest.h>

#include "UiSupport.hpp"
#include "platform/input/InputEvents.hpp"
#include "platform/ui/TextInput.hpp"

using namespace platform::ui;
namespace KeyCode = platform::input::KeyCode;
using platform::input::KeyboardEvent;
using platform::input::TextInputEvent;

namespace {
struct InputOnStage : ::testing::Test {
    std::shared_ptr<platform::display::Stage> stage = ui_support::makeStage();
    std::shared_ptr<TextInput> input = TextInput::create();
    platform::runtime::EventDispatcher host;  // stands in for the host's raw input events
    int changes = 0, enters = 0;
    void SetUp() override {
        input->setSize(200, 30);
        input->setX(100);
        input->setY(100);
        stage->addChild(input);
        input->addEventListener("change", [this](platform::runtime::Event&) { ++changes; });
        input->addEventListener("enter", [this](platform::runtime::Event&) { ++enters; });
        TextInput::listenToHost(host);
    }
    // Gives up the focus while the input and the stage still exist, as the fixture's members are
    // destroyed only after this.
    void TearDown() override { input->clearFocus(); }
    void type(const std::string& text) {
        TextInputEvent e(text);
        host.dispatchEvent(e);
    }
    // True if a listener claimed the key by preventing its default action.
    bool press(uint32_t key) {
        KeyboardEvent e("keyDown", key);
        host.dispatchEvent(e);
        return e.defaultPrevented;
    }
};
}  // namespace

TEST_F(InputOnStage, TypingReachesTheFocusedInputOnly) {
    type("abc");
    EXPECT_EQ(input->text(), "");  // not focused yet
    ui_support::tap(*stage, 150, 110);
    ASSERT_TRUE(input->hasFocus());
    type("甘丘");  // composed text arrives whole
    type("丘");
    EXPECT_EQ(input->text(), "甘丘丘");
    EXPECT_TRUE(press(KeyCode::BACKSPACE));  // one character, not one byte
    EXPECT_EQ(input->text(), "甘丘");
    EXPECT_FALSE(press(KeyCode::A));  // other keys stay the game's
    EXPECT_TRUE(press(KeyCode::ENTER));
    EXPECT_EQ(enters, 1);
    // Two texts typed and one character deleted; neither the text sent without focus nor the Enter
    // key counts as a change.
    EXPECT_EQ(changes, 3);
    type("\n\t");
    EXPECT_EQ(input->text(), "甘丘");  // one line

    // A touch that begins elsewhere takes the focus away.
    stage->processTouch(0, platform::display::TouchPhase::BEGAN, 600, 400);
    EXPECT_FALSE(input->hasFocus());
    type("x");
    EXPECT_EQ(input->text(), "甘丘");
}

TEST_F(InputOnStage, MaximumAndRestrictLimitWhatTypingAdds) {
    struct Case {
        const char* restrict;
        int maxChars;
        const char* typed;
        const char* result;
    };
    // Refused characters do not use up the limit: "ab1CDe" with a limit of 4 loses the 1 first and
    // still gets four letters. A limit of 0 means none. What follows "^" is excluded, so "a-z^x"
    // drops x from "xyzzx", and an escaped hyphen stands for itself instead of forming a range.
    const Case cases[] = {
        {"", 3, "你好世界", "你好世"}, {"0-9", 0, "a1b2c3", "123"},  {"A-Za-z", 4, "ab1CDe", "abCD"},
        {"^0-9", 0, "a1b2", "ab"},     {"a-z^x", 0, "xyzzx", "yzz"}, {"\\-0-9", 0, "-12a-", "-12-"},
    };
    // Taken once for all cases: changing the text, pattern or limit does not drop it.
    input->setFocus();
    for (const Case& c : cases) {
        input->setText("");
        input->setRestrict(c.restrict);
        input->setMaxChars(c.maxChars);
        type(c.typed);
        EXPECT_EQ(input->text(), c.result) << c.restrict << " " << c.maxChars;
    }
    // Code may set any text; typing at the limit adds nothing.
    input->setMaxChars(2);
    input->setRestrict("");
    input->setText("礼品码");
    type("x");
    EXPECT_EQ(input->text(), "礼品码");

    // Turning editing off drops the focus at once, and a tap can't bring it back.
    input->setIsEditable(false);
    EXPECT_FALSE(input->hasFocus());
    ui_support::tap(*stage, 150, 110);
    EXPECT_FALSE(input->hasFocus());
}
