/*
 * Flattens a display tree into a list, parents before children, and answers queries by scanning it
 * in order. The list is a snapshot taken by the constructor, so later changes to the tree do not
 * show, and each entry's object pointer is good only while that object lives. Depth and order
 * alone carry the tree's shape, which shownTexts() and str() depend on.
 */
#include "support/platform/DisplayDump.hpp"

#include <sstream>

#include "platform/display/DisplayObjectContainer.hpp"
#include "platform/display/TextField.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "platform/ui/TextInput.hpp"

namespace testing_support {

using namespace platform;

namespace {
std::string textOf(const display::DisplayObject& o) {
    auto& m = const_cast<display::DisplayObject&>(o);
    if (auto* t = dynamic_cast<display::TextField*>(&m)) return t->text();
    if (auto* l = dynamic_cast<ui::Label*>(&m)) return l->text();
    if (auto* b = dynamic_cast<ui::Button*>(&m)) return b->label();
    if (auto* i = dynamic_cast<ui::TextInput*>(&m)) return i->text();
    return "";
}

void walk(const display::DisplayObject& o, int depth, bool parentShown, std::vector<DisplayEntry>& out) {
    // The cast is there to reach the non-const members such as asContainer(); the walk only reads
    // from the object.
    auto& m = const_cast<display::DisplayObject&>(o);
    DisplayEntry e;
    e.depth = depth;
    e.name = o.name();
    e.cls = o.className();
    e.visible = o.visible();
    e.shown = parentShown && o.visible();
    e.alpha = o.alpha();
    e.x = o.x();
    e.y = o.y();
    auto g = o.localToGlobal({0, 0});
    e.globalX = g.x;
    e.globalY = g.y;
    e.width = m.width();
    e.height = m.height();
    e.object = &o;
    // A label's own text field repeats the label's text; the label speaks for both.
    bool isControlText = !out.empty() && dynamic_cast<display::TextField*>(&m) && depth > 0 &&
                         dynamic_cast<ui::Control*>(o.parent());
    e.text = isControlText ? "" : textOf(o);
    // Kept in a local because `e` is moved into the list before the children are walked.
    bool shown = e.shown;
    out.push_back(std::move(e));
    if (auto* c = m.asContainer())
        for (auto& child : c->children()) walk(*child, depth + 1, shown, out);
}
}  // namespace

DisplayDump::DisplayDump(const display::DisplayObject& root) {
    walk(root, 0, true, _entries);
}

const DisplayEntry* DisplayDump::find(const std::function<bool(const DisplayEntry&)>& match) const {
    for (auto& e : _entries)
        if (match(e)) return &e;
    return nullptr;
}

const DisplayEntry* DisplayDump::named(const std::string& name) const {
    return find([&](const DisplayEntry& e) { return e.name == name; });
}

const DisplayEntry* DisplayDump::withText(const std::string& text) const {
    return find([&](const DisplayEntry& e) { return e.text == text; });
}

std::vector<std::string> DisplayDump::shownTexts() const {
    // Alpha multiplies down the tree: recompute it with the depth stack.
    std::vector<std::string> texts;
    std::vector<double> alphas;
    for (auto& e : _entries) {
        // Cuts the stack back to this entry's ancestors, so the last value is the parent's
        // product. With a root at 0.5, a child at 0.5 pushes 0.25; its sibling at depth 1 first
        // shrinks the stack to the root's 0.5 again.
        alphas.resize(e.depth);
        double a = (alphas.empty() ? 1 : alphas.back()) * e.alpha;
        alphas.push_back(a);
        if (e.shown && a > 0 && !e.text.empty()) texts.push_back(e.text);
    }
    return texts;
}

std::string DisplayDump::str() const {
    std::ostringstream s;
    for (auto& e : _entries) {
        s << std::string(e.depth * 2, ' ') << (e.name.empty() ? "-" : e.name) << " [" << e.cls << "]";
        if (!e.visible) s << " hidden";
        if (e.alpha != 1) s << " alpha=" << e.alpha;
        s << " @" << e.x << "," << e.y << " (" << e.globalX << "," << e.globalY << ") " << e.width << "x"
          << e.height;
        if (!e.text.empty()) s << " \"" << e.text << "\"";
        s << "\n";
    }
    return s.str();
}

}  // namespace testing_support
