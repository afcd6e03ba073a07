// The script runner as a developer uses it: built binary, files on disk, two output streams.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/platform/Support.hpp"

using testing_support::readText;
using testing_support::TempDir;
using testing_support::writeText;

namespace {

// status keeps -1 when the command could not be started, and also gets it when the process did not
// exit normally, so neither can pass for a real exit code.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// Wraps a text in single quotes for the shell. A quote inside has to close the string, add an
// escaped quote and open it again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

ToolRun runTool(const TempDir& dir, const std::vector<std::string>& args) {
    std::string cmd = quote(MUDRIK_QXSCRIPT);
    for (auto& a : args) cmd += " " + quote(a);
    // popen gives back one stream, so standard error goes to a file in the test's directory and
    // the two can be checked apart.
    auto errPath = dir / "stderr.txt";
    cmd += " 2>" + quote(errPath.string());
    ToolRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    // pclose waits for the process to end, so the error file is complete when it is read below.
    int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.err = readText(errPath);
    return r;
}

struct ToolCase {
    const char* name;
    std::vector<std::string> classes;   // --class files, in order
    std::vector<std::string> programs;  // statement files, in order
    const char* out;                    // all of standard output
    int status;
    const char* errHas;  // a piece of standard error, or empty
};

// In the first row n starts at 4 and two bumps make it 6. The second program still sees c and
// prints 7, so variables last from one file to the next, and a bare trace prints an empty line.
// The other rows set apart two kinds of error: one raised while running ends its function call and
// leaves status 0, while a syntax error ends the run with status 1, after any earlier files have
// run.
const ToolCase kCases[] = {
    {"classes then programs in order; trace joins its values by blanks",
     {"class Counter { var n = 0; function Counter(start) { n = start; } function bump() { n++; return n; } "
      "static function twice(x) { return x * 2; } }"},
     {"var c = new Counter(4); c.bump(); trace('n', c.bump(), Counter.twice(5), [1, 'a']);",
      "trace(c.n + 1); trace();"},
     "n 6 10 1,a\n7\n\n",
     0,
     ""},
    {"an error inside a method is logged to standard error and the run goes on",
     {},
     {"function bad() { var o = {a: null}; o.a.b = 1; trace('not reached'); } trace('before'); bad(); "
      "trace('after');",
      "trace('next file');"},
     "before\nafter\nnext file\n",
     0,
     "executeError="},
    {"a syntax error stops the run with status 1",
     {},
     {"trace('first');", "trace('second') a = = 1;", "trace('never');"},
     "first\n",
     1,
     "语法错误>行号:0"},
    {"a syntax error in a class file stops before any program runs",
     {"class Broken { var x = ; }"},
     {"trace('never');"},
     "",
     1,
     "Broken语法错误>行号:0"},
};

}  // namespace

TEST(QxscriptTool, RunsFilesAndReportsErrorsOnTheRightStream) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> args;
        // One counter numbers both kinds of file, for example class0.as and then step1.txt.
        int k = 0;
        for (auto& text : c.classes) {
            auto path = dir / ("class" + std::to_string(k++) + ".as");
            writeText(path, text);
            // The option is repeated before each class path, and the class files come ahead of the
            // programs on the command line.
            args.insert(args.end(), {"--class", path.string()});
        }
        for (auto& text : c.programs) {
            auto path = dir / ("step" + std::to_string(k++) + ".txt");
            writeText(path, text);
            args.push_back(path.string());
        }
        ToolRun r = runTool(dir, args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // An empty errHas skips the check; it does not demand that standard error be empty.
        if (*c.errHas) {
            EXPECT_NE(r.err.find(c.errHas), std::string::npos) << r.err;
        }
        EXPECT_EQ(r.err.find("not reached"), std::string::npos);
    }
}

TEST(QxscriptTool, WithoutFilesPrintsUsage) {
    TempDir dir;
    ToolRun r = runTool(dir, {});
    // Wrong usage has its own status, 2, apart from the 1 of a failed script.
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("usage: qxscript"), std::string::npos);
}

TEST(QxscriptTool, StepsOptionSetsTheBudgetOfEachRun) {
    TempDir dir;
    auto path = dir / "loop.txt";
    writeText(path, "var i = 0; while (i < 100) { i++; } trace(i);");
    // The loop needs 100 rounds, so 50 steps run out before trace is reached, and nothing is
    // printed.
    ToolRun bounded = runTool(dir, {"--steps", "50", path.string()});
    EXPECT_EQ(bounded.status, 1);
    EXPECT_EQ(bounded.out, "");
    EXPECT_NE(bounded.err.find("执行步数过多,超过50"), std::string::npos) << bounded.err;
    // A budget of 100 is enough for the 100 rounds and the statements around them, and 0 does not
    // stop the loop.
    for (const char* steps : {"0", "100"}) {
        ToolRun r = runTool(dir, {"--steps", steps, path.string()});
        EXPECT_EQ(r.status, 0) << steps;
        EXPECT_EQ(r.out, "100\n") << steps;
    }
}
