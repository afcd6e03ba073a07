/*
 * Gives syntax-tree nodes their decoded operators, shared name pointers and fast-path marks, and
 * frees and prints the trees. The parser builds a node, adds its children, then calls classify,
 * which reads the marks already set on those children, so trees must be completed from the leaves
 * up. The resulting fast value tells the evaluator which expressions it may compute as plain
 * numbers. Interned names live in one table shared by all trees.
 */
#include "qxgame/script/GNode.hpp"

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/script/DY.hpp"

namespace qxgame::script {

std::string GNodeType::getName(int code) {
    // Indexed directly by the GNodeType constants, so the order must match them; the empty strings
    // keep places 16 and 21, which have no kind.
    static const char* const names[] = {
        "FunDecl",   "VarDecl",   "Params",   "MOP",          "LOP",       "COP",       "Stms",
        "AssignStm", "IfElseStm", "WhileStm", "ForStm",       "ReturnStm", "FunCall",   "VarID",
        "ConstID",   "EXPS",      "",         "newClass",     "ERROR",     "importStm", "CLASS",
        "",          "LOPNot",    "Nagtive",  "IDENT",        "ForInStm",  "newArray",  "newObject",
        "Index",     "SWITCH",    "CASE",     "DEFAULT",      "TRY",       "CATCH",     "FINALLY",
        "BREAK",     "CONTINUE",  "ELSEIF",   "PREINCREMENT", "INCREMENT", "ForEACHStm"};
    if (code < 0 || code >= static_cast<int>(sizeof(names) / sizeof(names[0]))) return "";
    return names[code];
}

// One-character operators.
static Op singleOp(char c) {
    switch (c) {
        case '+':
            return Op::Add;
        case '-':
            return Op::Sub;
        case '*':
            return Op::Mul;
        case '/':
            return Op::Div;
        case '%':
            return Op::Mod;
        case '&':
            return Op::BitAnd;
        case '|':
            return Op::BitOr;
        case '>':
            return Op::Gt;
        case '<':
            return Op::Lt;
        case '=':
            return Op::Set;
        default:
            return Op::None;
    }
}

Op opOf(const std::string& w) {
    // Every parsed operator comes through here: a switch, not a table of string compares.
    if (w.size() == 1) return singleOp(w[0]);
    // Tested before the doubled characters below, where "==" would fall through to None.
    if (w.size() == 2 && w[1] == '=') {
        switch (w[0]) {
            case '=':
                return Op::Eq;
            case '!':
                return Op::Ne;
            case '>':
                return Op::Ge;
            case '<':
                return Op::Le;
            default: {
                Op op = singleOp(w[0]);  // += -= *= /= %=
                // A compound assignment decodes to its bare arithmetic operator: "+=" gives Add,
                // while plain "=" gives Set. "&=" gives None because BitAnd lies after Mod in the
                // enum.
                return op >= Op::Add && op <= Op::Mod ? op : Op::None;
            }
        }
    }
    if (w.size() == 2 && w[0] == w[1]) {
        switch (w[0]) {
            case '<':
                return Op::Shl;
            case '>':
                return Op::Shr;
            case '&':
                return Op::And;
            case '|':
                return Op::Or;
            case '+':
                return Op::Inc;
            case '-':
                return Op::Dec;
            default:
                return Op::None;
        }
    }
    if (w == "as") return Op::As;
    if (w == "is") return Op::Is;
    if (w == "in") return Op::In;
    return w == "instanceof" ? Op::InstanceOf : Op::None;
}

const std::string* intern(std::string_view name) {
    static platform::runtime::NameMap<std::unique_ptr<std::string>> table;
    auto it = table.find(name);
    if (it != table.end()) return it->second.get();
    auto s = std::make_unique<std::string>(name);
    // The string has its own heap allocation, so this address survives the move and any later
    // growth of the table. Entries are never removed, so nodes may keep the pointer.
    const std::string* p = s.get();
    table.emplace(std::string(name), std::move(s));
    return p;
}

GNode::GNode(int type, std::shared_ptr<const Token> tok) : gtype(type), token(std::move(tok)) {
    if (type == GNodeType::ConstID) {
        // A ConstID without a token, as made for an object literal's missing value, holds an empty
        // string.
        constant = token ? token->value() : platform::runtime::Value(std::string());
        if (constant.isNumber()) fast = Fast::Number;
    }
    if (token && type != GNodeType::IDENT) word = token->word;
    if (token && (type == GNodeType::VarID || type == GNodeType::VarDecl)) {
        // Taken from word as it is now: code that changes word later must intern again, as
        // GenTree::gene does for dotted class names.
        sym = intern(word);
        isThis = word == "this";
        isSuper = word == "super";
    }
}

// A long operator chain is a tree as deep as it is long: free it without a native frame per level.
GNode::~GNode() {
    // Only children with no other owner are moved here; shared ones just lose a reference. Each
    // node popped has already handed over its sole-owned children when it dies, so its own
    // destructor finds nothing deep to free.
    std::vector<Ptr> pending;
    for (auto& c : childs)
        if (c && c.use_count() == 1) pending.push_back(std::move(c));
    while (!pending.empty()) {
        Ptr n = std::move(pending.back());
        pending.pop_back();
        for (auto& c : n->childs)
            if (c && c.use_count() == 1) pending.push_back(std::move(c));
    }
}

void GNode::classify() {
    fast = Fast::None;
    if (gtype == GNodeType::ConstID) {
        if (constant.isNumber()) fast = Fast::Number;
        return;
    }
    if (gtype == GNodeType::IDENT) {
        const GNode& first = head();
        if (first.isThis || first.isSuper) return;
        // Links exclude the head: x is Name and x.y is Member, while x(), x[0] and x.y.z stay
        // None.
        if (linkCount() == 0) fast = Fast::Name;
        if (linkCount() == 1 && link(0).gtype == GNodeType::VarID) fast = Fast::Member;
        return;
    }
    auto oneName = [](const GNode& n) { return n.gtype == GNodeType::IDENT && n.fast == Fast::Name; };
    if (gtype == GNodeType::AssignStm) {
        // Any operator will do for a plain name, but a var declaration or a member needs plain
        // "=". A comparison is not numeric, so x = a < b stays None.
        if (childs.size() == 2 && oneName(target()) && source().numeric()) fast = Fast::Update;
        if (childs.size() == 2 && target().gtype == GNodeType::VarDecl && op == Op::Set && source().numeric())
            fast = Fast::Update;
        if (childs.size() == 2 && target().fast == Fast::Member && op == Op::Set && source().numeric())
            fast = Fast::SetMember;
        return;
    }
    if (gtype == GNodeType::INCREMENT || gtype == GNodeType::PREINCREMENT) {
        if (childs.size() == 1 && oneName(target())) fast = Fast::Update;
        return;
    }
    if ((gtype != GNodeType::MOP && gtype != GNodeType::COP) || childs.size() != 2) return;
    const GNode &a = left(), &b = right();
    // Deep trees stay on the general path, which walks long chains without recursion.
    constexpr uint8_t kMaxFastDepth = 16;
    // Leaves have depth 0, a + b has 1 and a + b + c has 2. A node of depth 16 is still fast, but
    // its parent stays None, and so do the arithmetic nodes above that.
    if (!a.numeric() || !b.numeric() || a.fastDepth >= kMaxFastDepth || b.fastDepth >= kMaxFastDepth) return;
    bool arith = gtype == GNodeType::MOP && op >= Op::Add && op <= Op::Shr;
    bool compare = gtype == GNodeType::COP && op >= Op::Eq && op <= Op::Le;
    if (!arith && !compare) return;
    // Folding works upwards: 2 * 3 + 4 becomes 6, then 10. In x + 1 + 1 nothing folds, since the
    // left side x + 1 is Arith. The node keeps its MOP kind and children; only fast shows that
    // constant is valid.
    if (arith && a.fast == Fast::Number && b.fast == Fast::Number) {
        // Arithmetic on constants (1 + 1, 60 * 5) is worked out once: the walk reads one node.
        constant =
            platform::runtime::Value(ops::arithmetic(op, a.constant.asNumber(), b.constant.asNumber()));
        fast = Fast::Number;
        return;
    }
    fast = arith ? Fast::Arith : Fast::Compare;
    fastDepth = static_cast<uint8_t>(1 + (a.fastDepth > b.fastDepth ? a.fastDepth : b.fastDepth));
}

const platform::runtime::Value& GNode::value() const {
    static const platform::runtime::Value null = platform::runtime::Value::null();
    return token ? token->value() : null;
}

std::string GNode::name() const {
    // An assignment's own token is the operator, so the target is asked instead: var x = 1 answers
    // x, the key under which GenTree files the field.
    if (gtype == GNodeType::AssignStm && !childs.empty()) return childs[0]->name();
    if (token) return token->word;
    return "";
}

std::string GNode::toString() const {
    std::string out;
    dump(out, 0);
    return out;
}

void GNode::dump(std::string& out, int depth) const {
    // One dash pair per level, capped like the fixed indent table of old dumps.
    out.append(static_cast<size_t>(depth < 16 ? depth : 15) * 2, '-');
    // With no declared type this prints the default, as in "dynamic VarDecl".
    if (token && (gtype == GNodeType::VarDecl || gtype == GNodeType::FunDecl)) out += vartype + " ";
    out += GNodeType::getName(gtype);
    if (token)
        out +=
            " " + (token->value().isUndefined() ? token->word : platform::runtime::toString(token->value()));
    out += "\n";
    for (auto& c : childs) c->dump(out, depth + 1);
}

}  // namespace qxgame::script
