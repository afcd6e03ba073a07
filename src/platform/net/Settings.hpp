#pragma once
// Values chosen by whoever deploys the game rather than by its code: server addresses, links,
// the extension id and the words that sign requests. They come from "settings.json" in the
// content folder (an object of texts), each overridable by the environment variable
// MUDRIK_<NAME> (the name in upper case). Values may be secrets: nothing here logs them.
#include <string>

namespace platform::net {

struct Settings {
    // The value of name, or def when neither the environment nor the file sets it.
    static std::string get(const std::string& name, const std::string& def = "");
    // Forces a value for this run, above the environment and the file (tests, tools).
    static void set(const std::string& name, const std::string& value);
    // Forgets forced values and the file read, so that the next get reads again.
    static void reset();
};

}  // namespace platform::net
