// The script interpreter on the shapes of work it does in the game (AI conditions through
// cached callables, story texts from the parse cache), on a few plain programs and on three
// whole programs of a script class (recursion through a method, a hot loop in a method, field
// updates on an instance), each beside the same program on Lua 5.4 when the build found it.
// Repetitions are interleaved and the fastest processor time of each is kept; the last table
// gives each program's ratio to Lua.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/runtime/Trace.hpp"
#include "qxgame/script/Script.hpp"

#ifdef MUDRIK_HAVE_LUA
extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}
#endif

using namespace qxgame::script;
namespace rt = platform::runtime;
using rt::Value;

namespace {

// Stands in for the game's AI library: a bound method with a role and two ranges.
class StubAI : public rt::Bindable {
    MUDRIK_BINDABLE(StubAI, "bench.StubAI")
public:
    // Counts the calls that reach the native side. It is never reset, so it runs on over all
    // benchmarks that call AS_enemy.
    int calls = 0;
    // With the script's arguments 150 and 120 and a role that is set, this gives true, because 150
    // > 120. The Lua lambda under AI2.enemy makes the same two tests, so a change here needs one
    // there.
    bool enemy(const Value& role, double w, double h) {
        ++calls;
        return !role.isNullish() && w > h;
    }
    static void bind(rt::Binding<StubAI>& b) { b.method("enemy", &StubAI::enemy); }
};

// The object that scripts see as role. AS_enemy only hands it on to enemy, which tests that it is
// there and does not read x.
class Role : public rt::Bindable {
    MUDRIK_BINDABLE(Role, "bench.Role")
public:
    double x = 0;
    static void bind(rt::Binding<Role>& b) { b.property("x", &Role::x); }
};

// Everything the Ours_ programs share: the native objects, the script classes and the plain
// functions. Script's own state is reached through static calls, so this object's lifetime
// brackets init and shutdown.
struct Interpreter {
    std::shared_ptr<StubAI> ai = std::make_shared<StubAI>();
    Value prog;
    Interpreter() {
        // Trace text is dropped from here until the destructor puts an empty sink back.
        rt::setTraceSink([](std::string_view) {});
        Script::init(Value());
        Script::addAPI("AI2", Value(ai));
        Script::addAPI("role", Value(std::make_shared<Role>()));
        Script::LoadFromString(
            "class Bench {\n"
            "  static function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }\n"
            "}\n");
        Script::LoadFromString("class Box { var a = 0; var b = 1; }");
        Script::LoadFromString(
            "class Prog {\n"
            "  function fib(n) { if (n < 2) { return n; } return fib(n - 1) + fib(n - 2); }\n"
            "  function loop(n) { var s = 0; var i = 0; while (i < n) { s += i % 7; i++; } return s; }\n"
            "  function fields(o, n) { var i = 0; while (i < n) { o.a = o.a + o.b; i++; } return o.a; }\n"
            "}\n");
        // Has to follow the load above, since New finds the class by its name. The one instance
        // then serves all three method benchmarks.
        prog = Value(Script::New("Prog"));
        // Plain functions with their counts fixed in the text, fetched later through getFunc. The
        // counts must equal those in the Lua source for the ratios to mean anything: loop adds i %
        // 7 over a million steps and returns 2999997 (142857 full cycles of 21).
        Script::declare(
            "function loop() { var s = 0; var i = 0; while (i < 1000000) { s += i % 7; i++; } return s; }\n"
            "function concat() { var t = ''; var i = 0; while (i < 10000) { t += 'x'; i++; } return "
            "t.length; }\n"
            "function fields(o) { var i = 0; while (i < 100000) { o.a = o.a + o.b; i++; } return o.a; }\n"
            "function AS_enemy():Boolean{return AI2.enemy(role, 150, 120);}\n");
    }
    // The instance is let go before the interpreter shuts down, as prog would otherwise outlive it
    // as a member.
    ~Interpreter() {
        prog = Value();
        Script::shutdown();
        rt::setTraceSink({});
    }
};

// Built on the first call and destroyed at program exit. Each Ours_ function calls it before
// touching Script, even where the result is unused, because that call is what loads the scripts.
Interpreter& interp() {
    static Interpreter i;
    return i;
}

// A thousand different texts, so each needs a parse of its own. For i = 7 the text is "var v7 = 7
// + 1; if (v7 > 5) { v7 -= 1; }", which leaves v7 at 7. The branch is taken from i = 5 upwards,
// that is in 995 of them. Lua_CachedTexts cuts the name out of this exact shape.
std::vector<std::string> smallTexts() {
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i)
        out.push_back("var v" + std::to_string(i) + " = " + std::to_string(i) + " + 1; if (v" +
                      std::to_string(i) + " > 5) { v" + std::to_string(i) + " -= 1; }");
    return out;
}

void Ours_Fib(benchmark::State& s) {
    interp();
    // Looked up once outside the timed loop, so the time is that of the recursion: fib(25) is
    // 75025 and takes 242785 calls.
    Value fib = Script::getStaticFunc("Bench", "fib");
    for (auto _ : s) benchmark::DoNotOptimize(fib.call({Value(25)}));
}

void Ours_Loop(benchmark::State& s) {
    interp();
    Value f = Script::getFunc("loop");
    for (auto _ : s) benchmark::DoNotOptimize(f.call());
}

void Ours_Concat(benchmark::State& s) {
    interp();
    Value f = Script::getFunc("concat");
    for (auto _ : s) benchmark::DoNotOptimize(f.call());
}

void Ours_Fields(benchmark::State& s) {
    interp();
    Value f = Script::getFunc("fields");
    for (auto _ : s) {
        // A new Box each time, so a starts at 0 and ends at 100000 in every iteration. Its
        // creation is timed, as is that of the table in Lua_Fields.
        Value box(Script::New("Box"));
        benchmark::DoNotOptimize(f.call({box}));
    }
}

void Ours_AiAction(benchmark::State& s) {
    auto& in = interp();
    for (auto _ : s) {
        int yes = 0;
        // The lookup by name stays inside the loop on purpose of the measure: it is paid a million
        // times per iteration, as lua_getglobal is in Lua_AiAction. Each call yields true, so yes
        // ends at 1000000.
        for (int i = 0; i < 1000000; ++i) yes += rt::toBoolean(Script::getFunc("AS_enemy").call());
        benchmark::DoNotOptimize(yes);
    }
    benchmark::DoNotOptimize(in.ai->calls);
}

void Ours_CachedTexts(benchmark::State& s) {
    interp();
    auto texts = smallTexts();
    for (auto _ : s) {
        s.PauseTiming();
        Lex::treecach.clear();  // every round parses the texts once again
        s.ResumeTiming();
        // The first round meets the emptied cache and the other 100 find their texts parsed, which
        // makes 101000 executions per iteration.
        for (int round = 0; round < 101; ++round)
            for (auto& t : texts) Script::execute(t);
    }
}

void Ours_MethodFib(benchmark::State& s) {
    auto& in = interp();
    // The method is taken from the shared instance before timing starts, so only the call and the
    // recursion within it are measured.
    Value f = in.prog.get("fib");
    for (auto _ : s) benchmark::DoNotOptimize(f.call({Value(25)}));
}

void Ours_MethodLoop(benchmark::State& s) {
    auto& in = interp();
    Value f = in.prog.get("loop");
    for (auto _ : s) benchmark::DoNotOptimize(f.call({Value(1000000)}));
}

void Ours_InstanceFields(benchmark::State& s) {
    auto& in = interp();
    Value f = in.prog.get("fields");
    for (auto _ : s) {
        // The shared prog supplies the method, while the object it updates is new in each
        // iteration and starts again from a = 0.
        Value box(Script::New("Box"));
        benchmark::DoNotOptimize(f.call({box, Value(100000)}));
    }
}

// One short AI condition, the per-role, per-step cost of the AI runner.
void Ours_OneAiCondition(benchmark::State& s) {
    interp();
    for (auto _ : s) benchmark::DoNotOptimize(Script::getFunc("AS_enemy").call());
}

// One short story step from the parse cache.
void Ours_OneCachedText(benchmark::State& s) {
    interp();
    // Here w becomes 2, so the condition is tested but its body is not run. The string is built
    // once, outside the timing.
    const std::string text = "var w = 1 + 1; if (w > 5) { w -= 1; }";
    for (auto _ : s) Script::execute(text);
}

#ifdef MUDRIK_HAVE_LUA
// The Lua side of the comparison: one state holding counterparts of the scripts in Interpreter,
// under the same function names.
struct Lua {
    lua_State* L = luaL_newstate();
    Lua() {
        luaL_openlibs(L);
        lua_newtable(L);
        lua_pushcfunction(L, [](lua_State* l) -> int {
            bool ok = !lua_isnil(l, 1) && lua_tonumber(l, 2) > lua_tonumber(l, 3);
            lua_pushboolean(l, ok);
            return 1;
        });
        // Index -2 is the new table, just below the function on the stack. Setting the field pops
        // the function, and lua_setglobal then pops the table, so the stack is level again.
        lua_setfield(L, -2, "enemy");
        lua_setglobal(L, "AI2");
        // An empty table is enough for role, because the native function only checks that it is
        // not nil.
        lua_newtable(L);
        lua_setglobal(L, "role");
        run("function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
            "function loop() local s = 0 local i = 0 while i < 1000000 do s = s + i % 7 i = i + 1 end return "
            "s end\n"
            "function concat() local t = '' local i = 0 while i < 10000 do t = t .. 'x' i = i + 1 end return "
            "#t end\n"
            "function fields(o) local i = 0 while i < 100000 do o.a = o.a + o.b i = i + 1 end return o.a "
            "end\n"
            "function AS_enemy() return AI2.enemy(role, 150, 120) end\n"
            // The class programs as methods of a class table and fields of an instance.
            "Prog = {} Prog.__index = Prog\n"
            "function Prog:fib(n) if n < 2 then return n end return self:fib(n - 1) + self:fib(n - 2) end\n"
            "function Prog:loop(n) local s = 0 local i = 0 while i < n do s = s + i % 7 i = i + 1 end "
            "return s end\n"
            "function Prog:fields(o, n) local i = 0 while i < n do o.a = o.a + o.b i = i + 1 end return o.a "
            "end\n"
            "Box = {} Box.__index = Box\n"
            "function newBox() return setmetatable({a = 0, b = 1}, Box) end\n"
            "prog = setmetatable({}, Prog)\n");
    }
    ~Lua() { lua_close(L); }
    // Runs in protected mode: a syntax or runtime error is printed and the program goes on, with
    // the functions of that chunk possibly undefined.
    void run(const char* code) {
        if (luaL_dostring(L, code) != LUA_OK) std::fprintf(stderr, "lua: %s\n", lua_tostring(L, -1));
    }
    // Expects args values already pushed. The function lands on top of them and is moved beneath,
    // as lua_call wants it: with one argument, [25, fib] becomes [fib, 25]. The single result is
    // popped, so repeated calls do not grow the stack. The call is unprotected, so an error in the
    // Lua code ends the process.
    void call(const char* fn, int args = 0) {
        lua_getglobal(L, fn);
        if (args) lua_insert(L, -1 - args);
        lua_call(L, args, 1);
        lua_pop(L, 1);
    }
};

Lua& lua() {
    static Lua l;
    return l;
}

void Lua_Fib(benchmark::State& s) {
    auto& l = lua();
    for (auto _ : s) {
        lua_pushinteger(l.L, 25);
        l.call("fib", 1);
    }
}
void Lua_Loop(benchmark::State& s) {
    for (auto _ : s) lua().call("loop");
}
void Lua_Concat(benchmark::State& s) {
    // Lua strings are immutable, so each of the 10000 appends makes a new string, and about 50
    // million characters are copied per iteration.
    for (auto _ : s) lua().call("concat");
}
void Lua_Fields(benchmark::State& s) {
    auto& l = lua();
    for (auto _ : s) {
        lua_newtable(l.L);
        lua_pushinteger(l.L, 0);
        lua_setfield(l.L, -2, "a");
        lua_pushinteger(l.L, 1);
        lua_setfield(l.L, -2, "b");
        l.call("fields", 1);
    }
}
// prog:NAME(args...) with the arguments already pushed.
void luaMethod(lua_State* L, const char* name, int args) {
    lua_getglobal(L, "prog");
    lua_getfield(L, -1, name);
    // Two moves put the stack in calling order. With arguments o and n it holds [o, n, prog, f];
    // the first insert gives [f, o, n, prog], the second [f, prog, o, n]. prog thus becomes self,
    // which is why the call passes args + 1.
    lua_insert(L, -2 - args);
    lua_insert(L, -1 - args);
    lua_call(L, args + 1, 1);
    lua_pop(L, 1);
}
void Lua_MethodFib(benchmark::State& s) {
    auto& l = lua();
    for (auto _ : s) {
        lua_pushinteger(l.L, 25);
        luaMethod(l.L, "fib", 1);
    }
}
void Lua_MethodLoop(benchmark::State& s) {
    auto& l = lua();
    for (auto _ : s) {
        lua_pushinteger(l.L, 1000000);
        luaMethod(l.L, "loop", 1);
    }
}
void Lua_InstanceFields(benchmark::State& s) {
    auto& l = lua();
    for (auto _ : s) {
        lua_getglobal(l.L, "newBox");
        // The new box stays on the stack as the first argument of the method; luaMethod consumes
        // it together with the count pushed next.
        lua_call(l.L, 0, 1);
        lua_pushinteger(l.L, 100000);
        luaMethod(l.L, "fields", 2);
    }
}
void Lua_AiAction(benchmark::State& s) {
    auto& l = lua();
    for (auto _ : s) {
        int yes = 0;
        for (int i = 0; i < 1000000; ++i) {
            lua_getglobal(l.L, "AS_enemy");
            lua_call(l.L, 0, 1);
            yes += lua_toboolean(l.L, -1);
            // Without this pop the stack would gain a value in each of the million calls.
            lua_pop(l.L, 1);
        }
        benchmark::DoNotOptimize(yes);
    }
}
void Lua_CachedTexts(benchmark::State& s) {
    auto& l = lua();
    auto texts = smallTexts();
    for (auto& t : texts) {
        // The same statements in Lua's words.
        std::string n = t.substr(4, t.find(' ', 4) - 4);
        t = n + " = " + n.substr(1) + " + 1 if " + n + " > 5 then " + n + " = " + n + " - 1 end";
    }
    for (auto _ : s) {
        std::vector<int> refs;
        refs.reserve(texts.size());
        for (auto& t : texts) {
            // Compiling happens inside the timing, once per text and iteration, to match the first
            // round of Ours_CachedTexts. luaL_ref pops the compiled chunk and keeps it in the
            // registry under a number.
            luaL_loadstring(l.L, t.c_str());
            refs.push_back(luaL_ref(l.L, LUA_REGISTRYINDEX));
        }
        for (int round = 0; round < 101; ++round)
            for (int r : refs) {
                lua_rawgeti(l.L, LUA_REGISTRYINDEX, r);
                lua_call(l.L, 0, 0);
            }
        // Gives the registry slots back for the next iteration, which would otherwise add another
        // thousand.
        for (int r : refs) luaL_unref(l.L, LUA_REGISTRYINDEX, r);
    }
}
#endif

// Collects each program's time so that the two engines can be set side by side.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Keyed by the bare function name, such as Ours_Fib, which is how main looks the times up.
    std::map<std::string, double> times;
    void ReportRuns(const std::vector<Run>& runs) override {
        // The fastest repetition: the machine's other load only ever adds time.
        for (auto& r : runs) {
            if (r.error_occurred) continue;
            // Mean, median and the like are passed over; single repetitions and the "min"
            // aggregate remain. The name must agree with the one given to ComputeStatistics.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "min") continue;
            // The first time seen is stored and later ones replace it only when lower: 12.0, 11.4,
            // 12.3 leaves 11.4. The value is in the benchmark's own time unit.
            auto [it, fresh] = times.emplace(r.run_name.function_name, r.GetAdjustedCPUTime());
            if (!fresh && r.GetAdjustedCPUTime() < it->second) it->second = r.GetAdjustedCPUTime();
        }
        // The base class still prints the usual lines; without this call only the ratio table
        // would appear.
        ConsoleReporter::ReportRuns(runs);
    }
};

double fastest(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

}  // namespace

// The millisecond unit is what the table in main prints under its "ms" headings, so both sides of
// a pair need it.
BENCHMARK(Ours_Fib)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_Loop)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_Concat)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_Fields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_AiAction)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_CachedTexts)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_MethodFib)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_MethodLoop)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_InstanceFields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
// These two keep the default unit, nanoseconds, and have no Lua counterpart, so they stay out of
// the ratio table.
BENCHMARK(Ours_OneAiCondition)->ComputeStatistics("min", fastest);
BENCHMARK(Ours_OneCachedText)->ComputeStatistics("min", fastest);
#ifdef MUDRIK_HAVE_LUA
BENCHMARK(Lua_Fib)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_Loop)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_Concat)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_Fields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_AiAction)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_CachedTexts)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_MethodFib)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_MethodLoop)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
BENCHMARK(Lua_InstanceFields)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);
#endif

int main(int argc, char** argv) {
    // Interleaved repetitions by default, so that a change in the machine's load falls on both
    // engines alike; flags given on the command line win.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string repetitions = "--benchmark_repetitions=5";
    // Placed right after the program name and so ahead of the user's flags, which are parsed later
    // and override them. The two strings are named locals because args holds pointers into them
    // until parsing is done.
    args.insert(args.begin() + 1, {interleave.data(), repetitions.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
#ifdef MUDRIK_HAVE_LUA
    std::printf("\n%-14s %12s %12s %8s\n", "program", "ours (ms)", "lua (ms)", "ratio");
    // Each name must exist behind both prefixes. A program left out by a filter or failed on
    // either side has no time and its row is skipped.
    for (const char* p : {"Fib", "Loop", "Concat", "Fields", "AiAction", "CachedTexts", "MethodFib",
                          "MethodLoop", "InstanceFields"}) {
        auto o = reporter.times.find(std::string("Ours_") + p);
        auto l = reporter.times.find(std::string("Lua_") + p);
        if (o == reporter.times.end() || l == reporter.times.end()) continue;
        // Ours divided by Lua's: 30 ms against 10 ms prints 3.00, and a value below 1 means this
        // interpreter was faster.
        std::printf("%-14s %12.2f %12.2f %8.2f\n", p, o->second, l->second, o->second / l->second);
    }
#endif
    benchmark::Shutdown();
    return 0;
}
