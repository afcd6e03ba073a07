#pragma once
// Syntax-tree nodes: the evaluator walks these directly.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qxgame/script/Token.hpp"

namespace qxgame::script {

// Each kind's children, in order ([x]: may be absent; GNode's accessors read them by these names).
struct GNodeType {
    static constexpr int FunDecl = 0;        // params (Params), body (Stms); the token is the name
    static constexpr int VarDecl = 1;        // none: the token is the name, vartype the declared type
    static constexpr int Params = 2;         // one VarID per parameter; op Set: a name repeats
    static constexpr int MOP = 3;            // left, right: + - * / % & | << >>
    static constexpr int LOP = 4;            // left, right: || &&
    static constexpr int COP = 5;            // left, right: comparisons, is, as, in, instanceof
    static constexpr int Stms = 6;           // the statements in order
    static constexpr int AssignStm = 7;      // target (IDENT or VarDecl), source; the token is the operator
    static constexpr int IfElseStm = 8;      // the branches in order: ELSEIF, or Stms for a plain else
    static constexpr int WhileStm = 9;       // cond, body
    static constexpr int ForStm = 10;        // init (statement), cond, afterEach (statement), body
    static constexpr int ReturnStm = 11;     // [returned]
    static constexpr int FunCall = 12;       // [args (EXPS)]
    static constexpr int VarID = 13;         // none: the token is the name
    static constexpr int ConstID = 14;       // none: constant holds the value
    static constexpr int EXPS = 15;          // the expressions in order
    static constexpr int newClass = 17;      // classRef (VarID of the dotted name), [args (EXPS)]
    static constexpr int ERROR = 18;         // reserved
    static constexpr int importStm = 19;     // none: word is the dotted name
    static constexpr int CLASS = 20;         // reserved
    static constexpr int LOPNot = 22;        // operand
    static constexpr int Nagtive = 23;       // operand
    static constexpr int IDENT = 24;         // head (VarID), then links: VarID member, Index, FunCall
    static constexpr int ForInStm = 25;      // loopVar (VarDecl), subject, body
    static constexpr int newArray = 26;      // [items (EXPS)]
    static constexpr int newObject = 27;     // pairs: key (VarID), value
    static constexpr int Index = 28;         // indexKey
    static constexpr int SWITCH = 29;        // subject, then CASE and DEFAULT in order
    static constexpr int CASE = 30;          // caseValue, then the statements
    static constexpr int DEFAULT = 31;       // the statements
    static constexpr int TRY = 32;           // block (Stms), CATCH, [finally block (Stms)]
    static constexpr int CATCH = 33;         // VarID, body (Stms)
    static constexpr int FINALLY = 34;       // reserved
    static constexpr int BREAK = 35;         // none
    static constexpr int CONTINUE = 36;      // none
    static constexpr int ELSEIF = 37;        // cond, body
    static constexpr int PREINCREMENT = 38;  // target (IDENT); the word is ++ or --
    static constexpr int INCREMENT = 39;     // target (IDENT); the word is ++ or --
    static constexpr int ForEACHStm = 40;    // loopVar (VarDecl), subject, body

    static std::string getName(int code);
};

// Operator of MOP, LOP, COP and AssignStm nodes, decoded once at parse time. The arithmetic
// operators (Add to Shr) and the comparisons (Eq to Le) stay in runs: GNode::classify tests ranges.
enum class Op : uint8_t {
    None,
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    BitAnd,
    BitOr,
    Shl,
    Shr,
    And,
    Or,
    Eq,
    Ne,
    Gt,
    Lt,
    Ge,
    Le,
    As,
    Is,
    In,
    InstanceOf,
    Set,
    Inc,
    Dec
};
Op opOf(const std::string& word);

// Expressions the evaluator may compute as plain numbers, without making a value and without
// running anything (so that a failed attempt leaves nothing to undo). Set once at parse time,
// from the children's kinds.
enum class Fast : uint8_t {
    None,
    Number,     // ConstID holding a number, or Arith on two of them worked out into constant
    Name,       // IDENT of one name (not this or super)
    Member,     // IDENT name.member (name not this or super)
    Arith,      // MOP + - * / % & | << >> over numeric kinds
    Compare,    // COP == != < > <= >= over numeric kinds (yields a Boolean)
    Update,     // statements on one name: name op= numeric kind, var name = numeric kind, name++, ++name
    SetMember,  // the statement name.member = numeric kind
};

// One shared copy of every name in the program text, so that locals compare by address.
const std::string* intern(std::string_view name);

struct GNode {
    using Ptr = std::shared_ptr<GNode>;

    GNode(int type, std::shared_ptr<const Token> tok = nullptr);
    ~GNode();
    GNode(const GNode&) = delete;
    GNode& operator=(const GNode&) = delete;

    // What every evaluation reads comes first, so that a node costs the walker few cache lines.
    int gtype;
    Op op = Op::None;
    Fast fast = Fast::None;
    mutable uint8_t shape = 0;  // IDENT: which short form the chain has, once known
    uint8_t fastDepth = 0;      // levels of an Arith or Compare tree, kept small
    // Where this name was last found among a frame's locals and among an object's fields.
    mutable uint32_t localHint = 0;
    mutable uint32_t fieldHint = 0;
    const GNode* _kid[3] = {};         // the first three children, without the vector's hop
    const std::string* sym = nullptr;  // interned word of VarID and VarDecl nodes
    // The local slot this name read last, in which frame, at which frame count (DY::localSlot).
    mutable platform::runtime::Value* slot = nullptr;
    mutable const void* slotFrame = nullptr;
    mutable uint64_t slotGen = 0;
    bool isThis = false, isSuper = false;  // VarID: the words this and super
    bool isParam = false;                  // VarID heading a chain: a parameter of its method
    // VarID heading a chain in a method body: no local of that name can come into the method's
    // frame, unless texts run on the object while the method runs (the global object's methods).
    bool neverLocal = false;
    bool istatic = false;
    platform::runtime::Value constant;  // ConstID: the token's value, kept here to spare a pointer hop
    // Which method a name denotes in one class, valid while no method table has changed.
    mutable const void* cacheOwner = nullptr;
    mutable uint64_t cacheVersion = 0;
    mutable const std::shared_ptr<GNode>* cacheFn = nullptr;
    std::string word;
    std::vector<Ptr> childs;
    std::shared_ptr<const Token> token;
    std::string vartype = "dynamic";

    // Sets fast from the node's kind and its children's (call once the children are in place).
    void classify();
    bool numeric() const { return fast >= Fast::Number && fast <= Fast::Arith; }

    // The children by the names GNodeType gives them.
    const GNode& left() const { return *_kid[0]; }
    const GNode& right() const { return *_kid[1]; }
    const GNode& operand() const { return *_kid[0]; }
    const GNode& target() const { return *_kid[0]; }
    const GNode& source() const { return *_kid[1]; }
    const GNode& head() const { return *_kid[0]; }
    size_t linkCount() const { return childs.size() - 1; }
    const GNode& link(size_t i) const { return i < 2 ? *_kid[i + 1] : *childs[i + 1]; }
    const GNode& indexKey() const { return *_kid[0]; }
    const GNode& params() const { return *_kid[0]; }
    const GNode& cond() const { return *_kid[gtype == GNodeType::ForStm ? 1 : 0]; }
    const GNode& init() const { return *_kid[0]; }
    const GNode& afterEach() const { return *_kid[2]; }
    const GNode& body() const {
        switch (gtype) {
            case GNodeType::ForStm:
                return *childs[3];
            case GNodeType::ForInStm:
            case GNodeType::ForEACHStm:
                return *_kid[2];
            default:  // FunDecl, WhileStm, ELSEIF, CATCH
                return *_kid[1];
        }
    }
    const GNode& loopVar() const { return *_kid[0]; }
    const GNode& subject() const { return *_kid[gtype == GNodeType::SWITCH ? 0 : 1]; }
    const GNode& caseValue() const { return *_kid[0]; }
    const GNode& classRef() const { return *_kid[0]; }
    const GNode* returned() const { return _kid[0]; }
    const GNode* items() const { return _kid[0]; }
    // FunCall and newClass: the argument list, or null when the brackets are empty.
    const GNode* args() const { return _kid[gtype == GNodeType::newClass ? 1 : 0]; }
    size_t argCount() const {
        const GNode* a = args();
        return a ? a->childs.size() : 0;
    }

    int nodeType() const { return gtype; }
    const platform::runtime::Value& value() const;
    int line() const { return token ? token->line : 0; }
    std::string name() const;
    void addChild(Ptr n) {
        if (childs.empty()) childs.reserve(2);  // most nodes have one or two children: one allocation
        if (childs.size() < 3) _kid[childs.size()] = n.get();
        childs.push_back(std::move(n));
    }
    std::string toString() const;

private:
    void dump(std::string& out, int depth) const;
};

}  // namespace qxgame::script
