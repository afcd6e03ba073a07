#pragma once
// The parser object: one script class (methods, fields, imports, base class), the
// grammar that fills it, and the registries of script classes.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/Binding.hpp"
#include "qxgame/script/GNode.hpp"
#include "qxgame/script/Lex.hpp"
#include "qxgame/script/ScriptState.hpp"

namespace qxgame::script {

class DY;

// Field declarations keep the order of the text; a later one of the same name replaces it in place.
class FieldTable {
public:
    void set(const std::string& name, GNode::Ptr node);
    const GNode::Ptr* find(std::string_view name) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const std::vector<std::pair<std::string, GNode::Ptr>>& entries() const { return _entries; }
    void erase(std::string_view name);

private:
    std::vector<std::pair<std::string, GNode::Ptr>> _entries;
    platform::runtime::NameMap<size_t> _index;  // the global class gathers every var of every text
};

// Brackets, prefix operators, array and object literals, blocks and each further comparison or
// logical operator of a chain nest at most this deep; deeper is the parser's syntax error. Real
// scripts nest a few levels; the bound keeps the parser's recursion (and the evaluator's, which
// follows the tree) far inside the native stack, also in sanitizer builds.
constexpr int kMaxNesting = 500;

// Keeps a replaced method's tree alive until no script code runs any more.
void retireMethod(GNode::Ptr old);

class GenTree {
public:
    using Ptr = std::shared_ptr<GenTree>;

    std::string name;
    std::string Package;
    std::shared_ptr<const Token> baseClass;
    bool callSuper = false;
    std::shared_ptr<platform::runtime::ObjectData> API = std::make_shared<platform::runtime::ObjectData>();
    platform::runtime::NameMap<bool> imports;
    platform::runtime::NameMap<GNode::Ptr> motheds;
    FieldTable fields;
    std::shared_ptr<DY> instance;  // static twins only

    // Bumped on every change of any method table: invalidates the name caches of nodes.
    static inline uint64_t& methodsVersion = gScript.methodsVersion;

    static inline platform::runtime::NameMap<Ptr>& Branch = gScript.branch;
    static inline platform::runtime::NameMap<Ptr>& staticBranch = gScript.staticBranch;

    static Ptr create(std::string_view classText);
    static bool hasScript(const std::string& className);
    // Enters a method, replacing one of the same name (which a running call may still walk).
    void setMethod(GNode::Ptr f);
    GNode::Ptr declares(const Lex& lex);
    GNode::Ptr declare(const Lex& lex);
    std::string toString() const;

    // Parser rules used by both halves of the grammar.
    GNode::Ptr EXP();
    GNode::Ptr EXPList();
    GNode::Ptr IDENT();

private:
    const Lex* _lex = nullptr;
    size_t _index = 0;
    const Token* _tok = nullptr;
    std::shared_ptr<const Token> _tokPtr;
    bool _sawSuperCall = false;
    int _nesting = 0;
    struct Nest;

    void reset(const Lex& lex);
    void nextToken();
    void match(int kind, const char* word = nullptr);
    [[noreturn]] void error();
    bool is(int kind) const { return _tok->type == kind; }
    bool isMinus() const { return _tok->type == TokenType::MOP && _tok->word == "-"; }
    int peekType(size_t ahead) const;

    // Binding strengths of the binary operators, loosest first (GenTree::binary).
    static constexpr int kLogic = 0, kCompare = 1, kSum = 2, kProduct = 3;
    int binaryLevel() const;
    GNode::Ptr binary(int min);
    GNode::Ptr Term();
    GNode::Ptr gene();
    GNode::Ptr literal();

    void classText();
    void classPart();
    GNode::Ptr statement();
    GNode::Ptr block();
    GNode::Ptr ifStm();
    GNode::Ptr forStm();
    GNode::Ptr whileStm();
    GNode::Ptr tryStm();
    GNode::Ptr switchStm();
    GNode::Ptr varDecl();
    GNode::Ptr funDecl();
    GNode::Ptr importStm();
    GNode::Ptr loopOver(int kind, const char* failure);
    GNode::Ptr bracketed();
    GNode::Ptr headed(int keyword, int type);
    GNode::Ptr assignment(GNode::Ptr target);
    void typeNote(GNode& named);
    void skipSemicolon();
};

}  // namespace qxgame::script
