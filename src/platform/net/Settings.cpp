/*
 * Looks a name up in three layers and returns the first match: values forced in this run, then the
 * process environment, then a JSON file read by the first lookup that gets that far. One static
 * state holds the forced values and the file's, and its mutex covers each lookup and change.
 * reset() empties both maps.
 */
#include "platform/net/Settings.hpp"

#include <cctype>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "platform/files/Files.hpp"
#include "platform/runtime/Json.hpp"
#include "platform/runtime/Trace.hpp"

namespace platform::net {

namespace {

struct State {
    std::mutex mutex;
    std::map<std::string, std::string> forced;
    std::optional<std::filesystem::path> readFrom;  // the file the values below came from
    std::map<std::string, std::string> file;
};

State& state() {
    static State s;
    return s;
}

// The caller must hold the mutex.
void readFileValues(State& s) {
    auto path = files::Folders::application() / "settings.json";
    if (s.readFrom == path) return;
    // Noted before reading, so that a missing or malformed file costs one attempt, not one per
    // lookup; another application folder gives another path and a new read.
    s.readFrom = path;
    s.file.clear();
    auto text = files::readFile(path);
    if (!text) return;
    runtime::Json j = runtime::parseJsonTree(*text).value_or(nullptr);
    if (!j.is_object()) {
        // Only the file is named: its values may be secrets.
        runtime::trace("settings: " + path.string() + " is not a JSON object; using defaults");
        return;
    }
    for (auto& [key, value] : j.items()) {
        if (value.is_string())
            s.file[key] = value.get<std::string>();
        else
            runtime::trace("settings: \"" + key + "\" is not a text; ignored");
    }
}

}  // namespace

std::string Settings::get(const std::string& name, const std::string& def) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (auto it = s.forced.find(name); it != s.forced.end()) return it->second;
    std::string env = "MUDRIK_";
    // toupper is undefined for a negative char, hence the cast.
    for (char c : name) env += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A variable set to an empty text still counts and hides the file.
    if (const char* v = std::getenv(env.c_str())) return v;
    readFileValues(s);
    if (auto it = s.file.find(name); it != s.file.end()) return it->second;
    return def;
}

void Settings::set(const std::string& name, const std::string& value) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.forced[name] = value;
}

void Settings::reset() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.forced.clear();
    s.readFrom.reset();
    s.file.clear();
}

}  // namespace platform::net
