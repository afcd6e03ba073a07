#pragma once
// One token of a script text, and the token kinds.
#include <memory>
#include <string>

#include "platform/runtime/Value.hpp"

namespace qxgame::script {

struct TokenType {
    static constexpr int ident = 1;
    static constexpr int constant = 2;
    static constexpr int Assign = 3;
    static constexpr int MOP = 4;
    static constexpr int LOP = 5;
    static constexpr int COP = 6;
    static constexpr int INCREMENT = 7;
    static constexpr int keyclass = 10;
    static constexpr int keyimport = 11;
    static constexpr int keyfunction = 12;
    static constexpr int keyif = 13;
    static constexpr int keyelse = 14;
    static constexpr int keyfor = 15;
    static constexpr int keywhile = 16;
    static constexpr int keyvar = 17;
    static constexpr int keyreturn = 18;
    static constexpr int keynew = 19;
    static constexpr int keyextends = 20;
    static constexpr int LBRACE = 21;
    static constexpr int RBRACE = 22;
    static constexpr int LParent = 23;
    static constexpr int RParent = 24;
    static constexpr int DOT = 25;
    static constexpr int COMMA = 26;
    static constexpr int Semicolon = 27;
    static constexpr int NULL_ = 29;  // reserved: no token has it
    static constexpr int LBRACKET = 30;
    static constexpr int RBRACKET = 31;
    static constexpr int Colon = 32;
    static constexpr int LOPNot = 40;
    static constexpr int keypackage = 42;
    static constexpr int keypublic = 44;
    static constexpr int keyprivate = 45;
    static constexpr int keyprotected = 46;
    static constexpr int keyswitch = 47;
    static constexpr int keycase = 48;
    static constexpr int keybreak = 49;
    static constexpr int keydefault = 50;
    static constexpr int keycontinue = 51;
    static constexpr int keytry = 52;
    static constexpr int keycatch = 53;
    static constexpr int keyfinally = 54;
    static constexpr int keyeach = 55;
    static constexpr int keystatic = 57;
    // The cursor's marker past the last token; matches no kind.
    static constexpr int End = -1;
};

struct Token {
    static const char* const wordpatten;
    static bool iskeyword(const std::string& word);
    // Debugging aid: "TokenType.key" + word for reserved words, else "TokenType." + sign name or text.
    static std::string getTypeName(const Token& t);

    int type = TokenType::End;
    std::string word;
    // For a word the list of its parts split at "."; made when first asked for, since only
    // error texts and dumps read it.
    const platform::runtime::Value& value() const;
    mutable platform::runtime::Value _value;
    bool _isWord = false;
    int line = 0;
    // The text of that line, shared by the tokens of the line.
    std::shared_ptr<const std::string> line_;
    const std::string& linestr() const {
        static const std::string empty;
        return line_ ? *line_ : empty;
    }
    int index = 0;
    int column = 0;  // code points from the start of its line to the token
};

}  // namespace qxgame::script
