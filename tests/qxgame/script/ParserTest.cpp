/*
 * Parses script texts and compares the trees, printed by sexpr, with expected strings. A text goes
 * through Lex into a GenTree, whose declare reads one statement and declares a whole sequence;
 * functions and fields met on the way are stored in the tree's tables. Faults in the grammar come
 * out as SyntaxError, and the tests check the message for the tree's name, the line number and the
 * offending word. The nesting and class tests go through Script, which also runs code and fills
 * the static tables Branch and staticBranch of GenTree.
 */
#include <gtest/gtest.h>

#include "ScriptTestSupport.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/script/GenTree.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/script/ScriptError.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/GlobalsScope.hpp"

using namespace qxgame::script;
namespace rt = platform::runtime;
using script_test::sexpr;

namespace {

class Parser : public testing::Test {
protected:
    testing_support::GlobalsScope globals;  // first in, last out: clears the interpreter after the rest
    // Runs before each test body and after globals is built, since fixture members are constructed
    // before SetUp is called.
    void SetUp() override { Script::init(platform::runtime::Value()); }

    // One expression, read where a returned value stands.
    std::string expr(const std::string& text) {
        GenTree t;
        // The name is the prefix of syntax error messages, which is why the expected texts start
        // with T.
        t.name = "T";
        Lex lex("return " + text + ";");
        auto n = t.declare(lex);
        // The wrapper makes the expression the first child of the return node. at throws if there
        // is no child, so a text that parses to nothing fails the test instead of reading out of
        // range.
        return sexpr(*n->childs.at(0));
    }
    // Pass a tree as into to look at its functions and fields after the call; otherwise they go
    // into a temporary that is dropped on return.
    std::string stms(const std::string& text, GenTree* into = nullptr) {
        GenTree t;
        t.name = "T";
        Lex lex(text);
        return sexpr(*(into ? into : &t)->declares(lex));
    }
    std::string syntaxError(const std::string& text) {
        GenTree t;
        t.name = "T";
        Lex lex(text);
        // Other exception types are not caught and fail the calling test, so a returned text is
        // either a syntax error message or the fixed words below.
        try {
            t.declares(lex);
        } catch (const SyntaxError& e) {
            return e.what();
        }
        return "no error";
    }
};

struct Case {
    const char* text;
    const char* tree;
};

}  // namespace

TEST_F(Parser, ExpressionPrecedenceAndGrouping) {
    // The grouping differs from C in several places. | and * share one level and group from the
    // left, so a | b * c is (a | b) * c. << binds tighter than + and -, so a + b << 2 - c is (a +
    // (b << 2)) - c. Comparisons and logical operators nest to the right, and && has no priority
    // over ||: a && b || c is a && (b || c). Hex constants print their digits, so 0x10 shows as
    // 10.
    const Case cases[] = {
        {"a + b + c", "(MOP + (MOP + (IDENT a) (IDENT b)) (IDENT c))"},
        {"a * b - c * d", "(MOP - (MOP * (IDENT a) (IDENT b)) (MOP * (IDENT c) (IDENT d)))"},
        {"a | b * c", "(MOP * (MOP | (IDENT a) (IDENT b)) (IDENT c))"},
        {"a - b - c", "(MOP - (MOP - (IDENT a) (IDENT b)) (IDENT c))"},
        {"a + b << 2 - c", "(MOP - (MOP + (IDENT a) (MOP << (IDENT b) 2)) (IDENT c))"},
        {"a - -b", "(MOP - (IDENT a) (Nagtive - (IDENT b)))"},
        {"-a.b()", "(Nagtive - (IDENT a b ()))"},
        {"!a == b", "(COP == (LOPNot ! (IDENT a)) (IDENT b))"},
        {"a && b || c", "(LOP && (IDENT a) (LOP || (IDENT b) (IDENT c)))"},
        {"a || b && c", "(LOP || (IDENT a) (LOP && (IDENT b) (IDENT c)))"},
        {"a < b < c", "(COP < (IDENT a) (COP < (IDENT b) (IDENT c)))"},
        {"a == b == c", "(COP == (IDENT a) (COP == (IDENT b) (IDENT c)))"},
        {"a + 1 > b && c is D",
         "(LOP && (COP > (MOP + (IDENT a) 1) (IDENT b)) (COP is (IDENT c) (IDENT D)))"},
        {"(a + b) * c", "(MOP * (MOP + (IDENT a) (IDENT b)) (IDENT c))"},
        {"x++", "(INCREMENT ++ (IDENT x))"},
        {"++x", "(PREINCREMENT ++ (IDENT x))"},
        {"--x + 1", "(MOP + (PREINCREMENT -- (IDENT x)) 1)"},
        {"f(a)[0].b(c)", "(IDENT f ((IDENT a)) [0] b ((IDENT c)))"},
        {"a.b(1, c)", "(IDENT a b (1 (IDENT c)))"},
        {"f()", "(IDENT f ())"},
        {"new a.b.Foo(1, 2)", "(newClass new a.b.Foo 1 2)"},
        {"new Foo()", "(newClass new Foo)"},
        {"[]", "(newArray)"},
        {"[1, 'x', [2]]", "(newArray 1 'x' (newArray 2))"},
        {"{}", "(newObject)"},
        {"{a:1, b:x.y}", "(newObject a 1 b (IDENT x y))"},
        {"{a:}", "(newObject a '')"},
        {"{a:, b:2}", "(newObject a '' b 2)"},
        {"0x10 + #ff", "(MOP + 10 ff)"},
    };
    for (auto& c : cases) EXPECT_EQ(expr(c.text), c.tree) << c.text;
}

TEST_F(Parser, ExpressionSyntaxErrors) {
    // word is the end of the message, naming the token at which parsing stopped. After a trailing
    // comma that is the closing brace, and for a text that runs out it is the end-of-text mark.
    // Object keys must be plain names, and neither a bracketed expression nor an array literal can
    // be followed by a dot.
    struct ErrCase {
        const char* text;
        const char* word;
    } cases[] = {
        {"return new Foo;", "，单词：;"},     {"return {a:1,};", "，单词：}"},
        {"return {'a':1};", "，单词：a"},     {"return + a;", "，单词：+"},
        {"return * a;", "，单词：*"},         {"return (a).b;", "，单词：."},
        {"return [1].x;", "，单词：."},       {"return a.if;", "，单词：if"},
        {"return a +", "，单词：(文本结束)"},
    };
    for (auto& c : cases) {
        std::string e = syntaxError(c.text);
        EXPECT_NE(e.find(c.word), std::string::npos) << c.text << " -> " << e;
        EXPECT_EQ(e.rfind("T语法错误>行号:0,", 0), 0u) << e;
    }
    // The whole message: the line number counts from 0 with the blank line included, and the
    // echoed source line keeps its leading blanks.
    EXPECT_EQ(syntaxError("a = 1\n\n  b = * 2"), "T语法错误>行号:2,  b = * 2，单词：*");
}

// A long one-line script (a generated AI condition, a pasted story) echoes only the part of its
// line around the fault, cut between characters; short lines stay whole.
TEST_F(Parser, SyntaxErrorsEchoAWindowOfALongLine) {
    // Checks that a message is made of whole UTF-8 characters, which a cut at an arbitrary byte
    // would break.
    auto wellFormed = [](const std::string& s) {
        for (size_t i = 0; i < s.size();) {
            auto b = static_cast<unsigned char>(s[i]);
            // The sequence length comes from the lead byte, for example 3 for 0xE6, which starts
            // 汉. A continuation byte in the lead position gives 0 and is refused in the next line,
            // as is a sequence running past the end.
            size_t n = b < 0x80 ? 1 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
            if (!n || i + n > s.size()) return false;
            for (size_t k = 1; k < n; ++k)
                if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
            i += n;
        }
        return true;
    };
    std::string pad;
    // Each repeat is 14 bytes, of which six are the two Chinese characters, so the padding comes
    // to 28000 bytes on one line and gives a cut many chances to fall inside a character.
    for (int i = 0; i < 2000; ++i) pad += "t = '汉字'; ";
    // head must open the message, and tail may stand anywhere in it. Together they show that the
    // ellipsis marks a side where text was dropped: a fault at the start of the line has none in
    // front, and one at the end has none behind.
    struct LongCase {
        std::string text, head, tail;
    } cases[] = {
        {pad + "b = * 2; " + pad, "T语法错误>行号:0,…", "b = * 2; t = '汉字';"},
        {pad + "a +", "T语法错误>行号:0,…", "a +，单词：(文本结束)"},
        {"b = * 2; " + pad, "T语法错误>行号:0,b = * 2; t", "…，单词：*"},
    };
    for (auto& c : cases) {
        std::string e = syntaxError(c.text);
        EXPECT_LT(e.size(), 800u) << e.substr(0, 200);
        EXPECT_EQ(e.rfind(c.head, 0), 0u) << e;
        EXPECT_NE(e.find(c.tail), std::string::npos) << e;
        EXPECT_TRUE(wellFormed(e)) << e;
    }
}

TEST_F(Parser, Statements) {
    // Semicolons between statements are optional, so a following bracket matters: f() (g) is one
    // chained call, whereas x = 1 (g) is two statements because a constant cannot be called. A
    // for-in variable becomes a VarDecl with or without var. In the switch row the first case is
    // empty and keeps its own node, with the shared body under the second. More than one plain
    // else block is accepted, and each is kept as a child.
    const Case cases[] = {
        {"if (a) {x();} else {y();} else {z();}",
         "(Stms (IfElseStm (ELSEIF (IDENT a) (Stms (IDENT x ()))) (Stms (IDENT y ())) (Stms (IDENT z ()))))"},
        {"if (a) {} else if (b) {c = 1;}",
         "(Stms (IfElseStm (ELSEIF (IDENT a) (Stms)) (ELSEIF (IDENT b) (Stms (AssignStm = (IDENT c) 1)))))"},
        {"return x;", "(Stms (ReturnStm (IDENT x)))"},
        {"return;", "(Stms (ReturnStm))"},
        {"for (var k in o) {}", "(Stms (ForInStm (VarDecl k) (IDENT o) (Stms)))"},
        {"for (k in o) {}", "(Stms (ForInStm (VarDecl k) (IDENT o) (Stms)))"},
        {"for (i = 0; i < n; i++) {}",
         "(Stms (ForStm (AssignStm = (IDENT i) 0) (COP < (IDENT i) (IDENT n)) (INCREMENT ++ (IDENT i)) "
         "(Stms)))"},
        {"for (var i:int = 0; i < 2; i += 1) {}",
         "(Stms (ForStm (AssignStm = (VarDecl i:int) 0) (COP < (IDENT i) 2) (AssignStm += (IDENT i) 1) "
         "(Stms)))"},
        {"for each (var v:int in list) {}", "(Stms (ForEACHStm (VarDecl v:int) (IDENT list) (Stms)))"},
        {"for each (v in list) {}", "(Stms (ForEACHStm (VarDecl v) (IDENT list) (Stms)))"},
        {"while (a) {break; continue}",
         "(Stms (WhileStm (IDENT a) (Stms (BREAK break) (CONTINUE continue))))"},
        {"switch (x) {case 1: case 2: f(); break; default: g();}",
         "(Stms (SWITCH (IDENT x) (CASE 1) (CASE 2 (IDENT f ()) (BREAK break)) (DEFAULT (IDENT g ()))))"},
        {"try {a();} catch (e:Error) {b();} finally {c();}",
         "(Stms (TRY (Stms (IDENT a ())) (CATCH e (Stms (IDENT b ()))) (Stms (IDENT c ()))))"},
        {"a = 1 b = 2", "(Stms (AssignStm = (IDENT a) 1) (AssignStm = (IDENT b) 2))"},
        {"x = 1 (g)", "(Stms (AssignStm = (IDENT x) 1) (IDENT g))"},
        {"f() (g)", "(Stms (IDENT f () ((IDENT g))))"},
        {"var a:String = 'x'; var b;", "(Stms (AssignStm = (VarDecl a:String) 'x') (VarDecl b))"},
        {"new Foo(); -x; 1 + 2", "(Stms (newClass new Foo) (Nagtive - (IDENT x)) (MOP + 1 2))"},
        {"import a.b.C; x.y[1] *= 2;", "(Stms (importStm a.b.C) (AssignStm *= (IDENT x y [1]) 2))"},
    };
    for (auto& c : cases) EXPECT_EQ(stms(c.text), c.tree) << c.text;
}

TEST_F(Parser, StatementSyntaxErrors) {
    // message is any piece of the error text. Bodies need braces, a semicolon cannot stand alone
    // as a statement, and return needs its semicolon even before a closing brace or the end of the
    // text. Assignments do not chain, var declares one name, default must come last in a switch,
    // and try needs a catch.
    struct ErrCase {
        const char* text;
        const char* message;
    } cases[] = {
        {"if (a) x();", "，单词：x"},
        {";", "，单词：;"},
        {"if (a) {};", "，单词：;"},
        {"function f() { return x }", "，单词：}"},
        {"return x", "(文本结束)"},
        {"for (i = 0; ; i++) {}", "，单词：;"},
        {"a = b = c;", "，单词：="},
        {"var a, b;", "，单词：,"},
        {"switch (x) {default: f(); case 1: g();}", "，单词：case"},
        {"try {} finally {}", "，单词：finally"},
        {"+ a", "，单词：+"},
        {"* a", "，单词：*"},
        {"function f() { function g() {} }", "，单词：function"},
        {"else {}", "，单词：else"},
        {"for each (1 in x) {}", "for each 匹配失败"},
        {"for (1 in x) {}", "for in 匹配失败"},
    };
    for (auto& c : cases) {
        std::string e = syntaxError(c.text);
        EXPECT_NE(e.find(c.message), std::string::npos) << c.text << " -> " << e;
    }
}

TEST_F(Parser, CaseBodiesStopAfter201Statements) {
    std::string body;
    // 201 is the exact limit: that many statements still parse, though the loop guard writes to
    // the trace, while the 202nd is left unread and reported as an unexpected word.
    for (int i = 0; i < 201; ++i) body += "f();";
    testing_support::TraceCapture capture;
    EXPECT_EQ(syntaxError("switch (x) {case 1: " + body + "}"), "no error");
    EXPECT_TRUE(capture.contains("分析case结构陷入死循环"));
    EXPECT_NE(syntaxError("switch (x) {case 1: " + body + "f();}").find("，单词：f"), std::string::npos);
}

// Texts nested past the bound are syntax errors, not a native stack overflow; anything shallower
// parses and runs, and a long flat chain of operators parses in one pass.
TEST_F(Parser, NestingIsBoundedAndLongChainsParse) {
    auto repeat = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    // deep is one level past the bound, which pins the limit itself for brackets, literals,
    // subscripts, calls and blocks. far is used for operators, loop headers and unclosed brackets.
    const int deep = kMaxNesting + 1, far = 20000;
    struct NestCase {
        const char* what;
        std::string text;
    } tooDeep[] = {
        {"brackets", "return " + repeat("(", deep) + "1" + repeat(")", deep) + ";"},
        {"prefix operators", "return " + repeat("!", far) + "a;"},
        {"negations", "return " + repeat("-", far) + "a;"},
        {"array literals", "return " + repeat("[", deep) + repeat("]", deep) + ";"},
        {"object literals", "return " + repeat("{a:", deep) + "1" + repeat("}", deep) + ";"},
        {"subscripts", "return " + repeat("a[", deep) + "0" + repeat("]", deep) + ";"},
        {"call arguments", "return " + repeat("f(", deep) + repeat(")", deep) + ";"},
        {"comparisons", "return " + repeat("a < ", far) + "a;"},
        {"logical operators", "return " + repeat("a && ", far) + "a;"},
        {"blocks", repeat("if (a) {", deep) + repeat("}", deep)},
        {"loop headers", repeat("for (", far)},
        {"unclosed brackets", "return " + repeat("(", far)},
    };
    for (auto& c : tooDeep) {
        std::string e = syntaxError(c.text);
        // Checks the prefix alone, since the word at which the bound is hit differs by construct.
        // All of these texts are one line, so the number is 0.
        EXPECT_EQ(e.rfind("T语法错误>行号:0,", 0), 0u) << c.what << " -> " << e.substr(0, 80);
    }

    // Ten levels under the bound, where the texts must parse and also evaluate.
    const int ok = kMaxNesting - 10;
    EXPECT_EQ(rt::toString(Script::eval(repeat("(", ok) + "2" + repeat(")", ok) + " * 3")), "6");
    // The blank keeps two minus signs from being lexed as --. The signs cancel to give 1 because
    // ok is even; an odd count would give -1, so a change to the bound can affect this
    // expectation.
    EXPECT_EQ(rt::toString(Script::eval(repeat("- ", ok) + "1")), "1");
    std::string sum = "1";
    // Of the 19999 steps, 10000 odd ones add 2 and 9999 even ones subtract 1: 1 + 20000 - 9999 =
    // 10002.
    for (int i = 1; i < 20000; ++i) sum += i % 2 ? " + 2" : " - 1";
    EXPECT_EQ(rt::toString(Script::eval(sum)), "10002");
    // Additions group from the left, so the leading string turns the whole chain into
    // concatenation: one n and 20001 ones make 20002 characters.
    EXPECT_EQ(rt::toString(Script::eval("'n' + " + repeat("1 + ", 20000) + "1")).size(), 20002u);
}

TEST_F(Parser, DeclarationsEnterTheClassTables) {
    GenTree t;
    t.name = "T";
    // The function goes into the tree's method table and leaves no node among the statements,
    // while the variable does both: it enters fields and stays as an assignment to run.
    EXPECT_EQ(stms("function f(a, b:int):Boolean { return a; } var v = 1; f();", &t),
              "(Stms (AssignStm = (VarDecl v) 1) (IDENT f ()))");
    ASSERT_TRUE(t.motheds.count("f"));
    // Parameter types are not shown in the dump, but the return type is, as it differs from
    // dynamic.
    EXPECT_EQ(sexpr(*t.motheds["f"]), "(FunDecl f:Boolean (Params a b) (Stms (ReturnStm (IDENT a))))");
    EXPECT_TRUE(t.fields.has("v"));

    Lex two("x = 1; y = 2;");
    // declare stops after the first statement, leaving the assignment to y unread.
    EXPECT_EQ(sexpr(*t.declare(two)), "(AssignStm = (IDENT x) 1)");
}

TEST_F(Parser, ClassTexts) {
    // One text with a package, an import, a base class, a constructor, and static and instance
    // members, so the checks below can tell which table receives what.
    auto tree = Script::LoadFromString(
        "package game.demo {\n"
        "import a.b.Missing;\n"
        "public class Hero extends Base {\n"
        "  public static var count:int = 2;\n"
        "  private var hp = 10;\n"
        "  public static function make() { return 1; }\n"
        "  public function Hero(n) { super(n); }\n"
        "  override public function hit() { hp -= 1; }\n"
        "}\n}\n");
    EXPECT_EQ(tree->name, "Hero");
    EXPECT_EQ(tree->Package, "game.demo");
    ASSERT_TRUE(tree->baseClass);
    EXPECT_EQ(tree->baseClass->word, "Base");
    // Set here by a constructor that calls super itself.
    EXPECT_TRUE(tree->callSuper);
    EXPECT_TRUE(tree->imports.count("a.b.Missing"));
    // imports holds the full dotted name, while API knows the class by its last part.
    EXPECT_TRUE(tree->API->has("Missing"));
    EXPECT_TRUE(tree->motheds.count("Hero") && tree->motheds.count("hit"));
    // Static members are absent from the instance tree. They live in a second tree, found under
    // the same class name in staticBranch.
    EXPECT_FALSE(tree->motheds.count("make"));
    EXPECT_TRUE(tree->fields.has("hp"));
    EXPECT_FALSE(tree->fields.has("count"));
    auto twin = GenTree::staticBranch.at("Hero");
    EXPECT_TRUE(twin->motheds.count("make"));
    EXPECT_TRUE(twin->fields.has("count"));
    ASSERT_TRUE(twin->instance);
    // The static tree already has an instance after loading, with the initializer run, so count
    // can be read before any object is made.
    EXPECT_EQ(platform::runtime::toString(twin->instance->getField("count")), "2");
    EXPECT_EQ(GenTree::Branch.at("Hero"), tree);

    // Returns the message instead of letting the exception out, so that several bad classes can be
    // checked in one test.
    auto fails = [](const char* text) {
        try {
            Script::LoadFromString(text);
        } catch (const SyntaxError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // A base class is a single word, so the dot after b is where parsing stops.
    EXPECT_NE(fails("class A extends b.C {}").find("，单词：."), std::string::npos);
    EXPECT_NE(fails("class A { static const x = 1; }").find("，单词：const"), std::string::npos);
    // A tab instead of a blank after public makes the text fail. The message starts with A because
    // the class name has been read by then.
    EXPECT_NE(fails("class A { public\tvar x; }").find("A语法错误"), std::string::npos);
    EXPECT_NE(fails("var x;").find("，单词：var"), std::string::npos);
    // None of the failed texts above leaves a class A behind in Branch.
    EXPECT_FALSE(GenTree::Branch.count("A"));
}
