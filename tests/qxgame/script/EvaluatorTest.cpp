/*
 * Runs small script programs through the interpreter and compares what they trace with expected
 * text. The fixture registers a host class by name, starts the interpreter and binds a host object
 * as probe; run() then executes a program, separates log lines from traced output and turns an
 * exception into a "raised: " string. Interpreter state lasts for a whole test, so a later program
 * sees the names that earlier ones declared. The first tables pin down the language rules, and the
 * last tests hold the numeric paths and remembered lookups to those same rules.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/script/ScriptError.hpp"
#include "support/platform/Support.hpp"
#include "support/qxgame/GlobalsScope.hpp"

using namespace qxgame::script;
namespace rt = platform::runtime;
using rt::Value;

namespace {

// A host object as scripts meet the engine's: bound fields and methods, made by name.
class Probe : public rt::Bindable {
    MUDRIK_BINDABLE(Probe, "test.script.Probe")
public:
    double hp = 10;
    std::string name = "p";
    // Holds the constructor arguments. The factory registered in SetUp fills it after
    // construction, and the bound args method hands it back as a script array.
    std::vector<Value> made;
    double add(double a, double b) { return a + b; }
    // Lets a script run another text from inside its own run. Nothing is caught here, so a failure
    // of the inner text travels on into the script that called it, unlike with attempt.
    std::string run(const std::string& text) { return rt::toString(Script::execute(text)); }
    // Runs a text and goes on whatever it raised, as host code that tolerates a bad script does.
    bool attempt(const std::string& text) {
        try {
            Script::execute(text);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    static void bind(rt::Binding<Probe>& b) {
        b.property("hp", &Probe::hp)
            .property("name", &Probe::name)
            .method("add", &Probe::add)
            .method("run", &Probe::run)
            .method("attempt", &Probe::attempt)
            .method("count", std::function<Value(Probe&, rt::Args)>(
                                 [](Probe&, rt::Args a) { return Value(static_cast<double>(a.size())); }))
            .method("args", std::function<Value(Probe&, rt::Args)>(
                                [](Probe& p, rt::Args) { return Value::array(p.made); }))
            .method("callBack", std::function<Value(Probe&, rt::Args)>([](Probe&, rt::Args a) {
                        // The first argument is the function and the rest become its arguments:
                        // callBack(twice, 21) calls twice with 21 and a Value() as its this.
                        // Anything other than a function in first place gives back Value().
                        return rt::arg(a, 0).isFunction()
                                   ? rt::arg(a, 0).asFunction()->call(Value(), a.subspan(1))
                                   : Value();
                    }));
    }
};

// The members are public because each test is a derived class that forms &Evaluator::run to pass
// to runTable, which protected access would not allow.
class Evaluator : public testing::Test {
public:
    testing_support::GlobalsScope globals;  // first in, last out: clears the interpreter after the rest
    void SetUp() override {
        // The factory copies the arguments into the new object, because Args is just a view of
        // values that the caller holds.
        rt::ClassRegistry::global().add("test.script.Probe", [](rt::Args a) {
            auto p = std::make_shared<Probe>();
            p->made.assign(a.begin(), a.end());
            return std::static_pointer_cast<rt::HostObject>(p);
        });
        Script::init(Value());
        probe = std::make_shared<Probe>();
        Script::addAPI("probe", Value(probe));
    }
    // The registry outlives the fixture, so the name is taken out again before the next test adds
    // it.
    void TearDown() override { rt::ClassRegistry::global().remove("test.script.Probe"); }

    // What the program traced, one entry per trace call, joined by "|"; log lines go to logs.
    std::string run(const std::string& program) {
        // Trace lines are collected for as long as this object lives, so it is created before the
        // program starts and read before the function returns.
        testing_support::TraceCapture capture;
        try {
            Script::execute(program);
        } catch (const std::exception& e) {
            // When the program raises, its traced output is not returned. All captured lines go to
            // logs unsorted, so logged() can still find a report written before the exception.
            logs = capture.lines();
            return std::string("raised: ") + e.what();
        }
        std::string out;
        logs.clear();
        for (auto& l : capture.lines()) {
            // rfind with start 0 can match at the very beginning alone, so a traced text that has
            // the tag further in still counts as output.
            if (l.rfind("[GameCore]", 0) == 0) {
                logs.push_back(l);
                continue;
            }
            // The separator depends on out having text already. An empty first trace therefore
            // leaves no mark: tracing '' and then 'a' gives "a", not "|a".
            if (!out.empty()) out += "|";
            out += l;
        }
        return out;
    }
    // Looks at the logs of the latest run() and no earlier one, so a check on a report has to come
    // before the next program is run.
    bool logged(const std::string& fragment) const {
        for (auto& l : logs)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<Probe> probe;
    std::vector<std::string> logs;
};

struct Case {
    const char* program;
    const char* output;
};

// Rows share one interpreter and run in order, so a row may meet variables and functions left by
// the rows above it. Output must match exactly, and the program text is printed with a failure.
void runTable(Evaluator& e, std::string (Evaluator::*run)(const std::string&), const Case* cases, size_t n) {
    for (size_t i = 0; i < n; ++i) EXPECT_EQ((e.*run)(cases[i].program), cases[i].output) << cases[i].program;
}

}  // namespace

// Bitwise operators bring their operands to signed 32-bit whole numbers first: 4294967297 is 2^32
// + 1 and becomes 1, 1 << 31 becomes -2147483648, and -3.9 loses its fraction to give -3. Two
// strings compare by characters, so '2' < '10' is false although 2 < 10 is true.
TEST_F(Evaluator, OperatorsAndConversions) {
    // One trace call puts a space between its arguments, so a single row can check many
    // expressions. An empty string leaves nothing between two spaces, as in "y false  false",
    // where the third value is ''.
    const Case cases[] = {
        {"trace(1 + 2 * 3, 7 / 2, 7 % 3, -7 % 3, 7 % -3, 5.5 % 2)", "7 3.5 1 -1 1 1.5"},
        {"trace('a' + 1, 1 + 'a', 1 + 2 + 'x', 'x' + 1 + 2, 'n' + null, 'u' + undefined)",
         "a1 1a 3x x12 nnull uundefined"},
        {"trace(true + 1, null + 1, '3' - 1, '3' * '4', 'x' - 1)", "2 1 2 12 NaN"},
        {"trace(5 | 2, 6 & 3, 1 << 31, -8 >> 1, 4294967297 | 0, 3.9 | 0, -3.9 | 0)",
         "7 2 -2147483648 -4 1 3 -3"},
        {"trace(1 / 0, -1 / 0, 0 / 0)", "Infinity -Infinity NaN"},
        {"trace(2 < 10, '2' < '10', 'b' > 'a', 1 <= 1, 'x' < 1, 'x' >= 1)",
         "true false true true false false"},
        {"trace('a' <= 'a', 'a' >= 'a', 'a' < 'a', 'a' > 'a', 'a' <= 'b', 'b' >= 'c')",
         "true true false false true false"},
        {"trace(1 == '1', 0 == '', null == undefined, null == 0, true == 1, 'true' == true, 0 / 0 == 0 / 0)",
         "true true true false true false false"},
        {"var a = [1]; var b = a; var c = [1]; trace(a == b, a == c, a == '1', 2 != '2')",
         "true false true false"},
        {"trace(1 || 2, 0 || 'x', '' || 0, null || null)", "true x 0 null"},
        {"trace(1 && 'y', 0 && 2, 'a' && '', null && 1)", "y false  false"},
        {"var l = []; var o = {}; trace(!0, !'', !'a', !null, !undefined, !l, !o)",
         "true true false true true false false"},
        {"trace(-'3', -true, - -2)", "-3 -1 2"},
        {"trace(0x10, #ff, 1.5, 'a\\tb')", "16 255 1.5 a\tb"},
        {"trace(int('7.9'), int(-7.9), int(4294967296 + 5), Number('12'), Number(''), String(12), String())",
         "7 -7 5 12 0 12 "},
        {"trace(parseInt('42px'), parseInt('ff', 16), parseInt('0x1A'), parseInt('x'), parseFloat(' "
         "3.5e2kg'))",
         "42 255 26 NaN 350"},
        {"trace(isNaN('x'), isNaN('1'), isXMLName('a-b'), isXMLName('1a'))", "true false true false"},
        {"trace(encodeURIComponent('a b&c/é'), encodeURI('a b&c/'), decodeURIComponent('%E4%B8%AD%2F'), "
         "decodeURI('%2F%20'))",
         "a%20b%26c%2F%C3%A9 a%20b&c/ 中/ %2F "},
        {"trace(1 is Number, 1.5 is int, 2 is int, 'a' is String, 1 is String, 'a' as String, 1 as String)",
         "true false true true false a null"},
        {"var o = {a:1}; var l = [5]; trace('a' in o, 'b' in o, 0 in l, 1 in l)", "true false true false"},
    };
    runTable(*this, &Evaluator::run, cases, std::size(cases));
}

// A loop variable belongs to the surrounding scope and not to the loop's block, so i can still be
// read after the loop with the value that ended it. Keys of an object come in the order in which
// they were written: b, a, c gives "bac".
TEST_F(Evaluator, StatementsLoopsAndSwitch) {
    // In the first row i = 1 adds 1, i = 2 is skipped, i = 3 brings s to 4 and i = 4 breaks, hence
    // "4 4". In the row that counts n, a break inside an if leaves just the switch, so i = 1 still
    // counts, while continue reaches the loop and skips i = 2. That leaves 0, 1 and 3, so n is 3.
    const Case cases[] = {
        {"var s = 0; var i = 0; while (i < 5) { i++; if (i == 2) { continue; } if (i == 4) { break; } s += "
         "i; } "
         "trace(s, i)",
         "4 4"},
        {"var s = ''; for (var i = 0; i < 3; i++) { s += i; } trace(s, i)", "012 3"},
        {"var s = ''; for (var i = 0; i < 5; i++) { if (i == 1) { continue; } if (i == 3) { break; } s += i; "
         "} "
         "trace(s)",
         "02"},
        {"var o = {b:1, a:2, c:3}; var s = ''; for (var k in o) { s += k; } trace(s)", "bac"},
        {"var l = ['x', 'y']; for (var k in l) { trace(k, k is String); } for each (var v in l) { trace(v); "
         "}",
         "0 true|1 true|x|y"},
        {"var o = {b:1, a:2}; var t = 0; for each (var v in o) { t += v; } trace(t)", "3"},
        {"function f(x) { switch (x) { case 1: trace('one'); case 2: trace('two'); case 3: trace('three'); "
         "break; default: trace('other'); } } f(2); f(9); f(1);",
         "two|three|other|one|two|three"},
        {"switch ('2') { case 2: trace('loose'); break; }", "loose"},
        {"var n = 0; for (var i = 0; i < 4; i++) { switch (i) { case 1: if (true) { break; } trace('no'); "
         "case 2: continue; } n++; } trace(n)",
         "3"},
        {"if (0) { trace('a'); } else if ('') { trace('b'); } else { trace('c'); }", "c"},
        {"if (0) { trace('a'); } else { trace('b'); } else { trace('c'); }", "b|c"},
        {"var a = 1; if (a) { trace('yes'); } if (!a) { trace('no'); }", "yes"},
        {"try { trace('tried'); } catch (e) { trace('caught'); } trace('after')", "after"},
        {"var z; trace(z, z + 1)", "0 1"},
        {"var q = 5; q += 2; q -= 1; q *= 3; q /= 2; q %= 5; trace(q)", "4"},
        {"var i = 5; trace(i++, i, ++i, i--, --i, i)", "5 6 7 7 5 5"},
        {"var l = [1, 2]; l[1]++; l[0] += 10; l[3] = 'x'; trace(l, l.length)", "11,3,,x 4"},
        {"var o = {a:{b:null}}; trace(o.a.b.c, o.x.y, o.a.b)", "undefined undefined null"},
        {"var o = {}; o.k = 'v'; o['j'] = 2; trace(o.k, o.j, o['k'])", "v 2 v"},
        {"new test.script.Probe(); trace('ok')", "ok"},
        {"1 + trace('not run'); trace('run')", "run"},
        {"break; trace('after stray break')", "after stray break"},
        {"var s = 'abc'; var e = ''; trace(s.length, e.length)", "3 0"},
    };
    // Arguments are evaluated from left to right, which the increment row depends on: i++ gives 5
    // and leaves 6, ++i gives 7, i-- gives 7 and leaves 6, and --i gives 5. In the array row,
    // writing l[3] stretches a list of two to length 4 with an empty place at index 2, printed as
    // "11,3,,x".
    runTable(*this, &Evaluator::run, cases, std::size(cases));
}

// A failure inside a script function is logged and the call gives null, so the program goes on.
// The same failure in a top-level statement has no call to stop at and reaches the host as an
// exception.
TEST_F(Evaluator, FunctionsScopesAndErrors) {
    // A missing argument is undefined, so add(1) is NaN, and a surplus one is ignored. A name
    // assigned inside a function without a declaration stays in that call: x is 3 there and
    // undefined afterwards. A local that holds null gives way to the global of the same name,
    // which is why g = 5 after var g = null changes the outer g and the row prints "5 5".
    const Case cases[] = {
        {"function add(a, b) { return a + b; } trace(add(1, 2), add(1), add(1, 2, 3))", "3 NaN 3"},
        {"function f() { x = 3; return x; } trace(f()); trace(x)", "3|undefined"},
        {"var g = 1; function f() { var g = null; g = 5; return g; } trace(f(), g)", "5 5"},
        {"function f(n) { if (n > 0) { return f(n - 1) + n; } return 0; } trace(f(10), f(200))", "55 20100"},
        {"function f() { var t = 0; for (var i = 0; i < 3; i++) { if (i == 2) { return t; } t += 10; } "
         "return -1; "
         "} trace(f())",
         "20"},
        {"function f() { var i = 5; return [i++, i]; } trace(f())", "5,6"},
        {"function f() { return; } trace(f())", "undefined"},
        {"function f() { var s = ''; for each (var v in [1, 2]) { s += v; } for (var k in {a:1}) { s += k; } "
         "return s; } trace(f(), v)",
         "12a undefined"},
        {"function f() { var o = null; return o.x.y; } trace(f())", "undefined"},
        {"var o = {}; trace(o.missing(3), probe.missing(3))", "undefined undefined"},
        {"function f() { var o = {a:null}; o.a.b = 1; } trace(f()); trace('goes on')", "null|goes on"},
        {"function f(a) { return a * 2; } var h = f; trace(h(4), f is Number)", "8 false"},
    };
    for (auto& c : cases) {
        std::string out = run(c.program);
        if (std::string(c.output).rfind("raised:", 0) == 0) {
            EXPECT_EQ(out.rfind("raised:", 0), 0u) << c.program << " -> " << out;
        } else {
            EXPECT_EQ(out, c.output) << c.program;
        }
    }
    // An undeclared name cannot be assigned at the top level, although the table above shows that
    // a function body may do it.
    EXPECT_EQ(run("y = 1;"), "raised: 左值取值失败=IDENT\n--VarID y\n");
    EXPECT_EQ(run("var o = {a:null}; o.a.b = 1;").rfind("raised: 左值取值失败=", 0), 0u);

    // The statement after the failed call matters as much as the null: after is read further down
    // from the global object itself, which shows that the scope of bad was dropped when its call
    // failed.
    EXPECT_EQ(run("function bad() { nope.x = 1; } trace(bad()); var after = 7;"), "null");
    EXPECT_TRUE(logged("executeError=调用>____globalclass类的bad出错>\r左值取值失败="));
    // The report ends with the class and line of the statement that failed, also from a method
    // of another class and from a block nested in the method.
    EXPECT_TRUE(logged("VarID x\n\r位置>____globalclass类,行号:0"));
    Script::LoadFromString(
        "class Fails {\n function m(o) {\n  if (o) {\n   var k = 1;\n   nope.x = k;\n  }\n }\n}");
    EXPECT_EQ(run("var fo = new Fails(); trace(fo.m(true))"), "null");
    // The report writes the arguments directly after the method name, so m called with true reads
    // "mtrue", just as down(0) reads "down0" in the recursion test.
    EXPECT_TRUE(logged("executeError=调用>Fails类的mtrue出错>\r左值取值失败="));
    EXPECT_TRUE(logged("\r位置>Fails类,行号:4"));
    // A failure that host code caught leaves no place behind for the next report.
    Script::LoadFromString(
        "class Tolerant {\n function m() {\n  probe.attempt('\\n\\nnope.x = 1;');\n  var k = 1;\n"
        "  nope.y = k;\n }\n}");
    EXPECT_EQ(run("var tol = new Tolerant(); trace(tol.m())"), "null");
    EXPECT_TRUE(logged("\r位置>Tolerant类,行号:4"));
    EXPECT_FALSE(logged("\r位置>____globalclass类,行号:2"));
    EXPECT_TRUE(Script::vm->__object->has("after"));  // not left in the failed call's scope
    // Failed calls must also leave the interpreter outside of any method, or later top-level
    // statements would be treated as part of one.
    EXPECT_FALSE(Script::vm->inMethod());

    // Calling a name that has no function does not raise, so the statement after it still runs.
    EXPECT_EQ(run("undefinedFn(); trace('on')"), "on");
}

// Unbounded nesting must end in an ordinary failed call: the outermost call gives null and the
// program continues with its next statement.
TEST_F(Evaluator, RunawayRecursionIsReportedAsAFailedCall) {
    EXPECT_EQ(run("function down(n) { return down(n + 1); } trace(down(0)); trace('still running')"),
              "null|still running");
    // The argument in the name shows which level reports. It is the outermost call, down(0), and
    // not the deep one where the limit was met.
    EXPECT_TRUE(logged("executeError=调用>____globalclass类的down0出错>"));
    EXPECT_TRUE(logged("调用层次过深"));
    // Unwinding runs once, not once per level.
    int reports = 0;
    // The comparison adds 1 for a line that holds a report and 0 for any other.
    for (auto& l : logs) reports += l.find("executeError=") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Here it matters that the failure passes through all levels at once. If each level took the
    // null and went on to its second call, the number of calls would double with the depth and the
    // run would not finish in any useful time.
    EXPECT_EQ(run("function twice() { twice(); twice(); } twice(); trace('done')"), "done");
    // Through the host and top-level texts only: the error reaches the caller of the outermost text.
    EXPECT_EQ(run("var again = 'probe.run(again + 0);'; probe.run(again);").rfind("raised: 调用层次过深", 0),
              0u);
    // The nesting count must be back at its start after the exception, or this short program would
    // fail as well.
    EXPECT_EQ(run("trace('fresh')"), "fresh");
}

// A runaway loop fails its run like a runaway recursion: one report, and the next run starts afresh.
TEST_F(Evaluator, StepBudgetEndsRunawayRuns) {
    // The limit stays at 2000 for the programs below until it is set again, and the error text
    // repeats the number.
    Script::setStepBudget(2000);
    // The loop has an empty body, so this also shows that going round the loop uses up steps by
    // itself. At the top level the error reaches the host, while inside spin on the next line it
    // turns into a null result and a log line.
    EXPECT_EQ(run("while (true) {}").rfind("raised: 执行步数过多,超过2000", 0), 0u);
    EXPECT_EQ(run("function spin() { for (var i = 0; true; i++) {} } trace(spin()); trace('on')"), "null|on");
    int reports = 0;
    for (auto& l : logs)
        reports +=
            l.find("executeError=调用>____globalclass类的spin出错>\r执行步数过多") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Method calls count too, so a wide recursion that never nests deep ends as well.
    EXPECT_EQ(run("function fan(n) { if (n > 0) { fan(n - 1); fan(n - 1); } } fan(30); trace('after')"),
              "after");
    // Left alone, fan(30) would make 2^31 - 1 calls while nesting just 31 deep. The earlier
    // recursion of 200 levels is accepted, so the depth limit cannot end this one and the step
    // count has to.
    EXPECT_TRUE(logged("执行步数过多"));
    // Each run has the whole budget; a text run from inside a run shares it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(run("var n = 0; while (n < 1500) { n++; } trace(n)"), "1500");
    // One text of 1500 rounds fits into 2000, as the runs above show. The three texts here draw on
    // the same budget, so it runs out by the second one, and the error passes through probe.run to
    // the outermost program.
    EXPECT_EQ(run("for each (var v in [1, 2, 3]) { probe.run('var k = 0; while (k < 1500) { k++; }'); }")
                  .rfind("raised: 执行步数过多", 0),
              0u);
    // With 0 set, 5000 rounds run through, more than the 2000 allowed until now.
    Script::setStepBudget(0);
    EXPECT_EQ(run("var m = 0; while (m < 5000) { m++; } trace(m)"), "5000");
    // The budget belongs to the running interpreter: shutting it down and starting it again must
    // not bring back the limit of 2000.
    Script::shutdown();
    Script::init(Value());
    EXPECT_EQ(run("var m = 0; while (m < 5000) { m++; } trace(m)"), "5000");  // default budget again
}

// A tiny program could otherwise ask for billions of elements. The cap therefore has to hold for
// each way of growing an array: the length property, its name in brackets, an index write, an
// increment and a compound assignment.
TEST_F(Evaluator, ArrayLengthsAreCapped) {
    // Writing at an index needs a length one greater: a[4294967294] asks for 4294967295 elements,
    // and a[1048576]++ asks for 1048577, which is already refused.
    const Case cases[] = {
        {"var a = []; a.length = 4294967295;", "raised: 数组长度超过上限"},
        {"var a = []; a['length'] = 10000000000;", "raised: 数组长度超过上限"},
        {"var a = [1]; a[4294967294] = 1;", "raised: 数组长度超过上限"},
        {"var a = [1]; a[100000000000000000000] = 1;", "raised: 数组长度超过上限"},
        {"var a = [1]; a[1048576]++;", "raised: 数组长度超过上限"},
        {"var a = [1]; a.length += 1000000000;", "raised: 数组长度超过上限"},
    };
    // Just the start of the result is compared, because the error text may go on after the
    // message.
    for (auto& c : cases)
        EXPECT_EQ(run(c.program).rfind(c.output, 0), 0u) << c.program << " -> " << run(c.program);
    // Inside a function the refusal is a failed call like any other, so grow gives null and the
    // trace still happens.
    EXPECT_EQ(run("function grow(a) { a.length = 4294967295; return a; } trace(grow([1]), 'on')"), "null on");
    // Ordinary growth keeps working: a[3] makes the length 4, the assignment makes it 5, the key
    // 'x' leaves it alone, and a[007] is index 7 and makes it 8.
    EXPECT_EQ(run("var a = [1]; a[3] = 2; a.length = 5; a['x'] = 1; a[007] = 3; trace(a.length, a[3], a[7])"),
              "8 2 3");
}

// A host method takes ten arguments here, while a host constructor takes eight at most: a ninth
// makes the construction give null and write a log line. A text run by the host from inside a
// function sees the locals of that function, which is how the last row reads local.
TEST_F(Evaluator, HostObjectsAndConstruction) {
    const Case cases[] = {
        {"trace(probe.hp, probe.name, probe.add(2, 3), probe.count(1, 2, 3, 4, 5, 6, 7, 8, 9, 10))",
         "10 p 5 10"},
        {"probe.hp = 4; probe.hp += 1; probe.name = 'q'; trace(probe.hp, probe.name)", "5 q"},
        {"var p = new test.script.Probe(1, 'a', 3, 4, 5, 6, 7, 8); trace(p.args(), p is test.script.Probe)",
         "1,a,3,4,5,6,7,8 false"},
        {"import test.script.Probe; var p = new Probe(); trace(p is Probe, probe is Probe, 1 is Probe, (p as "
         "Probe) "
         "== p)",
         "true true false true"},
        {"var p = new test.script.Probe(1, 2, 3, 4, 5, 6, 7, 8, 9); trace(p)", "null"},
        {"var p = new NoSuchClass(); trace(p)", "null"},
        {"trace(probe.run('return 6 * 7;'))", "42"},
        {"function twice(x) { return x * 2; } trace(probe.callBack(twice, 21))", "42"},
        {"function outer() { var local = 'L'; return probe.run('return local;'); } trace(outer())", "L"},
    };
    runTable(*this, &Evaluator::run, cases, std::size(cases));
    // The table has overwritten logs with those of its last row, so both refused constructions are
    // run once more to read their reports.
    run("var p = new test.script.Probe(1, 2, 3, 4, 5, 6, 7, 8, 9);");
    EXPECT_TRUE(logged("executeError=解析出错=未知的语句test.script.Probe>1,2,3,4,5,6,7,8,9"));
    run("var p = new NoSuchClass();");
    EXPECT_TRUE(logged("脚本类=NoSuchClass尚未定义"));
}

TEST_F(Evaluator, ScriptClassesStaticsInheritanceAndSuper) {
    // The static made is shared by the class and counts constructor runs, so its value depends on
    // the order of the rows below. The constructor replaces legs if it is given a number other
    // than 0, and otherwise the declared 4 stays.
    Script::LoadFromString(
        "class Animal {\n"
        "  public var legs = 4; var sound = 'none';\n"
        "  public static var made = 0;\n"
        "  function Animal(n) { made++; if (n) { legs = n; } }\n"
        "  public function speak() { return sound + legs; }\n"
        "  public function kind() { return 'animal'; }\n"
        "  static function count() { return made; }\n"
        "}");
    // super(2) has to set legs in the Animal part, because speak is Animal's method and reads it
    // there: 'tweet' and 2 give "tweet2". In the overridden kind, super.kind() reaches the base
    // method and does not call itself again.
    Script::LoadFromString(
        "class Bird extends Animal {\n"
        "  var wings = 2;\n"
        "  function Bird() { super(2); sound = 'tweet'; }\n"
        "  override public function kind() { return 'bird/' + super.kind(); }\n"
        "  function self() { return this; }\n"
        "}");
    // Fish has no constructor of its own, so Animal's runs without an argument and legs stays 4.
    // Writing f.legs from outside then lands in Fish's own fields: swim, a method of Fish, reads
    // 0, while speak, which works on the Animal part, still gives "none4".
    Script::LoadFromString("class Fish extends Animal { function swim() { return legs; } }");
    const Case cases[] = {
        {"var a = new Animal(3); trace(a.speak(), a.legs, a.kind(), Animal.count(), Animal.made)",
         "none3 3 animal 1 1"},
        {"var b = new Bird(); trace(b.kind(), b.speak(), b.wings, b.legs, b is Bird, b is Animal, b.self() "
         "== b)",
         "bird/animal tweet2 2 2 true true true"},
        {"var f = new Fish(); trace(f.swim(), f.kind(), f is Animal, f is Bird)", "4 animal true false"},
        {"var f = new Fish(); f.legs = 0; trace(f.swim(), f.speak())", "0 none4"},
        {"var a = new Animal(); a.extra = 1; trace(a.extra, a.nothing)", "1 undefined"},
        {"var a = new Animal(); for (var k in a) { trace(k); }", "legs|sound"},
    };
    runTable(*this, &Evaluator::run, cases, std::size(cases));
    // The rows above build three Animals, one Bird and two Fish. All six went through Animal's
    // constructor, including the Fish that declare none, so made is 6.
    EXPECT_EQ(rt::toString(Script::getStaticFunc("Animal", "made")), rt::toString(Value(6.0)));
    Value count = Script::getStaticFunc("Animal", "count");
    ASSERT_TRUE(count.isFunction());
    EXPECT_EQ(rt::toString(count.call()), "6");
    // Asking for a member of an unknown class gives null and raises nothing.
    EXPECT_TRUE(Script::getStaticFunc("Nobody", "x").isNull());
}

// A script class may extend a host class. The script object then keeps the host object in __super,
// and names or methods that it lacks itself are looked up there.
TEST_F(Evaluator, HostBaseClassAndMethodsHandedToTheHost) {
    Script::LoadFromString(
        "import test.script.Probe;\n"
        "class Boss extends Probe { function Boss() { hp = 99; } function one(a) { return a + hp; } "
        "function many(a, b) { return a + b; } }");
    auto boss = Script::New("Boss");
    ASSERT_TRUE(boss);
    EXPECT_TRUE(boss->__super.host<Probe>());
    // Inside the class a name the base has is the base's; from outside, writes land in own fields.
    EXPECT_EQ(boss->__super.host<Probe>()->hp, 99);
    EXPECT_EQ(rt::toString(boss->getField("hp")), "99");
    boss->setField("hp", Value(5));
    EXPECT_EQ(rt::toString(boss->getField("hp")), "5");
    EXPECT_EQ(boss->__super.host<Probe>()->hp, 99);
    // Boss has no add, so the call goes on to the host object's bound method.
    EXPECT_EQ(rt::toString(boss->callMethod("add", std::vector<Value>{Value(1), Value(2)})), "3");

    Value one = ProxyFunc::getAFunc(boss, "one");
    Value many = ProxyFunc::getAFunc(boss, "many");
    // Asking twice for the same method of the same object must give the same function value, so
    // that a host comparing functions by identity recognises one it already has.
    EXPECT_EQ(one.identity(), ProxyFunc::getAFunc(boss, "one").identity());
    EXPECT_EQ(std::dynamic_pointer_cast<ProxyFunc>(one.asFunction())->paramCount, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<ProxyFunc>(many.asFunction())->paramCount, 2);
    // The method reads the own field hp, which setField made 5, before the 99 held by the host
    // part: 1 + 5 is 6.
    EXPECT_EQ(rt::toString(one.call({Value(1)})), "6");

    // run() is not used from here on, so the log lines are captured directly. The object has to
    // exist before the two failing calls.
    testing_support::TraceCapture capture;
    // The two ways of calling a missing method differ. callMethod tries the host base as well,
    // names it in the log and gives null, while call gives undefined and logs that the method is
    // not defined.
    EXPECT_TRUE(boss->callMethod("nothing", {}).isNull());
    EXPECT_TRUE(capture.contains("executeError=Boss>SUPER [object Object]>不存在此方法=nothing"));
    EXPECT_TRUE(boss->call("nothing", {}).isUndefined());
    EXPECT_TRUE(capture.contains("executeError=Boss的方法:nothing 未定义"));
}

// Arithmetic and comparisons over names, members and constants take a numeric path of their own;
// on every kind of value it must give what the general rules give (reached here through calls,
// which that path never takes).
TEST_F(Evaluator, NumericFastPathsMatchTheGeneralRules) {
    // The words serve as endings of the generated function names, since an operator cannot be part
    // of a name.
    const std::pair<const char*, const char*> ops[] = {
        {"add", "+"}, {"sub", "-"}, {"mul", "*"},  {"div", "/"},  {"mod", "%"},
        {"and", "&"}, {"or", "|"},  {"shl", "<<"}, {"shr", ">>"}, {"eq", "=="},
        {"ne", "!="}, {"lt", "<"},  {"gt", ">"},   {"le", "<="},  {"ge", ">="}};
    std::string decls = "function id(x) { return x; }\n";
    // Builds one function for each place in which an operator may be evaluated: between locals,
    // members or a local and a constant, as a condition, and as the source of an assignment. The
    // g_ and gk_ versions pass their operands through id, which makes them the reference for the
    // others.
    for (auto& [name, op] : ops) {
        std::string o = op, n = name;
        decls += "function f_" + n + "(a, b) { return a " + o + " b; }\n";
        decls += "function g_" + n + "(a, b) { return id(a) " + o + " id(b); }\n";
        decls += "function m_" + n + "(o) { return o.a " + o + " o.b; }\n";
        decls += "function k_" + n + "(a) { return a " + o + " 3; }\n";
        decls += "function gk_" + n + "(a) { return id(a) " + o + " id(3); }\n";
        decls += "function c_" + n + "(a, b) { if (a " + o + " b) { return true; } return false; }\n";
        // The result tells how the condition came out: if it holds, t goes to 1 and then to 2
        // before the break, and if not, t stays 0.
        decls += "function w_" + n + "(a, b) { var t = 0; while (a " + o +
                 " b) { t++; if (t > 1) { break; } } "
                 "return t; }\n";
        decls += "function x_" + n + "(a, b) { var x = 0; x = a " + o + " b; return x; }\n";
        decls += "function p_" + n + "(o, b) { o.a = o.a " + o + " b; return o.a; }\n";
    }
    // Compound assignment is tried for the five arithmetic operators. The ending is worked out
    // from the operator so that it matches the names in ops, and the test loop can build "s_" plus
    // the name.
    for (auto op : {"+", "-", "*", "/", "%"})
        decls += std::string("function s_") +
                 (op[0] == '+'   ? "add"
                  : op[0] == '-' ? "sub"
                  : op[0] == '*' ? "mul"
                  : op[0] == '/' ? "div"
                                 : "mod") +
                 "(a, b) { var x = a; x " + op + "= b; return x; }\n";
    // A lone if (its own short path) and an if with an else (the general one).
    decls += "function t_lone(a) { if (a) { return 1; } return 0; }\n";
    decls += "function t_else(a) { if (a) { return 1; } else { return 0; } }\n";
    Script::execute(decls);
    // Gives the member assignments a script object to work on, besides the plain objects.
    Script::LoadFromString("class Box2 { var a = 0; }");

    // The mix is meant to force the numeric paths to step aside where they must: both zeros, NaN,
    // infinity, a number beyond 32 bits, strings with and without a number, empty values,
    // booleans, an object and a list.
    const Value values[] = {Value(7),
                            Value(-7),
                            Value(2.5),
                            Value(0),
                            Value(-0.0),
                            Value(NAN),
                            Value(INFINITY),
                            Value(4294967297.0),
                            Value("3"),
                            Value("x"),
                            Value(""),
                            Value::null(),
                            Value(),
                            Value(true),
                            Value(false),
                            Value::object(),
                            Value::array({Value(2)})};
    // Equal text is not enough. The type has to match, and so does the sign of a number, which
    // tells 0 from -0: -7 * 0 is -0, and a path that gave 0 would fail here. NaN is accepted with
    // either sign.
    auto same = [](const Value& a, const Value& b) {
        if (a.type() != b.type() || rt::toString(a) != rt::toString(b)) return false;
        return !a.isNumber() || std::signbit(a.asNumber()) == std::signbit(b.asNumber()) ||
               std::isnan(a.asNumber());
    };
    // The vector is a parameter of its own, so the values that Args points to live until the
    // script function returns.
    auto call = [](const std::string& fn, std::vector<Value> args) {
        return Script::getFunc(fn).call(rt::Args(args.data(), args.size()));
    };
    int checked = 0;
    for (auto& [name, op] : ops) {
        std::string n = name;
        bool compare = n == "eq" || n == "ne" || n == "lt" || n == "gt" || n == "le" || n == "ge";
        bool assignable = n == "add" || n == "sub" || n == "mul" || n == "div" || n == "mod";
        for (auto& a : values) {
            EXPECT_EQ(rt::toNumber(call("t_lone", {a})), rt::toBoolean(a) ? 1 : 0) << rt::toString(a);
            EXPECT_EQ(rt::toNumber(call("t_else", {a})), rt::toBoolean(a) ? 1 : 0) << rt::toString(a);
            // The reference for the constant on the right needs no second value, so it is worked
            // out once per left operand, outside the inner loop.
            Value gk = call("gk_" + n, {a});
            EXPECT_TRUE(same(call("k_" + n, {a}), gk)) << rt::toString(a) << " " << op << " 3";
            for (auto& b : values) {
                SCOPED_TRACE(rt::toString(a) + " " + op + " " + rt::toString(b));
                Value general = call("g_" + n, {a, b});
                EXPECT_TRUE(same(call("f_" + n, {a, b}), general)) << rt::toString(call("f_" + n, {a, b}));
                EXPECT_TRUE(same(call("m_" + n, {Value::object({{"a", a}, {"b", b}})}), general));
                EXPECT_TRUE(same(call("x_" + n, {a, b}), general));
                EXPECT_TRUE(same(call("p_" + n, {Value::object({{"a", a}}), b}), general));
                // p_ writes its result into the object that it is given, so it gets a new one
                // here. The field is set on the underlying object directly, which leaves the
                // script's assignment to be tested by the call alone.
                auto box = Script::New("Box2");
                box->__object->set("a", a);
                EXPECT_TRUE(same(call("p_" + n, {Value(box), b}), general));
                if (compare) {
                    EXPECT_EQ(rt::toBoolean(call("c_" + n, {a, b})), rt::toBoolean(general));
                    EXPECT_EQ(rt::toNumber(call("w_" + n, {a, b})), rt::toBoolean(general) ? 2 : 0);
                }
                if (assignable) {
                    EXPECT_TRUE(same(call("s_" + n, {a, b}), general));
                }
                // Own fields of the global object read at the top level.
                Script::vm->__object->set("fa", a);
                Script::vm->__object->set("fb", b);
                EXPECT_TRUE(same(Script::eval(std::string("fa ") + op + " fb"), general));
                if (assignable) {
                    Script::execute(std::string("fa ") + op + "= fb;");
                    EXPECT_TRUE(same(Script::vm->__object->get("fa"), general));
                }
                // A declaration of a number computed from own fields at the top level.
                Script::vm->__object->set("fa", a);
                Script::execute(std::string("var fc = fa ") + op + " fb;");
                EXPECT_TRUE(same(Script::vm->__object->get("fc"), general));
                ++checked;
            }
        }
    }
    // Confirms that the loops covered 15 operators with 17 values on each side, 4335 pairs, so an
    // emptied table cannot let the test pass unnoticed.
    EXPECT_EQ(checked, 15 * 17 * 17);

    // Arithmetic on two constants is worked out when the text is parsed.
    const char* constants[] = {"7", "2.5", "0", "4294967297", "3", "0.1"};
    for (auto& [name, op] : ops)
        for (auto x : constants)
            for (auto y : constants) {
                // Both operands are literals in this text, such as 7 + 2.5. The reference wraps
                // them in id, so its operands are known at run time and not while parsing.
                std::string folded = std::string(x) + " " + op + " " + y;
                Value general = Script::eval(std::string("id(") + x + ") " + op + " id(" + y + ")");
                EXPECT_TRUE(same(Script::eval(folded), general)) << folded;
            }
    // Precedence must survive the early evaluation: 2 * 3 is 6 and 4 % 3 is 1, so 1 + 6 - 1 gives
    // 6.
    EXPECT_EQ(rt::toString(Script::eval("1 + 2 * 3 - 4 % 3")), "6");
}

// Lookups remember where a name was found last; the remembered place must never outlive a change.
TEST_F(Evaluator, RememberedLookupsFollowChanges) {
    // P and Q declare the same two fields in opposite order. A place remembered for a in one of
    // them holds b in the other, so trusting it blindly would give 2 or 3 in place of 1 or 4.
    Script::LoadFromString("class P { var a = 1; var b = 2; }");
    Script::LoadFromString("class Q { var b = 3; var a = 4; }");
    // m calls itself on another object of the class between writing s and reading it. For a.m(b,
    // 1) the inner call has s = 2, and the outer one must still find its own 1 and give 11.
    Script::LoadFromString(
        "class Pair { function m(o, k) { var s = k; if (o) { o.m(null, k + 1); } return s * 10 + k; } }");
    const Case cases[] = {
        // A remembered local slot: locals added meanwhile (the frame's storage moves), the same
        // method running deeper, and another object of the class running it in between.
        {"function f() { var a = 1; var t = 0; var i = 0; while (i < 40) { t += a; probe.run('w' + i + ' = ' "
         "+ "
         "i + ';'); i++; } return t + w39; } trace(f())",
         "79"},
        {"function r(n) { var x = n * 10; if (n > 0) { r(n - 1); } return x + n; } trace(r(3))", "33"},
        {"var a = new Pair(); var b = new Pair(); trace(a.m(b, 1), b.m(null, 5))", "11 55"},
        {"function getA(o) { return o.a; } trace(getA({a:1, b:2}), getA({b:3, a:4}), getA({b:5}), "
         "getA(new P()), getA(new Q()))",
         "1 4 undefined 1 4"},
        {"function setA(o) { o.a = 9; o.a += 1; return o; } var x = setA({b:1, a:0}); var y = setA({c:1}); "
         "var q = setA(new Q()); trace(x.a, x.b, y.a, y.c, q.a, q.b)",
         "10 1 10 1 10 3"},
        {"function g(c) { if (c) { var x = 1; var y = 2; } else { var y = 3; var x = 4; } return x * 10 + y; "
         "} "
         "trace(g(true), g(false), g(true))",
         "12 43 12"},
        {"var n = 1; function h() { var n = null; n++; var s = '5'; s++; var k = 1; k++; return [n, s, k]; } "
         "trace(h(), n)",
         "2,6,2 2"},
        {"function f() { probe.run('function f() { return \"new\"; }'); var after = 'old'; return after; } "
         "trace(f(), f())",
         "old new"},
        // A name once missed among the locals and read as a global, then declared as a local.
        {"var zq = 1; function f() { var s = 0; for (var i = 0; i < 3; i++) { s = s * 10 + zq; if (i == 0) { "
         "var zq = 7; } } return s; } trace(f(), zq)",
         "177 1"},
        // A local that turns null hands the name back to the global, also in arithmetic.
        {"var k = 100; function h() { var s = 0; var k = 1; for (var i = 0; i < 3; i++) { s = s * 1000 + k; "
         "if (i == 0) { k = null; } } return s; } trace(h())",
         "1100100"},
        // A name the method body never makes a local, given one by a text run while it runs.
        {"var zq = 1; function f() { probe.run('var zq = 9;'); return zq * 2; } trace(f(), zq)", "18 1"},
        // Own fields met after a name was read, and a method that comes to shadow one.
        {"function m() { return zz == 5; } trace(m()); var zz = 5; trace(m()); probe.run('function zz() "
         "{}'); "
         "trace(m())",
         "false|true|false"},
        {"function rd(o) { return o.val * 2; } var val = 4; trace(rd(this)); probe.run('function val() {}'); "
         "trace(rd(this))",
         "8|NaN"},
        {"function sum(o) { return o.a + o.b; } trace(sum({a:1, b:2}), sum({b:3, a:4}), sum({b:5}), "
         "sum({a:'x', b:1}), sum(new P()), sum(new Q()))",
         "3 7 NaN x1 3 7"},
        {"function put(o, v) { o.a = v * 2; return o.a; } var p = new P(); var l = [1]; trace(put({}, 1), "
         "put({b:1, a:1}, 2), put(p, 3), p.a, put(l, 4), put(probe, 5), put({}, 'x'))",
         "2 4 6 6 undefined undefined NaN"},
    };
    // In the first row t collects 40 ones and w39 adds 39, giving 79, although 40 new names
    // appeared meanwhile. In the zq row s goes 1, 17, 177, since the name turns from the global 1
    // into the local 7 after the first round. In the k row it goes 1, 1100, 1100100, since the
    // null local uncovers the global 100.
    runTable(*this, &Evaluator::run, cases, std::size(cases));

    // Names a method body never makes locals skip the frame in methods of script objects: each
    // body gives the same as a method of an object and as a global function (which never skips).
    const std::pair<const char*, const char*> bodies[] = {
        {"return k() + w + p;", "m52"},
        {"var s = k(); for (var k in {a:1}) { s += k; } return s + p;", "ma2"},
        {"var s = k(); for each (var k in [7]) { s += k; } return s;", "m7"},
        {"var s = w; w = 1; return s + w + p;", "8"},
        {"var s = k(); k = 4; return s + k;", "function"},
        {"var s = w * 2; w++; return s + w;", "16"},
        {"var s = w; var w = 3; return s + w;", "8"},
        {"var w = 3; return w * 2;", "6"},
        {"for (var w in {a:1}) { } return w + p;", "a2"},
        {"for each (var w in [4]) { } return w * p;", "8"},
        {"t = p * 3; return t + w;", "11"},
        {"if (p > 1) { var q = k(); } return q + p;", "m2"},
        {"return k;", "function"},
    };
    // Each body runs as f(2), with w at 5 and k() giving 'm'. In the second body k is still the
    // method in the first statement and then becomes the loop's key, so the parts are m, a and 2.
    // In the sixth, s is 10 and w goes to 6, giving 16.
    for (size_t i = 0; i < std::size(bodies); ++i) {
        auto [body, expected] = bodies[i];
        // A number of its own for each class and object variable keeps one body's lookups and
        // changed fields away from the next.
        std::string cls = "Nl" + std::to_string(i);
        Script::LoadFromString("class " + cls +
                               " { var w = 5; function k() { return 'm'; } function f(p) { " + body + " } }");
        std::string asMethod =
            run("var o" + std::to_string(i) + " = new " + cls + "(); trace(o" + std::to_string(i) + ".f(2))");
        // w and k are declared again each time, because several bodies change them when they run
        // as a global function.
        std::string global = run("var w = 5; function k() { return 'm'; } function f(p) { " +
                                 std::string(body) + " } trace(f(2))");
        if (std::string(expected) == "function") {  // the printed form of a method
            EXPECT_EQ(asMethod, global) << body;
        } else {
            EXPECT_EQ(asMethod, expected) << body;
            EXPECT_EQ(global, expected) << body;
        }
    }

    // A field hint taken on one object is tried on another whose key at that place differs from
    // the name in a single character, for names of every length up to 17.
    for (size_t len = 1; len <= 17; ++len) {
        // Names are built from the letters a to q at most, so the z put in below differs from the
        // letter that it replaces at each position.
        std::string name;
        for (size_t i = 0; i < len; ++i) name += static_cast<char>('a' + i);
        std::string fn = "hint" + std::to_string(len);
        Script::execute("function " + fn + "(o) { return o." + name + "; }");
        for (size_t at = 0; at < len; ++at) {
            std::string other = name;
            other[at] = 'z';
            // Both calls go through the same function. The first leaves its hint on a key that
            // matches, and the second offers an object of the same shape with one letter changed.
            // A comparison that missed that letter would trace 2 where undefined is expected.
            std::string got = run("trace(" + fn + "({" + name + ":1}), " + fn + "({" + other + ":2}))");
            EXPECT_EQ(got, "1 undefined") << name << " against " << other;
        }
    }

    // An own field updated at the top level reads as the rules read it once a method shadows it.
    Script::execute("var sh = 2; sh += 1;");
    // Before the method exists, the sum is plain: 2 + 1 is stored in the own field.
    EXPECT_EQ(rt::toString(Script::vm->__object->get("sh")), "3");
    Script::execute("function sh() {}");
    // The read now finds the method first, while the write still goes to the own field, which is
    // where the next check looks for the result.
    Script::execute("sh += 1;");
    EXPECT_TRUE(std::isnan(rt::toNumber(Script::vm->__object->get("sh"))))  // the method plus 1
        << rt::toString(Script::vm->__object->get("sh"));

    Script::execute("function step() { return 1; }");
    // This function value is taken before the second declaration. It must run the new body
    // afterwards and stay identical to a freshly fetched one, so a host that holds it does not
    // need to fetch it again.
    Value step = Script::getFunc("step");
    EXPECT_EQ(rt::toString(step.call()), "1");
    Script::execute("function step() { return 2; }");
    EXPECT_EQ(rt::toString(step.call()), "2");
    EXPECT_EQ(Script::getFunc("step").identity(), step.identity());
}
