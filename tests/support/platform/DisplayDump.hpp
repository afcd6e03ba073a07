#pragma once
// A dump of a display tree to assert on instead of pixels: one entry per object, depth first,
// with its name, class, visibility, text, alpha and position (own and on the stage).
#include <functional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.hpp"

namespace testing_support {

struct DisplayEntry {
    int depth = 0;
    std::string name;
    std::string cls;   // the binding table's name, "platform.display.Quad"...
    std::string text;  // of text fields, labels and buttons; "" otherwise
    bool visible = true;
    bool shown = true;  // visible with every ancestor visible
    double alpha = 1;
    double x = 0, y = 0;              // in the parent's space
    double globalX = 0, globalY = 0;  // of the object's origin, on the stage
    double width = 0, height = 0;
    const platform::display::DisplayObject* object = nullptr;
};

class DisplayDump {
public:
    explicit DisplayDump(const platform::display::DisplayObject& root);
    const std::vector<DisplayEntry>& entries() const { return _entries; }
    // The first entry by name, or by text; null when there is none.
    const DisplayEntry* named(const std::string& name) const;
    const DisplayEntry* withText(const std::string& text) const;
    const DisplayEntry* find(const std::function<bool(const DisplayEntry&)>& match) const;
    // Every text on screen (shown and not fully transparent), in tree order.
    std::vector<std::string> shownTexts() const;
    // One indented line per object, for failure messages.
    std::string str() const;

private:
    std::vector<DisplayEntry> _entries;
};

}  // namespace testing_support
