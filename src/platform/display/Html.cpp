/*
 * Splits text with font tags into runs of one colour and size. parseHtml scans once from left to
 * right with a stack of styles: an opening font tag pushes a copy of the current style with its
 * changes, a closing one pops it, and text is emitted in the style on top. Whatever is not a
 * recognised tag or entity stays in the output as literal text.
 */
#include "platform/display/Html.hpp"

#include <cctype>
#include <optional>
#include <string>

#include "platform/runtime/Convert.hpp"

namespace platform::display {

namespace {

struct Style {
    uint32_t color;
    double size;
};

// Only s is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// Reads `name='value'` pairs from the inside of a tag. Nullopt when it is not well formed.
std::optional<std::vector<std::pair<std::string, std::string>>> attributes(std::string_view s) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    auto skip = [&] {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    };
    for (;;) {
        skip();
        if (i >= s.size()) return out;
        size_t nameStart = i;
        while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '-')) ++i;
        // Any other character here, such as the slash of a self-closing tag, makes the whole tag
        // malformed.
        if (i == nameStart) return std::nullopt;
        std::string name(s.substr(nameStart, i - nameStart));
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        skip();
        if (i >= s.size() || s[i] != '=') return std::nullopt;
        ++i;
        skip();
        if (i >= s.size()) return std::nullopt;
        char q = s[i];
        std::string value;
        if (q == '\'' || q == '"') {
            size_t end = s.find(q, i + 1);
            if (end == std::string_view::npos) return std::nullopt;
            value = s.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            size_t start = i;
            while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
            value = s.substr(start, i - start);
        }
        out.emplace_back(std::move(name), std::move(value));
    }
}

std::optional<uint32_t> parseColor(std::string_view v) {
    if (!v.empty() && v[0] == '#')
        v.remove_prefix(1);
    else if (startsWithNoCase(v, "0x"))
        v.remove_prefix(2);
    // At most six digits, so the value fits in 24 bits. For example, #1F reads as 1 * 16 + 15 =
    // 31.
    if (v.empty() || v.size() > 6) return std::nullopt;
    uint32_t c = 0;
    for (char ch : v) {
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
        c = c * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(ch))
                                               ? ch - '0'
                                               : std::tolower(ch) - 'a' + 10);
    }
    return c;
}

const std::pair<std::string_view, char> entities[] = {
    {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};

}  // namespace

std::vector<TextRun> parseHtml(std::string_view html, uint32_t color, double size) {
    std::vector<TextRun> runs;
    // The bottom entry is the caller's style and is never popped, so stack.back() is valid and a
    // stray closing tag is simply dropped.
    std::vector<Style> stack{{color, size}};
    auto emit = [&](std::string_view text) {
        if (text.empty()) return;
        const Style& s = stack.back();
        // Text in an unchanged style joins the last run, so pieces split by entities or tags do
        // not make runs of their own.
        if (!runs.empty() && runs.back().color == s.color && runs.back().size == s.size)
            runs.back().text += text;
        else
            runs.push_back({std::string(text), s.color, s.size});
    };
    size_t i = 0;
    while (i < html.size()) {
        char c = html[i];
        if (c == '&') {
            bool matched = false;
            for (auto& [name, ch] : entities)
                if (html.substr(i, name.size()) == name) {
                    emit(std::string_view(&ch, 1));
                    i += name.size();
                    matched = true;
                    break;
                }
            // An unknown entity gives up only its ampersand here; the rest is then read as
            // ordinary text.
            if (!matched) emit(html.substr(i++, 1));
            continue;
        }
        if (c == '<') {
            size_t end = html.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view inside = html.substr(i + 1, end - i - 1);
                if (startsWithNoCase(inside, "/font") && inside.size() == 5) {
                    if (stack.size() > 1) stack.pop_back();
                    i = end + 1;
                    continue;
                }
                if (startsWithNoCase(inside, "font") &&
                    (inside.size() == 4 || std::isspace(static_cast<unsigned char>(inside[4])))) {
                    if (auto attrs = attributes(inside.substr(4))) {
                        Style s = stack.back();
                        for (auto& [k, v] : *attrs) {
                            if (k == "color") {
                                if (auto col = parseColor(v)) s.color = *col;
                            } else if (k == "size") {
                                double n = runtime::stringToNumber(v);
                                // Zero, negative and NaN sizes fail this test and leave the outer
                                // size in force.
                                if (n > 0) s.size = n;
                            }
                        }
                        // Pushed even when nothing changed, so that the matching closing tag has
                        // an entry to pop.
                        stack.push_back(s);
                        i = end + 1;
                        continue;
                    }
                }
            }
        }
        // Reached by plain text and by a < that opened or closed no font tag. Searching from i + 1
        // takes that character as text and guarantees progress: a<b>c is emitted as a, then <b>c.
        size_t next = html.find_first_of("<&", i + 1);
        if (next == std::string_view::npos) next = html.size();
        emit(html.substr(i, next - i));
        i = next;
    }
    return runs;
}

}  // namespace platform::display
