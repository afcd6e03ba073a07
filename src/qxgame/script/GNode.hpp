#pragma once
// Syntax-tree nodes: the evaluator walks these directly.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qxgame/script/Token.hpp"

namespace qxgame::script {

struct GNodeType {
    static constexpr int FunDecl = 0;
    static constexpr int VarDecl = 1;
    static constexpr int Params = 2;
    static constexpr int MOP = 3;
    static constexpr int LOP = 4;
    static constexpr int COP = 5;
    static constexpr int Stms = 6;
    static constexpr int AssignStm = 7;
    static constexpr int IfElseStm = 8;
    static constexpr int WhileStm = 9;
    static constexpr int ForStm = 10;
    static constexpr int ReturnStm = 11;
    static constexpr int FunCall = 12;
    static constexpr int VarID = 13;
    static constexpr int ConstID = 14;
    static constexpr int EXPS = 15;
    static constexpr int newClass = 17;
    static constexpr int ERROR = 18;  // reserved
    static constexpr int importStm = 19;
    static constexpr int CLASS = 20;  // reserved
    static constexpr int LOPNot = 22;
    static constexpr int Nagtive = 23;
    static constexpr int IDENT = 24;
    static constexpr int ForInStm = 25;
    static constexpr int newArray = 26;
    static constexpr int newObject = 27;
    static constexpr int Index = 28;
    static constexpr int SWITCH = 29;
    static constexpr int CASE = 30;
    static constexpr int DEFAULT = 31;
    static constexpr int TRY = 32;
    static constexpr int CATCH = 33;
    static constexpr int FINALLY = 34;  // reserved
    static constexpr int BREAK = 35;
    static constexpr int CONTINUE = 36;
    static constexpr int ELSEIF = 37;
    static constexpr int PREINCREMENT = 38;
    static constexpr int INCREMENT = 39;
    static constexpr int ForEACHStm = 40;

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
    Number,   // ConstID holding a number
    Name,     // IDENT of one name (not this or super)
    Member,   // IDENT name.member (name not this or super)
    Arith,    // MOP + - * / % & | << >> over numeric kinds
    Compare,  // COP == != < > <= >= over numeric kinds (yields a Boolean)
    Update,   // statements on one name: name op= numeric kind, name++, ++name (and --)
};

// One shared copy of every name in the program text, so that locals compare by address.
const std::string* intern(std::string_view name);

struct GNode {
    using Ptr = std::shared_ptr<GNode>;

    GNode(int type, std::shared_ptr<const Token> tok = nullptr);
    ~GNode();
    GNode(const GNode&) = delete;
    GNode& operator=(const GNode&) = delete;

    int gtype;
    Op op = Op::None;
    std::vector<Ptr> childs;
    platform::runtime::Value constant;  // ConstID: the token's value, kept here to spare a pointer hop
    std::shared_ptr<const Token> token;
    std::string vartype = "dynamic";
    std::string word;
    bool istatic = false;
    const std::string* sym = nullptr;  // interned word of VarID and VarDecl nodes
    // Which method a name denotes in one class, valid while no method table has changed.
    mutable const void* cacheOwner = nullptr;
    mutable uint64_t cacheVersion = 0;
    mutable const std::shared_ptr<GNode>* cacheFn = nullptr;
    // Where this name was last found among a frame's locals and among an object's fields.
    mutable uint32_t localHint = 0;
    mutable uint32_t fieldHint = 0;
    // The local slot this name read last, in which frame, at which frame count (DY::localSlot).
    mutable platform::runtime::Value* slot = nullptr;
    mutable const void* slotFrame = nullptr;
    mutable uint64_t slotGen = 0;
    mutable uint8_t shape = 0;             // IDENT: which short form the chain has, once known
    bool isThis = false, isSuper = false;  // VarID: the words this and super
    Fast fast = Fast::None;
    uint8_t fastDepth = 0;  // levels of an Arith or Compare tree, kept small

    // Sets fast from the node's kind and its children's (call once the children are in place).
    void classify();
    bool numeric() const { return fast >= Fast::Number && fast <= Fast::Arith; }

    int nodeType() const { return gtype; }
    const platform::runtime::Value& value() const;
    int line() const { return token ? token->line : 0; }
    std::string name() const;
    void addChild(Ptr n) { childs.push_back(std::move(n)); }
    std::string toString() const;

private:
    void dump(std::string& out, int depth) const;
};

}  // namespace qxgame::script
