/*
 * Parses an input script line by line into events and then orders them by frame. The first
 * unreadable line ends the parse with its number in the message.
 */
#include "platform/input/InputScript.hpp"

#include <algorithm>
#include <sstream>

namespace platform::input {

// Events are appended to out, which is not cleared first; after a failure it still holds those
// from the lines before.
bool parseInputScript(const std::string& text, std::vector<ScriptedInput>& out, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        auto first = line.find_first_not_of(" \t\r");
        // Counting '\r' as blank lets empty lines with Windows endings pass, and an indented '#'
        // still starts a comment.
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        ScriptedInput e;
        std::string kind, what, rest;
        if (!(ls >> e.frame >> kind >> what) || e.frame < 0) {
            error = "line " + std::to_string(lineNo) + ": expected FRAME key|touch ...";
            return false;
        }
        bool ok = false;
        if (kind == "key" && (what == "down" || what == "up")) {
            e.isKey = true;
            e.down = what == "down";
            int64_t code;
            // The wide type lets -1 and 4294967296 be seen and refused instead of wrapping into a
            // valid 32-bit code.
            ok = static_cast<bool>(ls >> code) && code >= 0 && code <= 0xFFFFFFFFll;
            e.keyCode = static_cast<uint32_t>(code);
        } else if (kind == "touch" && (what == "began" || what == "moved" || what == "ended")) {
            e.isKey = false;
            e.phase = what == "began"   ? TouchPhase::Began
                      : what == "moved" ? TouchPhase::Moved
                                        : TouchPhase::Ended;
            ok = static_cast<bool>(ls >> e.x >> e.y);
        }
        // Anything left after the last value spoils the line, as the 30 in "3 touch began 10 20
        // 30".
        if (!ok || (ls >> rest)) {
            error = "line " + std::to_string(lineNo) + ": cannot read \"" + line + "\"";
            return false;
        }
        out.push_back(e);
    }
    // The sort must be stable so that a key's down and up in the same frame keep their script
    // order.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    return true;
}

}  // namespace platform::input
