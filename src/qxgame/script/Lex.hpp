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

class Lex {
public:
    explicit Lex(std::string_view text, bool dotted = false);

    std::vector<std::shared_ptr<const Token>> words;
    std::vector<std::string> lines;
    const std::string& getLine(int n) const;

    // Parse cache of the facade: exact text -> parsed tree, kept for the run.
    static platform::runtime::NameMap<std::shared_ptr<GNode>> treecach;
    // How many texts were lexed in this run; shows that cached texts are not parsed again.
    static size_t lexCount;

private:
    std::u32string _text;
    size_t _pos = 0;
    int _line = 0;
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
    void push(Token t);
};

}  // namespace qxgame::script
