/*
 * Turns the command line into Options, or into an error text for the user. parseOptions walks the
 * arguments from left to right and calls checkFiles only at the end, once all settings are known,
 * so the order of the flags does not affect the disk checks. When it returns false, error says why
 * and out may be half filled, so it must not be used.
 */
#include "app/Options.hpp"

#include <unistd.h>

#include <charconv>

#include "platform/files/Files.hpp"

namespace app {

// Kept in step with parseOptions by hand: a flag added there needs its row here, since the error
// for an unknown argument sends the user to this text.
const char* const USAGE =
    "usage: mudrik [--headless] [--frames N] [--fixed-step] [--screenshot FILE] [--input FILE]\n"
    "              [--assets DIR] [--storage DIR] [--map FILE] [--seed N]\n"
    "              [--lose-context FRAME] [--trace-hero] [--help]\n"
    "  --headless         render offscreen, no window, no sound device\n"
    "  --frames N         stop after N frames\n"
    "  --fixed-step       advance the clock by exactly one frame each frame\n"
    "  --screenshot FILE  write the last frame as PNG\n"
    "  --input FILE       replay key and touch events (FRAME key down|up CODE, FRAME touch began|moved|ended "
    "X Y)\n"
    "  --assets DIR       play the content in DIR (default: the bundled demo)\n"
    "  --storage DIR      keep the save in DIR\n"
    "  --map FILE         open this map of the content first, at its own start point (a testing aid)\n"
    "  --seed N           seed the game's randomness, so that a run with the same input repeats\n"
    "  --lose-context FRAME  drop the GPU context at that frame and make a new one\n"
    "  --trace-hero       print \"hero FRAME X Y ACTION\" after every frame (a testing aid)\n";

namespace {

// What the run will need of the disk, checked before a window opens: the content's project file,
// the map asked for, and a folder to take the screenshot into.
bool checkFiles(const Options& o, std::string& error) {
    namespace fs = std::filesystem;
    // The calls that take ec return false instead of throwing, so a file that cannot be examined
    // is reported like a missing one.
    std::error_code ec;
    if (!fs::is_regular_file(o.assets / "project.xml", ec)) {
        error = "no project file project.xml in the content folder " + o.assets.string();
        return false;
    }
    // An empty map means none was asked for. "forest1.tmx" is looked for as tmx/forest1.tmx inside
    // the content folder.
    if (!o.map.empty() && !fs::is_regular_file(o.assets / "tmx" / o.map, ec)) {
        error = "no map " + o.map + " in " + (o.assets / "tmx").string();
        return false;
    }
    if (!o.host.screenshot.empty()) {
        fs::path folder = o.host.screenshot.parent_path();
        // A bare name such as "shot.png" has no parent path and stands for the current folder.
        if (folder.empty()) folder = ".";
        // A folder that exists but is read-only is refused too, so the run does not fail only when
        // its last frame is to be written.
        if (!fs::is_directory(folder, ec) || ::access(folder.c_str(), W_OK) != 0) {
            error = "cannot write screenshot " + o.host.screenshot.string() + ": no writable folder " +
                    folder.string();
            return false;
        }
    }
    return true;
}

}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
#ifdef MUDRIK_DEFAULT_ASSETS
    // Set before the loop so that --assets can override it.
    out.assets = MUDRIK_DEFAULT_ASSETS;
#endif
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps the loop's own index over the value: for "--frames 10" it moves i onto "10" and
        // the loop then goes on behind it. At the end of the list it sets the error and the caller
        // returns.
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.host.headless = true;
        } else if (a == "--fixed-step") {
            out.host.fixedStep = true;
        } else if (a == "--trace-hero") {
            out.traceHero = true;
        } else if (a == "--frames" || a == "--lose-context") {
            if (!value(v)) return false;
            int64_t n = -1;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole text must be a number: "12x" stops at the x, an empty text does not parse,
            // a number too large for 64 bits reports an error, and "-5" is below zero. 0 passes.
            if (ec != std::errc() || p != v.data() + v.size() || n < 0) {
                error = a + " needs a whole number, not \"" + v + "\"";
                return false;
            }
            (a == "--frames" ? out.host.frames : out.loseContextAt) = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            out.host.screenshot = v;
        } else if (a == "--input") {
            if (!value(v)) return false;
            // The script is read and parsed here, so a mistake in it shows up before a window
            // opens, with the parser's reason in the message.
            auto text = platform::files::readFile(v);
            if (!text) {
                error = "cannot read input file " + v;
                return false;
            }
            std::string why;
            if (!platform::input::parseInputScript(*text, out.host.script, why)) {
                error = "input file " + v + ", " + why;
                return false;
            }
        } else if (a == "--assets") {
            if (!value(v)) return false;
            std::error_code ec;
            if (!std::filesystem::is_directory(v, ec)) {
                error = "no content folder " + v;
                return false;
            }
            // Made absolute so that the folder stays the same if the working directory changes
            // later.
            out.assets = std::filesystem::absolute(v, ec);
        } else if (a == "--storage") {
            if (!value(v)) return false;
            out.storage = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            // Unsigned, so the parse refuses "-1" by itself and no test for a negative number is
            // needed; 0 is a valid seed.
            uint64_t n = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            if (ec != std::errc() || p != v.data() + v.size()) {
                error = "--seed needs a whole number, not \"" + v + "\"";
                return false;
            }
            out.seed = n;
        } else if (a == "--map") {
            // An empty name is refused as well, because checkFiles would read it as no map asked
            // for.
            if (!value(v)) return false;
            // A map name inside the content's map folder, never a path out of it.
            if (v.empty() || v.find('/') != std::string::npos || v.find('\\') != std::string::npos ||
                v.find("..") != std::string::npos) {
                error = "--map takes a map file name such as forest1.tmx, not \"" + v + "\"";
                return false;
            }
            out.map = v;
        } else {
            error = "unknown argument " + a + " (see --help)";
            return false;
        }
    }
    // Help succeeds without looking at the disk, so it works even where the content folder is
    // missing.
    return out.help || checkFiles(out, error);
}

}  // namespace app
