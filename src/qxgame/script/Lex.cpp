// Index of this file:
//   tokens         reserved words, type names, value
//   tree cache     TreeCache
//   the scanner    Lex, getLine, echoLine, fail, skipBlanks, skipComments, readToken
//   literals       readHex, readNumber, readString, readWord
#include "qxgame/script/Lex.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/Convert.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/GNode.hpp"
#include "qxgame/script/ScriptState.hpp"

namespace qxgame::script {

using platform::runtime::Value;
namespace rt = platform::runtime;

// The bars are separators only. reservedKind spells out the same words a second time, so a change
// to one list needs the same change in the other: iskeyword and getTypeName go by this text, while
// the scanner takes a word's kind from reservedKind.
const char* const Token::wordpatten =
    "|static|as|is|instanceof|extends|in|package|for|var|new|class|function|if|else|while|return|import|"
    "public|"
    "private|protected|switch|case|break|continue|default|try|catch|finally|each|";

// The words between the bars of wordpatten, looked up once per word of every text.
static const std::unordered_set<std::string_view>& reservedWords() {
    // Built on the first call and kept from then on. The views point into the string literal
    // behind wordpatten, which lives as long as the program, so no word is copied.
    static const std::unordered_set<std::string_view> words = [] {
        std::unordered_set<std::string_view> out;
        std::string_view all(Token::wordpatten);
        // Empty pieces are skipped. In "|static|as|" the bar at 0 yields nothing, then at = 1 and
        // bar = 7 yield "static", and the search goes on from 8 with "as".
        for (size_t at = 0; at < all.size();) {
            size_t bar = all.find('|', at);
            if (bar == std::string_view::npos) bar = all.size();
            if (bar > at) out.insert(all.substr(at, bar - at));
            at = bar + 1;
        }
        return out;
    }();
    return words;
}

// True for as, is, in and instanceof as well, although the scanner gives those the operator kind
// COP.
bool Token::iskeyword(const std::string& word) {
    return !word.empty() && reservedWords().count(word) != 0;
}

// The token kind of a reserved word (COP for the four operator words), 0 for any other word;
// a switch on the length, since every word of every text comes through here.
static int reservedKind(std::string_view w) {
    using T = TokenType;
    auto is = [&](const char* k) { return w == k; };
    switch (w.size()) {
        case 2:
            if (is("as") || is("is") || is("in")) return T::COP;
            return is("if") ? T::keyif : 0;
        case 3:
            return is("for")   ? T::keyfor
                   : is("var") ? T::keyvar
                   : is("new") ? T::keynew
                   : is("try") ? T::keytry
                               : 0;
        case 4:
            return is("else") ? T::keyelse : is("case") ? T::keycase : is("each") ? T::keyeach : 0;
        case 5:
            return is("class")   ? T::keyclass
                   : is("while") ? T::keywhile
                   : is("break") ? T::keybreak
                   : is("catch") ? T::keycatch
                                 : 0;
        case 6:
            return is("static")   ? T::keystatic
                   : is("import") ? T::keyimport
                   : is("return") ? T::keyreturn
                   : is("public") ? T::keypublic
                   : is("switch") ? T::keyswitch
                                  : 0;
        case 7:
            return is("extends")   ? T::keyextends
                   : is("package") ? T::keypackage
                   : is("private") ? T::keyprivate
                   : is("default") ? T::keydefault
                   : is("finally") ? T::keyfinally
                                   : 0;
        case 8:
            return is("function") ? T::keyfunction : is("continue") ? T::keycontinue : 0;
        case 9:
            return is("protected") ? T::keyprotected : 0;
        case 10:
            return is("instanceof") ? T::COP : 0;
        default:
            return 0;
    }
}

// Null means the kind has no name of its own here, and getTypeName then falls back to the token's
// text.
static const char* signName(int type) {
    switch (type) {
        case TokenType::LBRACE:
            return "LBRACE";
        case TokenType::RBRACE:
            return "RBRACE";
        case TokenType::LParent:
            return "LParent";
        case TokenType::RParent:
            return "RParent";
        case TokenType::DOT:
            return "DOT";
        case TokenType::COMMA:
            return "COMMA";
        case TokenType::Semicolon:
            return "Semicolon";
        case TokenType::LBRACKET:
            return "LBRACKET";
        case TokenType::RBRACKET:
            return "RBRACKET";
        case TokenType::Colon:
            return "Colon";
        default:
            return nullptr;
    }
}

// Identifiers and constants are kept out of the keyword test because a string literal's word is
// its bare content: the string "for" yields "TokenType.for", the reserved word yields
// "TokenType.keyfor". A sign without a name shows its text, as in "TokenType.+=".
std::string Token::getTypeName(const Token& t) {
    if (t.type != TokenType::ident && t.type != TokenType::constant && iskeyword(t.word))
        return "TokenType.key" + t.word;
    if (const char* n = signName(t.type)) return std::string("TokenType.") + n;
    return "TokenType." + t.word;
}

// Looks first in a small table keyed by the address and length of the text, which spares hashing a
// long text that is asked for again from the same buffer. The address alone proves nothing, since
// a buffer can be refilled with another text of equal length, so the characters are compared with
// the stored key as well. Returns null when the text has no tree yet.
const TreeCache::Ptr* TreeCache::find(const std::string& text) {
    size_t home = slotOf(text);
    Recent* free = nullptr;
    for (size_t i = 0; i < kProbes; ++i) {
        // The mask wraps the probe around the end of the table and works as a modulo only while
        // kRecent is a power of two.
        Recent& r = _recent[(home + i) & (kRecent - 1)];
        if (r.data == text.data() && r.size == text.size() &&
            std::char_traits<char>::compare(r.key->data(), text.data(), text.size()) == 0)
            return r.tree;
        if (!r.data && !free) free = &r;
    }
    auto it = _map.find(text);
    if (it == _map.end()) return nullptr;
    // With no empty slot among those probed, the victim rotates through them, so texts that share
    // a home slot do not keep pushing out the same entry.
    if (!free) free = &_recent[(home + _nextVictim++ % kProbes) & (kRecent - 1)];
    // Map nodes stay where they are until they are erased, which only clear() does.
    *free = Recent{text.data(), text.size(), &it->first, &it->second};
    return &it->second;
}

// Leaves the recent table alone; the next find of this text enters it there.
const TreeCache::Ptr* TreeCache::emplace(const std::string& text, Ptr tree) {
    return &_map.emplace(text, std::move(tree)).first->second;
}

// Both parts must be emptied together, because the recent slots hold pointers to keys and trees
// inside the map. Pointers handed out earlier by find or emplace end here too.
void TreeCache::clear() {
    _map.clear();
    std::fill(_recent.begin(), _recent.end(), Recent{});
}
// Both names are references into gScript, so the cache and the counter belong to the shared script
// state and not to a single Lex.
TreeCache& Lex::treecach = gScript.treecach;
size_t& Lex::lexCount = gScript.lexCount;

namespace {
// Thrown by fail and caught in the constructor's loop, so a bad piece of text costs a log line and
// not the whole scan. usedUp records whether the text was already at its end.
struct LexFailure {
    std::string description;
    bool usedUp;
};

// A piece of the text as UTF-8; words and numbers are mostly ASCII, which needs no encoding.
std::string encodeRange(std::u32string_view piece) {
    std::string out(piece.size(), '\0');
    for (size_t i = 0; i < piece.size(); ++i) {
        // The first code point beyond ASCII discards the bytes copied so far and encodes the whole
        // piece anew, since one byte per code point no longer holds.
        if (piece[i] >= 0x80) return rt::utf8Encode(piece);
        out[i] = static_cast<char>(piece[i]);
    }
    return out;
}

// Besides the ASCII blanks this takes the no-break space (0xA0) and the ideographic space
// (0x3000), which would otherwise be reported as unexpected characters.
bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0xA0 || c == 0x3000;
}
bool isDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool isHex(char32_t c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
// Expects a character that isHex accepts; anything else would fall through to the last line and
// give a meaningless number.
uint32_t hexDigit(char32_t c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}
}  // namespace

// Does the whole scan at once: it normalizes line ends, splits the text into lines for messages,
// decodes it to code points and reads tokens until the end. With dotted set, a dot inside a word
// belongs to the word, so "a.b" is one token instead of three.
Lex::Lex(std::string_view text, bool dotted) : _dotted(dotted) {
    ++lexCount;
    // Line ends as line feeds; most texts have no carriage return and are read as they are.
    std::string normed;
    std::string_view norm = text;
    if (text.find('\r') != std::string_view::npos) {
        normed.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            // A pair of carriage return and line feed gives one line feed, and so does a lone
            // carriage return: "a\r\nb\rc" becomes three lines.
            if (text[i] == '\r') {
                normed += '\n';
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            } else {
                normed += text[i];
            }
        }
        norm = normed;
    }
    size_t start = 0;
    for (;;) {
        // Lines are cut from the same normalized text that is decoded below, so the line count
        // kept while scanning fits the indexes here. A text ending in a line feed gets a last
        // empty line, and an empty text has one empty line.
        size_t lf = norm.find('\n', start);
        lines.emplace_back(
            norm.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
        if (lf == std::string::npos) break;
        start = lf + 1;
    }
    _text = rt::utf8Decode(norm);
    _tokens.reserve(_text.size() / 3 + 4);
    while (!atEnd()) {
        // The try stands inside the loop so that scanning resumes after a failure at the current
        // position. This ends only because each failing path has moved _pos forward first; a new
        // call of fail must do the same.
        try {
            skipBlanks();
            // Runs of comments alternate with blanks at most this often between two tokens.
            // Once a run finds no comment, every later round finds nothing either.
            bool more = true;
            for (int i = 0; i < 40 && more; ++i) {
                more = skipComments();
                if (more) skipBlanks();
            }
            if (more) skipComments();
            if (atEnd()) break;
            readToken();
        } catch (const LexFailure& f) {
            qxgame::log("词法分析" + f.description);
            if (f.usedUp) break;
        }
    }
    // One block holds every token of the text; the nodes share it instead of one block a token.
    auto block = std::make_shared<std::vector<Token>>(std::move(_tokens));
    words.reserve(block->size());
    // Each pointer addresses one token but shares ownership of the block, so a single node that
    // lives on keeps all tokens of its text alive. The block must not grow or shrink after this,
    // or the addresses would dangle.
    for (const Token& t : *block) words.emplace_back(block, &t);
}

// A number outside the text gives a shared empty string, so callers can echo a line without
// checking. Otherwise the reference is into this Lex and lasts no longer than it.
const std::string& Lex::getLine(int n) const {
    static const std::string empty;
    return n >= 0 && static_cast<size_t>(n) < lines.size() ? lines[static_cast<size_t>(n)] : empty;
}

// Shortens a long line to a window around the column, which counts code points, not bytes. In an
// ASCII line of 1000 characters, column 300 gives bytes 220 to 460 with an ellipsis on both sides;
// column 50 starts at 0 and has only the closing one.
std::string echoLine(const std::string& line, size_t column) {
    constexpr size_t kWhole = 240, kBefore = 80, kAfter = 160;  // bytes, code points, code points
    if (line.size() <= kWhole) return line;
    // Steps over whole code points: bytes of the form 10xxxxxx continue a UTF-8 character, so
    // neither helper stops in the middle of one. Both halt at the ends of the line, which makes a
    // column beyond the line harmless.
    auto forward = [&](size_t at, size_t points) {
        while (at < line.size() && points) {
            ++at;
            while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
            --points;
        }
        return at;
    };
    auto back = [&](size_t at, size_t points) {
        while (at > 0 && points) {
            --at;
            while (at > 0 && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) --at;
            --points;
        }
        return at;
    };
    size_t at = forward(0, column);
    size_t from = back(at, kBefore), to = forward(at, kAfter);
    return (from ? "…" : "") + line.substr(from, to - from) + (to < line.size() ? "…" : "");
}

// Never returns. The message carries the current line and a position counted from 1, while _pos
// counts from 0.
void Lex::fail(const std::string& message) {
    bool usedUp = atEnd();
    throw LexFailure{echoLine(getLine(_line), _pos - _lineStart) + "词法分析出错:" + message +
                         "当前位置=" + std::to_string(_pos + 1),
                     usedUp};
}

void Lex::skipBlanks() {
    while (!atEnd() && isBlank(cur())) {
        // _lineStart is the offset of the first code point after the line feed; columns are
        // measured from it, so wherever blanks or comments pass a line feed both values must move
        // together.
        if (cur() == '\n') ++_line, _lineStart = _pos + 1;
        ++_pos;
    }
}

// Takes comments that follow each other directly and tells whether there was one; blanks between
// them are the caller's part. A slash that starts no comment is left for readToken. A line comment
// stops before its line feed, so that skipBlanks counts the line.
bool Lex::skipComments() {
    bool any = false;
    for (;;) {
        if (cur() != '/') return any;
        if (peek() == '/') {
            while (!atEnd() && cur() != '\n') ++_pos;
        } else if (peek() == '*') {
            _pos += 2;
            for (;;) {
                if (atEnd()) fail("Multi-line comment not closed");
                if (cur() == '*' && peek() == '/') {
                    _pos += 2;
                    break;
                }
                if (cur() == '\n') ++_line, _lineStart = _pos + 1;
                ++_pos;
            }
        } else {
            return any;
        }
        any = true;
    }
}

// Where the newest token stands: its line, that line's text, its place.
void Lex::finish(Token& t) {
    t.line = _line;
    // Tokens of one line share a single copy of its text; a new one is made only when the line
    // number changes.
    if (!_lineText || _lineTextNo != _line) {
        _lineText = std::make_shared<const std::string>(getLine(_line));
        _lineTextNo = _line;
    }
    t.line_ = _lineText;
    t.column = static_cast<int>(_tokStart - _lineStart);
    // Counts on the token being in _tokens already, so finish has to run after emplace_back and
    // before the next token is added.
    t.index = static_cast<int>(_tokens.size() - 1);
}

// A sign token, made in place.
void Lex::pushSign(int type, const char* word) {
    Token& t = _tokens.emplace_back();
    t.type = type;
    t.word = word;
    finish(t);
}

// Signs are decided by the current and the next character, the longer sign first: "===" reads as
// "==" and then "=". A minus never becomes part of a number, so "-5" is a sign and a constant, and
// the parser has to join them.
void Lex::readToken() {
    _tokStart = _pos;
    char32_t c = cur();
    char32_t n = peek();
    auto one = [&](int type, const char* w) {
        ++_pos;
        pushSign(type, w);
    };
    auto two = [&](int type, const char* w) {
        _pos += 2;
        pushSign(type, w);
    };
    switch (c) {
        case '{':
            return one(TokenType::LBRACE, "{");
        case '}':
            return one(TokenType::RBRACE, "}");
        case '(':
            return one(TokenType::LParent, "(");
        case ')':
            return one(TokenType::RParent, ")");
        case '[':
            return one(TokenType::LBRACKET, "[");
        case ']':
            return one(TokenType::RBRACKET, "]");
        case '.':
            return one(TokenType::DOT, ".");
        case ';':
            return one(TokenType::Semicolon, ";");
        case ',':
            return one(TokenType::COMMA, ",");
        case ':':
            return one(TokenType::Colon, ":");
        case '+':
            if (n == '=') return two(TokenType::Assign, "+=");
            if (n == '+') return two(TokenType::INCREMENT, "++");
            return one(TokenType::MOP, "+");
        case '-':
            if (n == '=') return two(TokenType::Assign, "-=");
            if (n == '-') return two(TokenType::INCREMENT, "--");
            return one(TokenType::MOP, "-");
        case '*':
            if (n == '=') return two(TokenType::Assign, "*=");
            return one(TokenType::MOP, "*");
        case '/':
            if (n == '=') return two(TokenType::Assign, "/=");
            return one(TokenType::MOP, "/");
        case '%':
            if (n == '=') return two(TokenType::Assign, "%=");
            return one(TokenType::MOP, "%");
        case '&':
            if (n == '&') return two(TokenType::LOP, "&&");
            return one(TokenType::MOP, "&");
        case '|':
            if (n == '|') return two(TokenType::LOP, "||");
            return one(TokenType::MOP, "|");
        case '!':
            if (n == '=') return two(TokenType::COP, "!=");
            return one(TokenType::LOPNot, "!");
        case '=':
            if (n == '=') return two(TokenType::COP, "==");
            return one(TokenType::Assign, "=");
        case '>':
            if (n == '=') return two(TokenType::COP, ">=");
            if (n == '>') return two(TokenType::MOP, ">>");
            return one(TokenType::COP, ">");
        case '<':
            if (n == '=') return two(TokenType::COP, "<=");
            if (n == '<') return two(TokenType::MOP, "<<");
            return one(TokenType::COP, "<");
        default:
            break;
    }
    // The switch above has already taken a leading dot, so even in dotted mode ".a" gives a DOT
    // and then a word; dots join only once a word has begun.
    bool word = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
                (c >= 0x4E00 && c <= 0x9FA5) || (_dotted && c == '.');
    if (c != '"' && c != '\'' && c != '#' && !isDigit(c) && !word) {
        size_t at = _pos;
        // The bad character is passed before failing, otherwise the constructor's loop would meet
        // it again for ever. Its own offset was saved for the message.
        ++_pos;
        // The rest of the text, as far as an echoed line reaches.
        std::string rest = rt::utf8Encode(std::u32string_view(_text).substr(_pos, 160));
        if (_text.size() - _pos > 160) rest += "…";
        fail(std::to_string(at) + "Unexpected " + rest + " encountered");
    }
    // Read in place; a token that fails is taken back.
    Token& t = _tokens.emplace_back();
    try {
        if (c == '"' || c == '\'') {
            readString(t);
        } else if (c == '#') {
            ++_pos;
            readHex(t, _pos);
        } else if (isDigit(c)) {
            readNumber(t);
        } else {
            readWord(t);
        }
    } catch (...) {
        // A half-read token left in the list would reach the parser and shift the index of every
        // later one.
        _tokens.pop_back();
        throw;
    }
    finish(t);
}

// Serves both "#ff" and "0xff": the caller has passed the prefix, so the word is "ff" and the
// value 255. No digits at all give an empty word and the value 0.
void Lex::readHex(Token& t, size_t start) {
    uint32_t v = 0;
    while (!atEnd() && isHex(cur())) {
        v = v * 16u + hexDigit(cur());  // wraps modulo 2^32
        ++_pos;
    }
    t.type = TokenType::constant;
    t.word = rt::utf8Encode(std::u32string_view(_text).substr(start, _pos - start));
    t._value = Value(static_cast<double>(v));
}

void Lex::readNumber(Token& t) {
    // Only a lower-case x starts a hexadecimal number; "0X1F" reads as the number 0 followed by
    // the word "X1F".
    if (cur() == '0' && peek() == 'x') {
        _pos += 2;
        readHex(t, _pos);
        return;
    }
    size_t start = _pos;
    int points = 0;
    bool underscore = false;
    while (!atEnd() && (isDigit(cur()) || cur() == '.' || cur() == '_')) {
        if (cur() == '.') ++points;
        if (cur() == '_') underscore = true;
        ++_pos;
    }
    t.word = encodeRange(std::u32string_view(_text).substr(start, _pos - start));
    // An underscore turns the whole piece into an identifier: "1_000" is a name whose value is
    // that text, not the number 1000. Since the value is set here, Token::value returns it
    // unsplit.
    if (underscore) {
        t.type = TokenType::ident;
        t._value = Value(t.word);
        return;
    }
    t.type = TokenType::constant;
    if (points == 0 && t.word.size() <= 15) {
        // Whole numbers below 10^15 are exact as doubles: no need for the general reader.
        double v = 0;
        for (char c : t.word) v = v * 10 + (c - '0');
        t._value = Value(v);
        return;
    }
    // Two or more points, as in "1.2.3", make one constant that is not a number, where strtod
    // would have stopped at the second point and returned 1.2.
    t._value =
        Value(points >= 2 ? std::numeric_limits<double>::quiet_NaN() : std::strtod(t.word.c_str(), nullptr));
}

// Either quote may open the literal and only the same one closes it, so the other can stand inside
// unescaped. The token's word is the content after escapes, without quotes.
void Lex::readString(Token& t) {
    char32_t quote = cur();
    ++_pos;
    std::u32string s;
    for (;;) {
        if (atEnd()) fail("Unterminated string literal");
        char32_t c = cur();
        if (c == quote) {
            ++_pos;
            break;
        }
        if (c == '\\') {
            // A backslash as the very last character has nothing to escape. Moving to the end
            // first makes fail see the text as used up; otherwise the scan would go on and report
            // the backslash a second time.
            if (_pos + 1 >= _text.size()) {
                _pos = _text.size();
                fail("Unterminated string literal");
            }
            char32_t e = peek();
            _pos += 2;
            switch (e) {
                case '"':
                    s += U'"';
                    break;
                case '/':
                    s += U'/';
                    break;
                case '\\':
                    s += U'\\';
                    break;
                case 'b':
                    s += U'\b';
                    break;
                case 'f':
                    s += U'\f';
                    break;
                case 'n':
                    s += U'\n';
                    break;
                case 'r':
                    s += U'\r';
                    break;
                case 't':
                    s += U'\t';
                    break;
                default:
                    s += U'\\';
                    s += e;
            }
            continue;
        }
        s += c;
        ++_pos;
    }
    t.type = TokenType::constant;
    t.word = rt::utf8Encode(s);
    t._value = Value(t.word);
}

void Lex::readWord(Token& t) {
    auto isLetter = [&](char32_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0x4E00 && c <= 0x9FA5) ||
               (_dotted && c == '.');
    };
    size_t start = _pos;
    while (!atEnd() && (isLetter(cur()) || isDigit(cur()))) ++_pos;
    t.word = encodeRange(std::u32string_view(_text).substr(start, _pos - start));
    t._isWord = true;
    // A dotted name must not end in a dot. The word has at least one character, because readToken
    // comes here only on a letter, so back() is valid. The faulty name is already passed, and
    // scanning goes on behind it.
    if (_dotted && t.word.back() == '.') fail("ID不允许后后缀");
    // The whole word is tested, so in dotted mode "a.for" remains an identifier. Zero stands for
    // "not reserved" and cannot serve as the kind of a reserved word.
    if (int kind = reservedKind(t.word)) {
        t.type = kind;  // as, is, in and instanceof are COP tokens
        return;
    }
    // The length test spares most words the three comparisons. These constants get their value
    // now, and null is distinct from undefined, so Token::value does not take it for a word still
    // to be split.
    if ((t.word.size() == 4 || t.word.size() == 5) &&
        (t.word == "true" || t.word == "false" || t.word == "null")) {
        t.type = TokenType::constant;
        t._value = t.word == "null" ? Value::null() : Value(t.word == "true");
        return;
    }
    t.type = TokenType::ident;
}

// For words the value is built on the first call and kept: "a.b.c" gives the array of "a", "b" and
// "c", and a plain "a" an array with one entry. An undefined _value is the mark for "not built
// yet", so this const method writes to the token once.
const Value& Token::value() const {
    if (_isWord && _value.isUndefined()) {
        std::vector<Value> parts;
        size_t from = 0;
        for (;;) {
            size_t dot = word.find('.', from);
            parts.emplace_back(word.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
            if (dot == std::string::npos) break;
            from = dot + 1;
        }
        _value = Value::array(std::move(parts));
    }
    return _value;
}

}  // namespace qxgame::script
