#pragma once
// Turns one whole script text into tokens. Lexing errors are logged and skipped: the
// caller always gets the tokens that could be read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "qxgame/script/Token.hpp"

namespace qxgame::script {

struct GNode;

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
    void push(Token&& t);
};

}  // namespace qxgame::script
