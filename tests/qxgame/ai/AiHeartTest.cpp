#include <gtest/gtest.h>

#include "platform/runtime/Random.hpp"
#include "qxgame/ai/AI.hpp"
#include "qxgame/ai/AiHeart.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/script/Script.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/FakeAssets.hpp"
#include "support/qxgame/GlobalsScope.hpp"

using namespace qxgame::ai;
using platform::runtime::Value;
using qxgame::display::BaseRole;
using qxgame::script::Script;

namespace {
// Records which actions ran, in order, through a counter the tests can read.
struct Heart : ::testing::Test {
    testing_support::GlobalsScope globals;  // first in, last out: clears the interpreter after the rest
    std::shared_ptr<qxgame::core::ScriptCore> agent = std::make_shared<qxgame::core::ScriptCore>();
    Heart() {
        agent->initScript(Value());
        AiHeart::allCodeFuncName.clear();
        AiHeart::brokenCode.clear();
    }
    static std::shared_ptr<pugi::xml_document> tree(const char* text) {
        auto doc = std::make_shared<pugi::xml_document>();
        EXPECT_TRUE(doc->load_string(text));
        return doc;
    }
    std::string ran() { return platform::runtime::toString(agent->getValue(Value("ran"))); }
};

// An action that logs its name and answers the given truth.
std::string act(const char* name, bool result) {
    return std::string("<action id='GameAgent.setValue(\"ran\", GameAgent.getValue(\"ran\") + \"") + name +
           "\") || " + (result ? "true" : "false") + ";'/>";
}
}  // namespace

TEST(AiBase64, NamesAreIdentifiers) {
    EXPECT_EQ(AiHeart::toFunc(Base64::encode("AI.move(role);")), "AS_QUkubW92ZShyb2xlKTs_");
    EXPECT_EQ(Base64::encode("a"), "YQ__");
    EXPECT_EQ(Base64::encode("ab"), "YWI_");
    EXPECT_EQ(Base64::encode("abc"), "YWJj");
    EXPECT_EQ(Base64::encode("\xfb\xff"), "__8_");  // 62 and 63 are both "_"
}

TEST_F(Heart, OrCountersPauseSucceededChildrenByVisits) {
    agent->setValue(Value("ran"), Value(""));
    std::string xml = "<ai><and id='a' interval='2'>" + act("A", true) + "</and><and id='b' interval='1'>" +
                      act("B", true) + "</and></ai>";
    AiHeart heart(nullptr, tree(xml.c_str()));
    for (int i = 0; i < 7; ++i) heart.onUpdate();
    // A succeeds and is passed over on two visits: B runs on the first, on the second B is
    // paused too and nothing runs; a step ending at A leaves B's counter alone.
    EXPECT_EQ(ran(), "ABABA");
    EXPECT_EQ(heart.times("a"), 2);
    EXPECT_EQ(heart.times("b"), 0);
}

TEST_F(Heart, SharedLabelsFailuresAndNegativeIntervals) {
    struct Case {
        const char* name;
        std::string xml;
        int steps;
        const char* expect;
    } cases[] = {
        {"a failing child is tried again at once",
         "<ai><and id='x' interval='5'>" + act("F", false) + "</and>" + act("T", true) + "</ai>", 3,
         "FTFTFT"},
        {"two children of one label share a counter",
         "<ai><and id='攻击' interval='2'>" + act("A", true) + "</and><and id='攻击' interval='9'>" +
             act("B", true) + "</and>" + act("C", true) + "</ai>",
         3, "ACA"},
        {"a negative interval never runs again",
         "<ai><and id='n' interval='-1'>" + act("N", true) + "</and>" + act("T", true) + "</ai>", 3, "NTT"},
        {"an and stops at its first failure and skips strangers",
         "<ai><and><junk/>" + act("A", true) + act("F", false) + act("Z", true) + "</and></ai>", 1, "AF"},
        {"unknown elements and text never succeed", "<ai><junk/>text" + act("T", true) + "</ai>", 1, "T"},
    };
    for (auto& c : cases) {
        AiHeart::allCodeFuncName.clear();
        agent->setValue(Value("ran"), Value(""));
        AiHeart heart(nullptr, tree(c.xml.c_str()));
        for (int i = 0; i < c.steps; ++i) heart.onUpdate();
        EXPECT_EQ(ran(), c.expect) << c.name;
    }
}

// A condition that never ends fails after the step budget with one log line, counts as false, and
// the next condition and the next step run as after any failed one.
TEST_F(Heart, ARunawayConditionFailsAndTheAiGoesOn) {
    Script::setStepBudget(5000);
    Script::execute("function spin() { while (true) {} return true; }");
    agent->setValue(Value("ran"), Value(""));
    std::string xml =
        "<ai><action id='spin() || GameAgent.setValue(\"ran\", \"lost\");'/>" + act("T", true) + "</ai>";
    AiHeart heart(nullptr, tree(xml.c_str()));
    testing_support::TraceCapture trace;
    heart.onUpdate();
    heart.onUpdate();
    EXPECT_EQ(ran(), "TT");
    EXPECT_EQ(std::count_if(trace.lines().begin(), trace.lines().end(),
                            [](auto& l) { return l.find("执行步数过多") != std::string::npos; }),
              2);  // one line a step
}

TEST_F(Heart, ActionsSeeTheirRoleAndCompileOnce) {
    auto one = std::make_shared<qxgame::display::Actor>();
    auto two = std::make_shared<qxgame::display::Actor>();
    auto doc = tree("<ai><action id='GameAgent.setValue(\"who\", role) || true;'/></ai>");
    AiHeart a(one.get(), doc),
        b(two.get(), tree("<ai><action id='GameAgent.setValue(\"who\", role) || true;'/></ai>"));
    a.onUpdate();
    EXPECT_EQ(agent->getValue(Value("who")).host<qxgame::display::Actor>(), one);
    b.onUpdate();
    EXPECT_EQ(agent->getValue(Value("who")).host<qxgame::display::Actor>(), two);
    EXPECT_EQ(AiHeart::allCodeFuncName.size(), 1u);

    // A text that does not compile is said once and counts as false from then on.
    testing_support::TraceCapture trace;
    AiHeart broken(
        {},
        tree("<ai><action id='AI.move(role'/><action id='GameAgent.setValue(\"after\", 1) || true;'/></ai>"));
    broken.onUpdate();
    broken.onUpdate();
    EXPECT_EQ(platform::runtime::toString(agent->getValue(Value("after"))), "1");
    EXPECT_EQ(std::count_if(trace.lines().begin(), trace.lines().end(),
                            [](auto& l) { return l.find("AI脚本错误") != std::string::npos; }),
              1);

    a.clear();
    a.onUpdate();  // nothing after clear
    AiHeart none(nullptr, nullptr);
    none.onUpdate();
}

// A second interpreter in the same process (a new run, the next test) finds the action's name in
// the table but not in its own globals: the text is compiled again instead of failing quietly.
TEST_F(Heart, ActionsStillRunAfterTheInterpreterIsStartedAfresh) {
    agent->setValue(Value("ran"), Value(""));
    std::string xml = "<ai>" + act("A", true) + "</ai>";
    AiHeart(nullptr, tree(xml.c_str())).onUpdate();
    ASSERT_EQ(AiHeart::allCodeFuncName.size(), 1u);
    Script::shutdown();
    agent = std::make_shared<qxgame::core::ScriptCore>();
    agent->initScript(Value());
    agent->setValue(Value("ran"), Value(""));
    AiHeart(nullptr, tree(xml.c_str())).onUpdate();
    EXPECT_EQ(ran(), "A");
}

TEST_F(Heart, TreesPastTheDepthBoundAreRefused) {
    auto nested = [](int levels) {
        std::string xml = "<ai>";
        for (int i = 0; i < levels; ++i) xml += "<or>";
        xml += act("A", true);
        for (int i = 0; i < levels; ++i) xml += "</or>";
        return xml + "</ai>";
    };
    agent->setValue(Value("ran"), Value(""));
    AiHeart(nullptr, tree(nested(AiHeart::kMaxDepth - 1).c_str())).onUpdate();
    EXPECT_EQ(ran(), "A");
    testing_support::TraceCapture trace;
    AiHeart(nullptr, tree(nested(20000).c_str())).onUpdate();
    EXPECT_EQ(ran(), "A");
    EXPECT_TRUE(trace.contains("nested deeper than"));
}
