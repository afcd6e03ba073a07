#include <gtest/gtest.h>

#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/script/ScriptError.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/GlobalsScope.hpp"

using namespace qxgame::script;
namespace rt = platform::runtime;
using rt::Value;

namespace {

class Facade : public testing::Test {
protected:
    testing_support::GlobalsScope globals;  // first in, last out: clears the interpreter after the rest
    void SetUp() override { Script::init(Value()); }
    void TearDown() override { platform::files::Folders::application() = _savedApp; }
    std::string text(const Value& v) { return rt::toString(v); }

    std::filesystem::path _savedApp = platform::files::Folders::application();
};

}  // namespace

TEST_F(Facade, RepeatedTextsAreParsedOnce) {
    size_t before = Lex::lexCount;
    Script::execute("var n = 1;");
    Script::execute("var n = 1;");
    Script::eval("n + 1");
    Script::eval("n + 1");
    EXPECT_EQ(Lex::lexCount - before, 2u);
    Script::execute("n += 1;", std::vector<Value>{Value(1)});
    Script::execute("n += 1;", std::vector<Value>{Value(2)});
    EXPECT_EQ(Lex::lexCount - before, 3u);
    EXPECT_EQ(text(Script::eval("n")), "3");
}

// The cache finds a kept text by where it lies: a text changed in place, the same words in another
// string, many texts sharing the remembered places and a cleared cache all find the right tree.
TEST_F(Facade, TheParseCacheFollowsTextsChangedInPlace) {
    size_t before = Lex::lexCount;
    std::string step = "var w = 1;";
    Script::execute(step);
    Script::execute(step);
    step[8] = '2';
    Script::execute(step);
    EXPECT_EQ(text(Script::eval("w")), "2");
    std::string copy = "var w = 1;";
    Script::execute(copy);
    EXPECT_EQ(text(Script::eval("w")), "1");
    EXPECT_EQ(Lex::lexCount - before, 3u);

    Script::execute("var s = 0;");
    std::vector<std::string> texts;
    for (int i = 0; i < 3000; ++i) texts.push_back("s += " + std::to_string(i) + ";");
    for (int round = 0; round < 2; ++round)
        for (auto& t : texts) Script::execute(t);
    EXPECT_EQ(text(Script::eval("s")), std::to_string(2 * (2999 * 3000 / 2)));
    EXPECT_EQ(Lex::lexCount - before, 3u + 2u + 3000u);

    Lex::treecach.clear();
    Script::execute(copy);
    EXPECT_EQ(Lex::lexCount - before, 3u + 2u + 3000u + 1u);
}

TEST_F(Facade, FunctionsDeclaredByATextTakeEffectOnFirstParse) {
    const std::string first = "function f() { return 'first'; } var r = f();";
    Script::execute(first);
    EXPECT_EQ(text(Script::eval("r")), "first");
    Script::execute("function f() { return 'second'; }");
    Script::execute(first);
    EXPECT_EQ(text(Script::eval("r")), "second");
}

TEST_F(Facade, TopLevelReturnEndsOnlyItsOwnText) {
    EXPECT_EQ(text(Script::execute("var a = 1; return a + 1; a = 5;")), "2");
    EXPECT_EQ(text(Script::execute("a = 7; var b = a;")), "undefined");
    EXPECT_EQ(text(Script::eval("b")), "7");
    EXPECT_FALSE(Script::vm->isret);
}

TEST_F(Facade, EvalAndArguments) {
    EXPECT_EQ(text(Script::eval("1 + 2")), "3");
    EXPECT_EQ(text(Script::eval("args[0] + args[1] * 10", std::vector<Value>{Value(1), Value(2)})), "21");
    EXPECT_EQ(text(Script::execute("return args.length;", std::vector<Value>{Value(1), Value(2), Value(3)})),
              "3");
    // Failures inside a run with arguments are caught by the call; top-level ones reach the caller.
    testing_support::TraceCapture capture;
    EXPECT_TRUE(Script::execute("nope.x = 1;", std::vector<Value>{Value(1)}).isNull());
    EXPECT_TRUE(capture.contains("executeError=调用>____globalclass类的__niming1出错>"));
    EXPECT_THROW(Script::execute("nope.x = 1;"), ScriptError);
}

TEST_F(Facade, SyntaxErrorsReachTheCallerAndAreNotCached) {
    size_t before = Lex::lexCount;
    for (int i = 0; i < 2; ++i) {
        try {
            Script::execute("a = ;");
            FAIL() << "no error";
        } catch (const SyntaxError& e) {
            EXPECT_EQ(std::string(e.what()), "____globalclass语法错误>行号:0,a = ;，单词：;");
        }
    }
    EXPECT_EQ(Lex::lexCount - before, 2u);
    EXPECT_THROW(Script::eval("1 +"), SyntaxError);
}

TEST_F(Facade, DeclareAddApiAndFunctionLookups) {
    Script::declare("function twice(x) { return x * 2; } var seen = 3;");
    Value twice = Script::getFunc("twice");
    EXPECT_EQ(text(twice.call({Value(21)})), "42");
    EXPECT_EQ(twice.identity(), Script::getFunc("twice").identity());
    EXPECT_EQ(text(Script::eval("seen")), "3");
    // A redefinition is what the cached callable runs from then on.
    Script::declare("function twice(x) { return x * 3; }");
    EXPECT_EQ(text(twice.call({Value(2)})), "6");
    EXPECT_THROW(Script::getFunc("missing"), ScriptError);

    testing_support::TraceCapture capture;
    EXPECT_TRUE(Script::declare("function g() {}", "NoSuchClass").isUndefined());
    EXPECT_THROW(Script::getFunc("g"), ScriptError);

    Script::addAPI("who", Value("a"));
    Script::addAPI("who", Value("b"));
    EXPECT_EQ(text(Script::eval("who")), "b");
    Script::vm->setField("direct", Value(5));
    EXPECT_EQ(text(Script::eval("direct + 1")), "6");
}

TEST_F(Facade, EncodeAndDecode) {
    EXPECT_EQ(Script::encode(Value::array()), "[]");
    EXPECT_EQ(Script::encode(Value::object()), "{}");
    EXPECT_EQ(Script::encode(Value::array({Value(1), Value::null(), Value("a")})), "[1,null,\"a\"]");
    EXPECT_EQ(Script::encode(Value::object({{"k", Value(true)}, {"n", Value(-0.5)}, {"u", Value()}})),
              "{k:true,n:-0.5,u:null}");

    Value data = Value::array({
        Value::object({{"text", Value("say \"hi\"\\ \n\t\r\b\f/ 中文")},
                       {"n", Value(1.25)},
                       {"list", Value::array({Value(1), Value(2)})}}),
        Value::object({{"a.b", Value(false)}, {"empty", Value::object()}, {"nil", Value::null()}}),
    });
    std::string encoded = Script::encode(data);
    Value back = Script::decode(encoded);
    EXPECT_EQ(Script::encode(back), encoded);
    EXPECT_EQ(back.at(0).get("text").asString(), "say \"hi\"\\ \n\t\r\b\f/ 中文");
    EXPECT_TRUE(back.at(1).get("a.b").isBool());
    EXPECT_EQ(text(Script::decode("'single' + 1")), "single1");
}

TEST_F(Facade, ClassFilesAreFoundOnDemand) {
    platform::files::Folders::application() = std::filesystem::path(MUDRIK_FIXTURES) / "script";
    testing_support::TraceCapture capture;
    EXPECT_FALSE(GenTree::hasScript("Ghost"));
    EXPECT_FALSE(GenTree::hasScript("Ghost"));
    int missing = 0;
    for (auto& l : capture.lines()) missing += l.find("Ghost不存在") != std::string::npos;
    EXPECT_EQ(missing, 2);  // no failed lookup is remembered

    Script::execute("var lamp = new Lamp(true); var other = new Lamp(false);");
    EXPECT_TRUE(capture.contains("load==Lamp"));
    EXPECT_TRUE(capture.contains("成功创建脚本类=Lamp的实例"));
    EXPECT_EQ(text(Script::eval("lamp.toggle() + ',' + other.toggle() + ',' + Lamp.made")), "false,true,2");
    auto lamp = Script::New("Lamp", std::vector<Value>{Value(1)});
    EXPECT_EQ(text(lamp->getField("on")), "1");
    EXPECT_THROW(Script::New("Ghost"), ScriptError);
}

TEST(FacadeInit, AGlobalClassTextAndTheRootObject) {
    Script::init(Value("the root"),
                 "public class Main { public var seen = 1; public function hello(n) { return 'hi ' + n; } }");
    EXPECT_EQ(GenTree::Branch.at(Script::globalClassName), GenTree::Branch.at("Main"));
    EXPECT_EQ(rt::toString(Script::getFunc("hello").call({Value(2)})), "hi 2");
    EXPECT_EQ(rt::toString(Script::eval("seen + 1")), "2");
    EXPECT_EQ(rt::toString(Script::eval("_root")), "the root");
    Script::shutdown();
    EXPECT_FALSE(Script::vm);
    EXPECT_TRUE(GenTree::Branch.empty());
    // Before init a run is a programming error, reported as such.
    EXPECT_THROW(Script::execute("trace(1)"), ScriptError);
    EXPECT_THROW(Script::addAPI("x", Value(1)), ScriptError);
}

// A class loaded again replaces its static twin; the replaced twin and its static object must
// not keep each other alive (the leak checker of the sanitised build would report them).
TEST_F(Facade, AClassLoadedAgainLetsItsOldStaticsGo) {
    Script::LoadFromString(
        "class Twice { public static var n = 1; public static function get() { return n; } }");
    std::weak_ptr<GenTree> first = GenTree::staticBranch["Twice"];
    Script::LoadFromString(
        "class Twice { public static var n = 2; public static function get() { return n; } }");
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(text(Script::execute("return Twice.get();")), "2");
}

// shutdown() takes the interpreter back to a fresh one: classes, statics, globals, the parse cache
// and the step budget all start over, and a callable handed out before it yields nothing.
TEST_F(Facade, ShutdownLeavesAFreshInterpreter) {
    Script::LoadFromString("class Keep { static var n = 1; function get() { return n; } }");
    Script::execute("var g = 5; function f() { return g; }");
    Script::setStepBudget(3);
    Value f = Script::getFunc("f");
    Script::shutdown();
    EXPECT_EQ(Lex::treecach.size(), 0u);
    EXPECT_EQ(Lex::lexCount, 0u);
    EXPECT_TRUE(GenTree::Branch.empty());
    EXPECT_TRUE(GenTree::staticBranch.empty());
    EXPECT_TRUE(f.call().isUndefined());  // its object is gone

    Script::init(Value());
    EXPECT_FALSE(GenTree::hasScript("Keep"));
    EXPECT_EQ(text(Script::eval("g")), "undefined");
    EXPECT_EQ(text(Script::execute("var i = 0; while (i < 10) { i++; } return i;")), "10");
}

// Values that refer to themselves, held by globals or only by each other after a method returned,
// are freed by shutdown() (the leak check of the test run sees any that stay).
TEST_F(Facade, ShutdownFreesValuesThatReferToThemselves) {
    Script::LoadFromString("class Ring { var q; function Ring() { q = this; } }");
    Script::execute(
        "var r = new Ring(); var o = {}; o.self = o; var a = [1]; a[0] = a; "
        "function mk() { var x = {}; x.me = x; var y = new Ring(); y.q = [y]; return 0; } mk();");
    std::weak_ptr<DY> ring = Script::eval("r").host<DY>();
    std::weak_ptr<rt::ObjectData> object = Script::eval("o").asObject();
    std::weak_ptr<rt::ArrayData> array = Script::eval("a").asArray();
    Script::shutdown();
    EXPECT_TRUE(ring.expired());
    EXPECT_TRUE(object.expired());
    EXPECT_TRUE(array.expired());
    Script::init(Value());
}

// Nodes of texts parsed one after another share memory; a tree that stays (a function) keeps its
// nodes whole while the trees around it go and new texts are parsed in their place.
TEST_F(Facade, TreesThatStayOutliveTheTreesParsedAroundThem) {
    std::vector<std::string> texts;
    for (int i = 0; i < 2000; ++i) {
        texts.push_back("var t" + std::to_string(i) + " = " + std::to_string(i) + " + 1;");
        if (i % 500 == 250)
            texts.back() += " function keep" + std::to_string(i) + "(n) { var m = n * 2 + " +
                            std::to_string(i) + "; return m; }";
    }
    for (auto& t : texts) Script::execute(t);
    Lex::treecach.clear();
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 2000; ++i)
            Script::execute("var u" + std::to_string(i) + " = " + std::to_string(round) + ";");
        Lex::treecach.clear();
        for (int i = 250; i < 2000; i += 500)
            EXPECT_EQ(text(Script::eval("keep" + std::to_string(i) + "(5)")), std::to_string(10 + i));
    }
    EXPECT_EQ(text(Script::eval("t1999 + u1999")), "2001");
}
