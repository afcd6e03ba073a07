// qxscript [--steps N] [--class FILE]... FILE...
// Runs script texts through the interpreter as the game does: class files are loaded first,
// then each file runs as one statement text. trace goes to standard output; the
// interpreter's log lines (executeError=...) go to standard error and the run goes on.
// --steps sets the step budget of each run (the game's by default; 0: no bound).
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/script/ScriptError.hpp"

using namespace qxgame::script;
namespace rt = platform::runtime;

int main(int argc, char** argv) {
    std::vector<std::string> classes, files;
    long long steps = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--class" && i + 1 < argc)
            classes.push_back(argv[++i]);
        else if (a == "--steps" && i + 1 < argc)
            steps = std::strtoll(argv[++i], nullptr, 10);
        else if (a.rfind("--", 0) == 0)
            files.clear(), classes.clear(), i = argc;
        else
            files.push_back(a);
    }
    if (files.empty()) {
        std::cerr << "usage: qxscript [--steps N] [--class FILE]... FILE...\n";
        return 2;
    }
    Script::init(rt::Value());
    if (steps >= 0) Script::setStepBudget(static_cast<uint64_t>(steps));
    Script::addAPI("trace", rt::Value::function(
                                [](const rt::Value&, rt::Args a) {
                                    std::string line;
                                    for (size_t i = 0; i < a.size(); ++i) {
                                        if (i) line += ' ';
                                        line += rt::toString(a[i]);
                                    }
                                    std::cout << line << '\n' << std::flush;
                                    return rt::Value();
                                },
                                "trace"));
    auto read = [](const std::string& path, std::string& out) {
        auto text = platform::files::readFile(path);
        if (!text) {
            std::cerr << "qxscript: cannot read " << path << '\n';
            return false;
        }
        out = std::move(*text);
        return true;
    };
    int status = 0;
    try {
        std::string text;
        for (auto& c : classes) {
            if (!read(c, text)) return 1;
            Script::LoadFromString(text);
        }
        for (auto& f : files) {
            if (!read(f, text)) return 1;
            Script::execute(text);
        }
    } catch (const std::exception& e) {
        std::cout << std::flush;
        std::cerr << e.what() << '\n';
        status = 1;
    }
    Script::shutdown();
    return status;
}
