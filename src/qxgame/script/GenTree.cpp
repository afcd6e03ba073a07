// Index of this file (each rule opens with its grammar line):
//   field table   FieldTable
//   cursor        reset, nextToken, peekType, match, error
//   expressions   EXP, literal, EXPList, binary (the operator levels), Term, gene, IDENT
//   statements    block, statement, ifStm, forStm, whileStm, tryStm, switchStm, varDecl, funDecl,
//                 importStm
//   classes       classText, classPart, create, declares, declare, hasScript, setMethod
#include "qxgame/script/GenTree.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#if defined(__SANITIZE_ADDRESS__)
#define MUDRIK_NODE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MUDRIK_NODE_ASAN 1
#endif
#endif
#ifdef MUDRIK_NODE_ASAN
#include <sanitizer/asan_interface.h>
#endif

#include "platform/files/Files.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/DY.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/script/ScriptError.hpp"

namespace qxgame::script {

using platform::runtime::Value;
using T = TokenType;
using N = GNodeType;

void FieldTable::set(const std::string& name, GNode::Ptr node) {
    auto it = _index.find(name);
    if (it != _index.end()) {
        _entries[it->second].second = std::move(node);
        return;
    }
    _index.emplace(name, _entries.size());
    _entries.emplace_back(name, std::move(node));
}

const GNode::Ptr* FieldTable::find(std::string_view name) const {
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
}

void FieldTable::erase(std::string_view name) {
    auto it = _index.find(name);
    if (it == _index.end()) return;
    size_t at = it->second;
    _index.erase(it);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, i] : _index)
        if (i > at) --i;
}

static const Token& endMarker() {
    static const Token t;  // type End, empty word
    return t;
}

// ---- cursor ----

// One level of nesting while a rule that may recurse runs.
struct GenTree::Nest {
    GenTree& t;
    explicit Nest(GenTree& tree) : t(tree) {
        if (t._nesting >= kMaxNesting) t.error();
        ++t._nesting;
    }
    ~Nest() { --t._nesting; }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;
};

void GenTree::reset(const Lex& lex) {
    _lex = &lex;
    _index = 0;
    _nesting = 0;
    nextToken();
}

void GenTree::nextToken() {
    if (_index < _lex->words.size()) {
        _tokPtr = _lex->words[_index];
        _tok = _tokPtr.get();
    } else {
        _tokPtr = nullptr;
        _tok = &endMarker();
    }
    ++_index;
}

int GenTree::peekType(size_t ahead) const {
    // _index already points past the current token.
    size_t at = _index - 1 + ahead;
    return at < _lex->words.size() ? _lex->words[at]->type : T::End;
}

void GenTree::match(int kind, const char* word) {
    if (_tok->type != kind || (word && _tok->word != word)) error();
    nextToken();
}

void GenTree::error() {
    if (_tok->type == T::End) {
        // Past the last token: name the last line so the writer can find the spot.
        int line = _lex->words.empty() ? 0 : _lex->words.back()->line;
        throw SyntaxError(name + "语法错误>行号:" + std::to_string(line) + "," +
                          echoLine(_lex->getLine(line), SIZE_MAX) + "，单词：" + "(文本结束)");
    }
    throw SyntaxError(name + "语法错误>行号:" + std::to_string(_tok->line) + "," +
                      echoLine(_tok->linestr(), static_cast<size_t>(_tok->column)) + "，单词：" + _tok->word);
}

namespace {
// The nodes of one text are walked together every time the text runs, so they are made side by
// side: consecutive nodes come from one aligned chunk, which is freed when its last node goes.
// In address-sanitizer builds a freed node stays poisoned until its chunk goes, so that a use
// after free is still caught.
#ifdef MUDRIK_NODE_ASAN
#define MUDRIK_NODE_POISON(p, n) __asan_poison_memory_region((p), (n))
#define MUDRIK_NODE_UNPOISON(p, n) __asan_unpoison_memory_region((p), (n))
#else
#define MUDRIK_NODE_POISON(p, n) ((void)(p), (void)(n))
#define MUDRIK_NODE_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

struct NodeChunk {
    static constexpr size_t kSize = 16384;  // a power of two: a node finds its chunk by masking
    size_t live = 0;                        // nodes of this chunk not yet freed
    size_t used = sizeof(NodeChunk);        // bytes handed out, this header included
};
NodeChunk* gNodeChunk = nullptr;  // the chunk new nodes come from

template <class T>
struct NodeAllocator {
    using value_type = T;
    static constexpr size_t kStep = (sizeof(T) + 15) & ~size_t{15};
    NodeAllocator() = default;
    template <class U>
    NodeAllocator(const NodeAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n != 1 || kStep > NodeChunk::kSize / 4) return static_cast<T*>(::operator new(n * sizeof(T)));
        NodeChunk* c = gNodeChunk;
        if (!c || c->used + kStep > NodeChunk::kSize) {
            if (c && c->live == 0) {
                MUDRIK_NODE_UNPOISON(c, NodeChunk::kSize);
                ::operator delete (c, std::align_val_t{NodeChunk::kSize});
            }
            c = gNodeChunk =
                new (::operator new (NodeChunk::kSize, std::align_val_t{NodeChunk::kSize})) NodeChunk;
            MUDRIK_NODE_POISON(reinterpret_cast<unsigned char*>(c) + c->used, NodeChunk::kSize - c->used);
        }
        void* p = reinterpret_cast<unsigned char*>(c) + c->used;
        MUDRIK_NODE_UNPOISON(p, kStep);
        c->used += kStep;
        ++c->live;
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        if (n != 1 || kStep > NodeChunk::kSize / 4) {
            ::operator delete(p);
            return;
        }
        auto* c = reinterpret_cast<NodeChunk*>(reinterpret_cast<uintptr_t>(p) & ~(NodeChunk::kSize - 1));
        MUDRIK_NODE_POISON(p, kStep);
        if (--c->live != 0) return;
        if (c == gNodeChunk) {
            c->used = sizeof(NodeChunk);  // empty again: start it over
        } else {
            MUDRIK_NODE_UNPOISON(c, NodeChunk::kSize);
            ::operator delete (c, std::align_val_t{NodeChunk::kSize});
        }
    }
    template <class U>
    bool operator==(const NodeAllocator<U>&) const {
        return true;
    }
};
}  // namespace

static GNode::Ptr node(int type, std::shared_ptr<const Token> tok = nullptr) {
    return std::allocate_shared<GNode>(NodeAllocator<GNode>(), type, std::move(tok));
}

static GNode::Ptr opNode(int type, std::shared_ptr<const Token> tok) {
    auto n = node(type, std::move(tok));
    n->op = opOf(n->word);
    return n;
}

// ---- expressions ----

// EXP -> '[' [EXPList] ']' | '{' [ident ':' [EXP] {',' ident ':' [EXP]}] '}' | Term [LOP EXP]
GNode::Ptr GenTree::EXP() {
    if (is(T::LBRACKET) || is(T::LBRACE)) {
        Nest nest(*this);
        return literal();
    }
    return binary(kLogic);
}

// literal -> '[' [EXPList] ']' | '{' [ident ':' [EXP] {',' ident ':' [EXP]}] '}'
GNode::Ptr GenTree::literal() {
    GNode::Ptr n;
    // Past the opening bracket: true when the closing one follows at once (and is taken too).
    auto opened = [&](int type, int close) {
        nextToken();
        n = node(type);
        if (!is(close)) return false;
        nextToken();
        return true;
    };
    if (is(T::LBRACKET)) {
        if (opened(N::newArray, T::RBRACKET)) return n;
        n->addChild(EXPList());
        match(T::RBRACKET);
        return n;
    }
    if (is(T::LBRACE)) {
        if (opened(N::newObject, T::RBRACE)) return n;
        for (;;) {
            if (!is(T::ident)) error();
            n->addChild(node(N::VarID, _tokPtr));
            nextToken();
            match(T::Colon);
            if (is(T::COMMA) || is(T::RBRACE)) {
                auto empty = node(N::ConstID);
                n->addChild(empty);
            } else {
                n->addChild(EXP());
            }
            if (is(T::COMMA)) {
                nextToken();
                continue;
            }
            match(T::RBRACE);
            return n;
        }
    }
    error();
}

// EXPList -> EXP {',' EXP}
GNode::Ptr GenTree::EXPList() {
    auto n = node(N::EXPS);
    n->addChild(EXP());
    while (is(T::COMMA)) {
        nextToken();
        n->addChild(EXP());
    }
    return n;
}

// The binding strength of the binary operator at the cursor, or -1 when none is there.
int GenTree::binaryLevel() const {
    switch (_tok->type) {
        case T::LOP:
            return kLogic;
        case T::COP:
            return kCompare;
        case T::MOP: {
            Op op = opOf(_tok->word);
            return op == Op::Add || op == Op::Sub ? kSum : kProduct;
        }
        default:
            return -1;
    }
}

// The binary levels in one routine, by operator precedence, loosest first:
//   EXP     -> Term [LOP EXP]                                   || &&, grouped to the right
//   Term    -> sum [COP Term]                                   comparisons, grouped to the right
//   sum     -> product {('+' | '-') product}                    grouped to the left
//   product -> gene {('*' | '/' | '%' | '&' | '|' | '<<' | '>>') gene}
// binary(min) reads the operators of level min and above. Each further logical or comparison
// operator nests one level; arithmetic chains are read in a loop, however long.
GNode::Ptr GenTree::binary(int min) {
    auto left = gene();
    for (int level = binaryLevel(); level >= min; level = binaryLevel()) {
        auto n = opNode(level == kLogic ? N::LOP : level == kCompare ? N::COP : N::MOP, _tokPtr);
        nextToken();
        n->addChild(std::move(left));
        if (level == kLogic || level == kCompare) {
            Nest nest(*this);
            n->addChild(level == kLogic ? EXP() : Term());
        } else {
            n->addChild(binary(level + 1));
        }
        n->classify();
        left = std::move(n);
    }
    return left;
}

// Term -> sum [COP Term]
GNode::Ptr GenTree::Term() {
    return binary(kCompare);
}

// gene -> constant | '(' EXP ')' | new ident {'.' ident} '(' [EXPList] ')' | IDENT [INCREMENT]
//       | '!' gene | '-' gene | INCREMENT gene
GNode::Ptr GenTree::gene() {
    Nest nest(*this);
    switch (_tok->type) {
        case T::constant: {
            auto n = node(N::ConstID, _tokPtr);
            nextToken();
            return n;
        }
        case T::LParent: {
            nextToken();
            auto n = EXP();
            match(T::RParent);
            return n;
        }
        case T::keynew: {
            auto n = node(N::newClass, _tokPtr);
            nextToken();
            if (!is(T::ident)) error();
            auto id = node(N::VarID, _tokPtr);
            nextToken();
            while (is(T::DOT)) {
                nextToken();
                if (!is(T::ident)) error();
                id->word += "." + _tok->word;
                nextToken();
            }
            id->sym = intern(id->word);
            n->addChild(id);
            match(T::LParent);
            if (!is(T::RParent)) n->addChild(EXPList());
            match(T::RParent);
            return n;
        }
        case T::ident: {
            auto chain = IDENT();
            if (is(T::INCREMENT)) {
                auto n = node(N::INCREMENT);
                n->word = _tok->word;
                n->op = opOf(n->word);
                nextToken();
                n->addChild(chain);
                n->classify();
                return n;
            }
            return chain;
        }
        case T::LOPNot: {
            nextToken();
            auto n = node(N::LOPNot);
            n->word = "!";
            n->addChild(gene());
            return n;
        }
        case T::INCREMENT: {
            auto n = node(N::PREINCREMENT);
            n->word = _tok->word;
            n->op = opOf(n->word);
            nextToken();
            n->addChild(gene());
            n->classify();
            return n;
        }
        default:
            if (isMinus()) {
                nextToken();
                auto n = node(N::Nagtive);
                n->word = "-";
                n->addChild(gene());
                return n;
            }
            error();
    }
}

// IDENT -> ident {'(' [EXPList] ')' | '[' EXP ']' | '.' ident}
GNode::Ptr GenTree::IDENT() {
    if (!is(T::ident)) error();
    auto chain = node(N::IDENT);
    chain->addChild(node(N::VarID, _tokPtr));
    if (_tok->word == "super" && peekType(1) == T::LParent) _sawSuperCall = true;
    nextToken();
    for (;;) {
        if (is(T::LParent)) {
            nextToken();
            auto call = node(N::FunCall);
            if (!is(T::RParent)) call->addChild(EXPList());
            match(T::RParent);
            chain->addChild(call);
        } else if (is(T::LBRACKET)) {
            nextToken();
            auto index = node(N::Index);
            index->addChild(EXP());
            match(T::RBRACKET);
            chain->addChild(index);
        } else if (is(T::DOT)) {
            nextToken();
            if (!is(T::ident)) error();
            chain->addChild(node(N::VarID, _tokPtr));
            nextToken();
        } else {
            chain->classify();
            return chain;
        }
    }
}

// ---- statements ----

// typeNote -> [':' ident]: a declared type, kept on the node and otherwise ignored
void GenTree::typeNote(GNode& named) {
    if (!is(T::Colon)) return;
    nextToken();
    named.vartype = _tok->word;
    nextToken();
}

// skipSemicolon -> [';']
void GenTree::skipSemicolon() {
    if (is(T::Semicolon)) nextToken();
}

// block -> '{' {statement} '}'
GNode::Ptr GenTree::block() {
    match(T::LBRACE);
    auto n = node(N::Stms);
    while (!is(T::RBRACE)) n->addChild(statement());
    nextToken();
    return n;
}

// statement -> if | for | while | try | switch | var | import | return [EXP] ';' | break [';']
//            | continue [';'] | IDENT Assign EXP [';'] | EXP [';']
GNode::Ptr GenTree::statement() {
    Nest nest(*this);
    using Rule = GNode::Ptr (GenTree::*)();
    static constexpr std::pair<int, Rule> byKeyword[] = {
        {T::keyif, &GenTree::ifStm},         {T::keyfor, &GenTree::forStm},
        {T::keywhile, &GenTree::whileStm},   {T::keytry, &GenTree::tryStm},
        {T::keyswitch, &GenTree::switchStm}, {T::keyvar, &GenTree::varDecl},
        {T::keyimport, &GenTree::importStm}};
    for (const auto& [keyword, rule] : byKeyword)
        if (_tok->type == keyword) return (this->*rule)();
    switch (_tok->type) {
        case T::ident: {
            size_t mark = _index;
            auto chain = IDENT();
            if (is(T::Assign)) {
                auto n = assignment(chain);
                skipSemicolon();
                return n;
            }
            // Not an assignment: read the whole thing again as an expression.
            _index = mark - 1;
            nextToken();
            auto e = EXP();
            skipSemicolon();
            return e;
        }
        case T::constant:
        case T::LParent:
        case T::keynew:
        case T::LOPNot:
        case T::INCREMENT: {
            auto e = EXP();
            skipSemicolon();
            return e;
        }
        case T::keyreturn: {
            auto n = node(N::ReturnStm, _tokPtr);
            nextToken();
            if (!is(T::Semicolon)) n->addChild(EXP());
            match(T::Semicolon);
            return n;
        }
        case T::keycontinue:
        case T::keybreak: {
            auto n = node(is(T::keybreak) ? N::BREAK : N::CONTINUE);
            n->word = _tok->word;
            nextToken();
            skipSemicolon();
            return n;
        }
        default:
            if (isMinus()) {
                auto e = EXP();
                skipSemicolon();
                return e;
            }
            error();
    }
}

// ifStm -> if '(' EXP ')' block {else if '(' EXP ')' block} [else block]
GNode::Ptr GenTree::ifStm() {
    auto n = node(N::IfElseStm);
    auto branch = [&] {
        auto b = node(N::ELSEIF);
        b->addChild(bracketed());
        b->addChild(block());
        n->addChild(b);
    };
    match(T::keyif);
    branch();
    while (is(T::keyelse)) {
        nextToken();
        if (is(T::keyif)) {
            nextToken();
            branch();
        } else {
            n->addChild(block());
        }
    }
    return n;
}

// forStm -> for each '(' [var] ident [':' ident] in EXP ')' block
//         | for '(' [var] ident in EXP ')' block
//         | for '(' statement EXP ';' statement ')' block
GNode::Ptr GenTree::forStm() {
    match(T::keyfor);
    if (is(T::keyeach)) {
        nextToken();
        match(T::LParent);
        return loopOver(N::ForEACHStm, "for each 匹配失败");
    }
    match(T::LParent);
    if (peekType(1) == T::COP || peekType(2) == T::COP) return loopOver(N::ForInStm, "for in 匹配失败");
    auto n = node(N::ForStm);
    n->addChild(statement());
    n->addChild(EXP());
    match(T::Semicolon);
    n->addChild(statement());
    match(T::RParent);
    n->addChild(block());
    return n;
}

// The rest of a for in or for each loop, from the loop name on (only for each names a type).
GNode::Ptr GenTree::loopOver(int kind, const char* failure) {
    if (is(T::keyvar)) nextToken();
    if (!is(T::ident)) throw SyntaxError(failure);
    auto var = node(N::VarDecl, _tokPtr);
    nextToken();
    if (kind == N::ForEACHStm) typeNote(*var);
    match(T::COP, "in");
    auto n = node(kind);
    n->addChild(var);
    n->addChild(EXP());
    match(T::RParent);
    n->addChild(block());
    return n;
}

// whileStm -> while '(' EXP ')' block
GNode::Ptr GenTree::whileStm() {
    auto n = headed(T::keywhile, N::WhileStm);
    n->addChild(block());
    return n;
}

// bracketed -> '(' EXP ')'
GNode::Ptr GenTree::bracketed() {
    match(T::LParent);
    auto e = EXP();
    match(T::RParent);
    return e;
}

// headed -> keyword '(' EXP ')': a statement's node holding its bracketed expression first
GNode::Ptr GenTree::headed(int keyword, int type) {
    match(keyword);
    auto n = node(type);
    n->addChild(bracketed());
    return n;
}

// tryStm -> try block catch '(' ident [':' ident] ')' block [finally block]
GNode::Ptr GenTree::tryStm() {
    match(T::keytry);
    auto n = node(N::TRY);
    n->addChild(block());
    match(T::keycatch);
    match(T::LParent);
    if (!is(T::ident)) error();
    auto var = node(N::VarID, _tokPtr);
    nextToken();
    typeNote(*var);
    match(T::RParent);
    auto c = node(N::CATCH);
    c->addChild(var);
    c->addChild(block());
    n->addChild(c);
    if (is(T::keyfinally)) {
        nextToken();
        n->addChild(block());
    }
    return n;
}

// switchStm -> switch '(' EXP ')' '{' {case EXP ':' {statement}} [default ':' {statement}] '}'
GNode::Ptr GenTree::switchStm() {
    auto n = headed(T::keyswitch, N::SWITCH);
    match(T::LBRACE);
    while (is(T::keycase)) {
        nextToken();
        auto c = node(N::CASE);
        c->addChild(EXP());
        match(T::Colon);
        int count = 0;
        while (!is(T::keycase) && !is(T::keydefault) && !is(T::RBRACE)) {
            c->addChild(statement());
            if (++count >= 201) {
                qxgame::log("分析case结构陷入死循环，请查看case部分代码");
                break;
            }
        }
        n->addChild(c);
    }
    if (is(T::keydefault)) {
        nextToken();
        match(T::Colon);
        auto d = node(N::DEFAULT);
        while (!is(T::RBRACE)) d->addChild(statement());
        n->addChild(d);
    }
    match(T::RBRACE);
    return n;
}

// varDecl -> var ident [':' ident] [Assign EXP] [';']
GNode::Ptr GenTree::varDecl() {
    match(T::keyvar);
    if (!is(T::ident)) error();
    auto var = node(N::VarDecl, _tokPtr);
    nextToken();
    typeNote(*var);
    GNode::Ptr result = is(T::Assign) ? assignment(var) : var;
    skipSemicolon();
    return result;
}

// assignment -> Assign EXP, to the target already read
GNode::Ptr GenTree::assignment(GNode::Ptr target) {
    auto n = opNode(N::AssignStm, _tokPtr);
    nextToken();
    n->addChild(std::move(target));
    n->addChild(EXP());
    n->classify();
    return n;
}

// Marks the names in a method body that denote one of its parameters (DY::localSlot), and those
// that no statement of the body can make a local: neither a parameter, nor declared with var, nor
// the bare target of an assignment or increment (DY::localSlot skips the frame for them).
static void markLocals(GNode& body, const GNode& params) {
    std::vector<const std::string*> locals;
    for (auto& p : params.childs) locals.push_back(p->sym);
    std::vector<GNode*> heads;
    std::vector<GNode*> pending{&body};
    while (!pending.empty()) {
        GNode* n = pending.back();
        pending.pop_back();
        if (n->gtype == N::VarDecl) locals.push_back(n->sym);
        bool writes = n->gtype == N::AssignStm || n->gtype == N::INCREMENT || n->gtype == N::PREINCREMENT;
        if (writes && !n->childs.empty() && n->childs[0]->gtype == N::IDENT &&
            n->childs[0]->childs.size() == 1)
            locals.push_back(n->childs[0]->childs[0]->sym);
        if (n->gtype == N::IDENT && !n->childs.empty()) heads.push_back(n->childs[0].get());
        for (auto& c : n->childs) pending.push_back(c.get());
    }
    for (GNode* head : heads) {
        if (head->isThis || head->isSuper) continue;
        for (auto& p : params.childs)
            if (p->sym == head->sym) head->isParam = true;
        head->neverLocal = std::find(locals.begin(), locals.end(), head->sym) == locals.end();
    }
}

// funDecl -> function ident '(' [ident [':' ident] {',' ident [':' ident]}] ')' [':' ident] block
GNode::Ptr GenTree::funDecl() {
    match(T::keyfunction);
    if (!is(T::ident)) error();
    auto fn = node(N::FunDecl, _tokPtr);
    fn->vartype = "void";
    nextToken();
    match(T::LParent);
    auto params = node(N::Params);
    if (!is(T::RParent)) {
        for (;;) {
            if (!is(T::ident)) error();
            params->addChild(node(N::VarID, _tokPtr));
            nextToken();
            if (is(T::Colon)) {
                nextToken();
                nextToken();
            }
            if (!is(T::COMMA)) break;
            nextToken();
        }
    }
    match(T::RParent);
    // A repeated parameter name is marked on the list: the call binds those one by one.
    for (size_t i = 0; i < params->childs.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (params->childs[i]->sym == params->childs[j]->sym) params->op = Op::Set;
    typeNote(*fn);
    bool outer = _sawSuperCall;
    _sawSuperCall = false;
    auto body = block();
    if (_sawSuperCall && fn->word == name) callSuper = true;
    _sawSuperCall = outer;
    markLocals(*body, *params);
    fn->addChild(params);
    fn->addChild(body);
    return fn;
}

// importStm -> import ident {'.' ident} [';']
GNode::Ptr GenTree::importStm() {
    match(T::keyimport);
    if (!is(T::ident)) error();
    std::string full = _tok->word;
    std::string last = full;
    nextToken();
    while (is(T::DOT)) {
        nextToken();
        if (!is(T::ident)) error();
        full += "." + _tok->word;
        last = _tok->word;
        nextToken();
    }
    skipSemicolon();
    auto n = node(N::importStm);
    n->word = full;
    API->set(last, Script::getDef(full));
    imports[full] = true;
    return n;
}

// ---- classes ----

// classText -> package [ident {'.' ident}] '{' classPart '}' | classPart
void GenTree::classText() {
    if (is(T::keypackage)) {
        nextToken();
        if (is(T::ident)) {
            Package = _tok->word;
            nextToken();
            while (is(T::DOT)) {
                nextToken();
                if (!is(T::ident)) error();
                Package += "." + _tok->word;
                nextToken();
            }
        }
        match(T::LBRACE);
        classPart();
        match(T::RBRACE);
        return;
    }
    classPart();
}

// classPart -> {importStm} class ident [extends ident] '{' {[static] (varDecl | funDecl) | importStm} '}'
void GenTree::classPart() {
    while (is(T::keyimport)) importStm();
    match(T::keyclass);
    if (!is(T::ident)) error();
    name = _tok->word;
    nextToken();
    if (is(T::keyextends)) {
        nextToken();
        if (!is(T::ident)) error();
        baseClass = _tokPtr;
        nextToken();
    }
    match(T::LBRACE);
    for (;;) {
        bool isStatic = false;
        if (is(T::keystatic)) {
            nextToken();
            if (!is(T::keyvar) && !is(T::keyfunction)) error();
            isStatic = true;
        }
        if (is(T::keyimport)) {
            importStm();
        } else if (is(T::keyvar)) {
            auto v = varDecl();
            v->istatic = isStatic;
            fields.set(v->name(), v);
        } else if (is(T::keyfunction)) {
            auto f = funDecl();
            f->istatic = isStatic;
            setMethod(std::move(f));
        } else {
            break;
        }
    }
    match(T::RBRACE);
}

GenTree::Ptr GenTree::create(std::string_view text) {
    auto tree = std::make_shared<GenTree>();
    Lex lex(text);
    tree->reset(lex);
    tree->classText();
    tree->_lex = nullptr;
    tree->_tokPtr = nullptr;
    Branch[tree->name] = tree;
    if (tree->name != Script::globalClassName)
        qxgame::log("脚本类:" + tree->name + "解析完成,可以创建其实例了");

    auto twin = std::make_shared<GenTree>();
    twin->name = tree->name;
    ++methodsVersion;
    for (auto it = tree->motheds.begin(); it != tree->motheds.end();) {
        if (it->second->istatic) {
            twin->motheds[it->first] = it->second;
            it = tree->motheds.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::string> moved;
    for (auto& [k, v] : tree->fields.entries())
        if (v->istatic) {
            twin->fields.set(k, v);
            moved.push_back(k);
        }
    for (auto& k : moved) tree->fields.erase(k);
    // Registered only after its initialisers ran, so they still see any earlier twin.
    twin->instance = DY::make(twin);
    // Its initialisers are done with the earlier twin: the static object stands alone from now
    // on, as a class loaded for the first time does.
    twin->instance->__static_rootnode.reset();
    // A replaced twin and its static object hold each other; let go of the pair.
    auto& slot = staticBranch[twin->name];
    if (slot && slot != twin) slot->instance.reset();
    slot = twin;
    return tree;
}

// declares -> {varDecl | funDecl | statement}: a text of statements, its declarations entered into the class
GNode::Ptr GenTree::declares(const Lex& lex) {
    reset(lex);
    auto list = node(N::Stms);
    while (!is(T::End)) {
        if (is(T::keyvar)) {
            auto v = varDecl();
            fields.set(v->name(), v);
            list->addChild(v);
        } else if (is(T::keyfunction)) {
            auto f = funDecl();
            setMethod(std::move(f));
        } else {
            list->addChild(statement());
        }
    }
    _lex = nullptr;
    _tokPtr = nullptr;
    return list;
}

// declare -> varDecl | funDecl | block | statement: one declaration or statement
GNode::Ptr GenTree::declare(const Lex& lex) {
    reset(lex);
    GNode::Ptr n;
    if (is(T::keyvar)) {
        n = varDecl();
        fields.set(n->name(), n);
    } else if (is(T::keyfunction)) {
        n = funDecl();
        setMethod(n);
    } else if (is(T::LBRACE)) {
        n = block();
    } else {
        n = statement();
    }
    _lex = nullptr;
    _tokPtr = nullptr;
    return n;
}

bool GenTree::hasScript(const std::string& className) {
    if (Branch.count(className)) return true;
    const auto& app = platform::files::Folders::application();
    if (!app.empty()) {
        auto path = app / (Script::scriptdir + className + ".as");
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            if (auto text = platform::files::readFile(path)) {
                qxgame::log("load==" + className);
                Script::LoadFromString(*text);
            }
        } else {
            qxgame::log(className + "不存在");
        }
    }
    return Branch.count(className) != 0;
}

std::string GenTree::toString() const {
    std::string out = "package" + Package + "{\r";
    for (auto& [k, v] : imports) out += "import " + k + ";\r";
    out += "class " + name + "{\r";
    for (auto& [k, m] : motheds) out += m->toString();
    out += "}\r}\r";
    return out;
}

void GenTree::setMethod(GNode::Ptr f) {
    auto& slot = motheds[f->name()];
    if (slot) retireMethod(std::move(slot));
    slot = std::move(f);
    ++methodsVersion;
}

}  // namespace qxgame::script
