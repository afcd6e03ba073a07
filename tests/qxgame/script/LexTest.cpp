/*
 * Feeds script texts to Lex and checks the resulting token list, mostly as one printed line per
 * text that dump builds from each token's type number, word and value. The table test covers how
 * characters group into tokens, and the later tests cover dotted names, line numbers, logging and
 * token names. Lexing faults do not throw here: Lex writes them to the trace and still leaves a
 * usable token list, so tests that expect a fault open a TraceCapture before they build the Lex
 * and read it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Convert.hpp"
#include "qxgame/script/Lex.hpp"
#include "support/platform/Support.hpp"

using namespace qxgame::script;
namespace rt = platform::runtime;

namespace {

// "kind:word" per token, joined by blanks; constants also show their value when it differs.
std::string dump(const Lex& lex) {
    std::string out;
    for (auto& t : lex.words) {
        if (!out.empty()) out += ' ';
        out += std::to_string(t->type) + ":" + t->word;
        if (t->type == TokenType::constant && !t->value().isString()) {
            // The value is added after = when its text differs from the source word: 007 prints as
            // 2:007=7, while 15 digits that convert back unchanged print just once.
            std::string v = rt::toString(t->value());
            if (v != t->word) out += "=" + v;
        }
    }
    return out;
}

struct LexCase {
    const char* text;
    const char* tokens;
};

}  // namespace

TEST(Lex, TokensOfTexts) {
    // Words are matched greedily up to two characters, so === splits into == and =, and >>> into
    // >> and >. Hex constants keep their digits without the prefix (0x1F has the word 1F and the
    // value 31), and a capital 0X is no prefix at all. Numbers are doubles: 9007199254740993 has
    // no exact double and comes out one lower. Names that other languages reserve, such as const
    // or typeof, have type 1 like any identifier.
    const LexCase cases[] = {
        {"a+=1", "1:a 3:+= 2:1"},
        {"i++", "1:i 7:++"},
        {"x-1", "1:x 4:- 2:1"},
        {"a--b", "1:a 7:-- 1:b"},
        {"0x1F", "2:1F=31"},
        {"0X1F", "2:0 1:X1F"},
        {"#222F88", "2:222F88=2240392"},
        {"#", "2:=0"},
        {"0xFFFFFFFFF", "2:FFFFFFFFF=4294967295"},
        {"1.2.3", "2:1.2.3=NaN"},
        {"1. 2.5", "2:1.=1 2:2.5"},
        {"1e3", "2:1 1:e3"},
        {"007 123456789012345 1234567890123456 9007199254740993",
         "2:007=7 2:123456789012345 2:1234567890123456 "
         "2:9007199254740993=9007199254740992"},
        {"2_000", "1:2_000"},
        {"===", "6:== 3:="},
        {"!==", "6:!= 3:="},
        {">>>", "4:>> 6:>"},
        {">>= &= <<", "4:>> 3:= 4:& 3:= 4:<<"},
        {"a&&b||c|d&e", "1:a 5:&& 1:b 5:|| 1:c 4:| 1:d 4:& 1:e"},
        {"!a != b <= c >= d < e > f", "40:! 1:a 6:!= 1:b 6:<= 1:c 6:>= 1:d 6:< 1:e 6:> 1:f"},
        {"*= /= %= -= * / %", "3:*= 3:/= 3:%= 3:-= 4:* 4:/ 4:%"},
        {"{}()[].;,:", "21:{ 22:} 23:( 24:) 30:[ 31:] 25:. 27:; 26:, 32::"},
        {"each in as is instanceof", "55:each 6:in 6:as 6:is 6:instanceof"},
        {"const get set override final internal dynamic delete typeof",
         "1:const 1:get 1:set 1:override 1:final 1:internal 1:dynamic 1:delete 1:typeof"},
        {"true false null True undefined this super",
         "2:true 2:false 2:null 1:True 1:undefined 1:this 1:super"},
        {"static class function if else for while var return new extends package public private protected",
         "57:static 10:class 12:function 13:if 14:else 15:for 16:while 17:var 18:return 19:new 20:extends "
         "42:package 44:public 45:private 46:protected"},
        {"switch case break default continue try catch finally import",
         "47:switch 48:case 49:break 50:default 51:continue 52:try 53:catch 54:finally 11:import"},
        {"'say \"hi\"' \"it's\"", "2:say \"hi\" 2:it's"},
        {R"("a\"b\/c\\d\n\t\x")", "2:a\"b/c\\d\n\t\\x"},
        {R"('a\'b')", "2:a\\'b"},  // a backslash before a single quote stays
        {R"('a\')", ""},           // and that quote does not close the string
        {"a // note", "1:a"},
        {"a /* x */ b", "1:a 1:b"},
        {"a/b", "1:a 4:/ 1:b"},
        {"a ? b", "1:a 1:b"},
        {"a，b", "1:a 1:b"},
        {"角色.名字", "1:角色 25:. 1:名字"},
        {"$a é", "1:a"},
        {"a\u00A0\u3000b", "1:a 1:b"},
        {"", ""},
    };
    for (auto& c : cases) {
        // Opened before the Lex because the constructor does the lexing, and some rows, such as
        // the one with a lone question mark, write to the trace.
        testing_support::TraceCapture capture;
        Lex lex(c.text);
        EXPECT_EQ(dump(lex), c.tokens) << c.text;
    }
}

TEST(Lex, WordValuesAndDottedMode) {
    // Without the second argument the dot is a token of its own, giving three tokens.
    Lex plain("a.b");
    ASSERT_EQ(plain.words.size(), 3u);
    EXPECT_EQ(rt::toString(plain.words[0]->value()), "a");

    Lex dotted("a.b.c + x", true);
    // With the flag set, a whole path is one token whose value is an array of its parts, here a, b
    // and c, so the text has three tokens: the path, + and x.
    ASSERT_EQ(dotted.words.size(), 3u);
    EXPECT_EQ(dotted.words[0]->word, "a.b.c");
    ASSERT_TRUE(dotted.words[0]->value().isArray());
    EXPECT_EQ(dotted.words[0]->value().arrayRef().size(), 3u);
    EXPECT_EQ(rt::toString(dotted.words[0]->value().at(2)), "c");

    testing_support::TraceCapture capture;
    Lex trailing("a.b. + 1", true);
    // A path that ends in a dot yields no token at all, not even for a and b; lexing resumes at
    // the plus sign.
    EXPECT_EQ(dump(trailing), "4:+ 2:1");
    EXPECT_TRUE(capture.contains("ID不允许后后缀"));
}

TEST(Lex, LinesIndicesAndLineTexts) {
    Lex lex("a\r\nb /* one\ntwo\n */ c\r'x\ny' d // end");
    ASSERT_EQ(lex.words.size(), 5u);
    // Lines count from 0. The pair \r\n is one break (b on 1), the comment holds two (c on 3), and
    // the lone \r is one more (the string on 4).
    int lines[] = {0, 1, 3, 4, 4};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lex.words[i]->line, lines[i]) << i;
        EXPECT_EQ(lex.words[i]->index, i);
    }
    // The line text starts after the last break, even when that break lies inside a comment, so
    // the comment's tail is part of it.
    EXPECT_EQ(lex.words[2]->linestr(), " */ c");
    EXPECT_EQ(lex.words[3]->word, "x\ny");  // the line feed inside the string is not counted
}

TEST(Lex, ErrorsAreLoggedAndSkipped) {
    struct Case {
        const char* text;
        const char* tokens;
        const char* log;
    } cases[] = {
        {"a ? b", "1:a 1:b", "Unexpected  b encountered"},
        {"a /* open", "1:a", "Multi-line comment not closed"},
        {"a 'open", "1:a", "Unterminated string literal"},
        {"x @", "1:x", "词法分析x @词法分析出错:"},
    };
    for (auto& c : cases) {
        testing_support::TraceCapture capture;
        Lex lex(c.text);
        EXPECT_EQ(dump(lex), c.tokens) << c.text;
        EXPECT_TRUE(capture.contains(c.log))
            << c.text << " -> " << (capture.lines().empty() ? "" : capture.lines()[0]);
    }
}

TEST(Lex, ErrorsOnALongLineEchoOnlyTheirSurroundings) {
    // A w followed by three blanks, repeated, gives 20000 characters of valid words on either side
    // of the one bad character, all on a single line.
    std::string pad(20000, ' ');
    for (size_t i = 0; i < pad.size(); i += 4) pad[i] = 'w';
    testing_support::TraceCapture capture;
    Lex lex(pad + "x @ y" + pad);
    ASSERT_EQ(capture.lines().size(), 1u);
    const std::string& line = capture.lines()[0];
    // The source line is over 40000 bytes, so staying under 800 shows that the message holds a cut
    // piece, with an ellipsis at both ends.
    EXPECT_LT(line.size(), 800u);
    EXPECT_NE(line.find("词法分析…"), std::string::npos) << line.substr(0, 100);
    EXPECT_NE(line.find("x @ y"), std::string::npos);
    EXPECT_NE(line.find("…词法分析出错:"), std::string::npos);
}

TEST(Lex, ManyCommentRunsThenABlankIsAnError) {
    std::string text = "a";
    // 41 pairs of blank and comment before the last blank bring the error, yet b is still read as
    // a token. Two pairs, below, log nothing.
    for (int i = 0; i < 41; ++i) text += " /**/";
    text += " b";
    testing_support::TraceCapture capture;
    Lex lex(text);
    EXPECT_EQ(dump(lex), "1:a 1:b");
    EXPECT_TRUE(capture.contains("Unexpected"));

    testing_support::TraceCapture quiet;
    Lex fewer("a /**/ /**/ b");
    EXPECT_TRUE(quiet.lines().empty());
}

TEST(Lex, KeywordTable) {
    EXPECT_TRUE(Token::iskeyword("each"));
    EXPECT_FALSE(Token::iskeyword("eac"));
    EXPECT_FALSE(Token::iskeyword("const"));
    Lex lex("var ( x");
    // Keywords are named by key plus the word and brackets by a fixed name, while a plain
    // identifier is named by its own word.
    EXPECT_EQ(Token::getTypeName(*lex.words[0]), "TokenType.keyvar");
    EXPECT_EQ(Token::getTypeName(*lex.words[1]), "TokenType.LParent");
    EXPECT_EQ(Token::getTypeName(*lex.words[2]), "TokenType.x");
}
