#pragma once
// Turns one whole script text into tokens. Lexing errors are logged and skipped: the
// caller always gets the tokens that could be read.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "qxgame/script/Token.hpp"

namespace qxgame::script {

struct GNode;

// Two runs of n bytes alike, a word at a time: names and short texts compare without a call.
[[gnu::always_inline]] inline bool sameBytes(const char* a, const char* b, size_t n) {
    auto word8 = [](const char* p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return v;
    };
    auto word4 = [](const char* p) {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    };
    if (n >= 8) {
        for (size_t i = 0; i + 8 < n; i += 8)
            if (word8(a + i) != word8(b + i)) return false;
        return word8(a + n - 8) == word8(b + n - 8);  // the last eight, overlapping the rest
    }
    if (n >= 4) return word4(a) == word4(b) && word4(a + n - 4) == word4(b + n - 4);
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The facade's parse cache: exact text -> parsed tree, kept for the run. A text the caller keeps
// (a story step, a condition) is found again by where it lies and is then only compared, not
// hashed; any other text goes through the map.
class TreeCache {
public:
    using Ptr = std::shared_ptr<GNode>;
    const Ptr* find(const std::string& text);
    const Ptr* emplace(const std::string& text, Ptr tree);
    void clear();
    size_t size() const { return _map.size(); }

private:
    struct Recent {
        const char* data = nullptr;
        size_t size = 0;
        const std::string* key = nullptr;  // the map's copy of the text
        const Ptr* tree = nullptr;
    };
    // Open addressing over a few neighbours: a game keeps far fewer texts than this.
    static constexpr size_t kRecent = 4096;  // a power of two
    static constexpr size_t kProbes = 4;
    static size_t slotOf(const std::string& text) {
        auto at = reinterpret_cast<uintptr_t>(text.data()) ^ text.size();
        return static_cast<size_t>((at * 0x9E3779B97F4A7C15ull) >> 52);  // 12 bits: kRecent
    }
    size_t _nextVictim = 0;
    platform::runtime::NameMap<Ptr> _map;
    std::vector<Recent> _recent = std::vector<Recent>(kRecent);
};

// A line of a script text as error reports echo it: whole when short, else the part around the
// column (in code points) with the cuts marked, so that a long one-line script cannot flood the log.
std::string echoLine(const std::string& line, size_t column);

class Lex {
public:
    explicit Lex(std::string_view text, bool dotted = false);

    std::vector<std::shared_ptr<const Token>> words;
    std::vector<std::string> lines;
    const std::string& getLine(int n) const;

    static TreeCache& treecach;
    // How many texts were lexed in this run; shows that cached texts are not parsed again.
    static size_t& lexCount;

private:
    std::u32string _text;
    size_t _pos = 0;
    int _line = 0;
    size_t _lineStart = 0;  // where the current line begins in _text
    size_t _tokStart = 0;   // where the token being read begins
    bool _dotted = false;
    std::shared_ptr<const std::string> _lineText;
    int _lineTextNo = -1;
    std::vector<Token> _tokens;

    char32_t cur() const { return _pos < _text.size() ? _text[_pos] : 0; }
    char32_t peek(size_t n = 1) const { return _pos + n < _text.size() ? _text[_pos + n] : 0; }
    bool atEnd() const { return _pos >= _text.size(); }
    void skipBlanks();
    bool skipComments();
    void readToken();
    void readNumber(Token& t);
    void readHex(Token& t, size_t start);
    void readString(Token& t);
    void readWord(Token& t);
    [[noreturn]] void fail(const std::string& message);
    void pushSign(int type, const char* word);
    void finish(Token& t);
};

}  // namespace qxgame::script
