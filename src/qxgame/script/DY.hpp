#pragma once
// The run-time object of a script class instance (also the global object and each
// class's static object): fields, scope stack, base object, and the tree walker.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/runtime/Value.hpp"
#include "qxgame/script/GenTree.hpp"

namespace qxgame::script {

// Calls of script methods and top-level runs nest at most this deep. Stories nest one level
// per consecutive script step and AI conditions a few; 256 is far beyond both, and keeps a
// runaway recursion well inside the native stack even in sanitizer builds (about 9 KB a level).
constexpr int kMaxCallDepth = 256;

// Scripts may not make an array longer than this (by index or by length): a length from a bad
// text would otherwise ask for any amount of memory.
constexpr size_t kMaxArrayLength = size_t{1} << 20;

void setStepBudget(uint64_t steps);

// Top-level runs count toward the same depth as method calls (host -> script -> host ...).
void enterTopLevel();
void leaveTopLevel();

// Where an assignment or increment writes: a local, an own field, or a member of a value.
struct LValue {
    enum class Kind : uint8_t { None, Local, Self, Member };
    Kind kind = Kind::None;
    const GNode* node = nullptr;     // the name written in the text (Local, Self, and named members)
    platform::runtime::Value scope;  // Member
    std::string computed;            // Member by subscript: the index as text
    std::string_view key() const { return node ? std::string_view(node->word) : std::string_view(computed); }
    bool resolved() const { return kind != Kind::None; }
};

// What a loop or switch is to do after a statement: go on, leave (break) or start its next round
// (continue).
enum class Jump : uint8_t { None, Break, Continue };

// Bumped whenever a frame is pushed or popped or a local is added: a name node's remembered slot
// (GNode::slot) is good only while the count and the running frame are what they were.
inline uint64_t& gFrameGen = gScript.frameGen;

// The locals of one running method: few, keyed by interned names.
struct Frame {
    std::vector<std::pair<const std::string*, platform::runtime::Value>> vars;
    platform::runtime::Value* find(const std::string* sym) {
        for (auto& e : vars)
            if (e.first == sym) return &e.second;
        return nullptr;
    }
    // A method's locals come in the same order on every call, so a name's last slot is a good guess.
    platform::runtime::Value* find(const std::string* sym, uint32_t& hint) {
        if (hint < vars.size() && vars[hint].first == sym) return &vars[hint].second;
        for (size_t i = 0; i < vars.size(); ++i)
            if (vars[i].first == sym) {
                hint = static_cast<uint32_t>(i);
                return &vars[i].second;
            }
        return nullptr;
    }
    void set(const std::string* sym, platform::runtime::Value v) {
        if (auto* slot = find(sym))
            *slot = std::move(v);
        else
            add(sym, std::move(v));
    }
    void set(const std::string* sym, platform::runtime::Value v, uint32_t& hint) {
        if (auto* slot = find(sym, hint)) {
            *slot = std::move(v);
        } else {
            hint = static_cast<uint32_t>(vars.size());
            add(sym, std::move(v));
        }
    }
    void add(const std::string* sym, platform::runtime::Value v) {
        vars.emplace_back(sym, std::move(v));
        ++gFrameGen;
    }
    void clear() {
        vars.clear();
        ++gFrameGen;
    }
};

class DY final : public platform::runtime::HostObject {
public:
    using Ptr = std::shared_ptr<DY>;
    using Value = platform::runtime::Value;
    using Args = platform::runtime::Args;

    // Makes the object and runs its construction (base object, fields, constructor).
    static Ptr make(GenTree::Ptr tree, Args args = {});

    GenTree::Ptr __rootnode;
    GenTree::Ptr __static_rootnode;
    std::string _classname;
    std::shared_ptr<platform::runtime::ObjectData> __object =
        std::make_shared<platform::runtime::ObjectData>();
    Value __super;
    bool isret = false;
    Value _retval;  // what the return that set isret yields, until its call or text takes it

    Value call(std::string_view name, Args args);
    // Runs one method node of this object's class.
    Value invoke(const GNode& fn, std::string_view name, Args args);
    // The method a name node denotes in this object's class, or null.
    const GNode::Ptr* methodFor(const GNode& nameNode) {
        if (nameNode.cacheOwner == __rootnode.get() && nameNode.cacheVersion == GenTree::methodsVersion)
            return nameNode.cacheFn;
        return findMethod(nameNode);
    }
    Value executeST(const GNode& n);
    void exec(const GNode& n);  // executeST, the value of a return left in _retval
    void runBlock(const GNode& stms);
    void ifElse(const GNode& n);
    Value getValue(const GNode& n);
    void pushstate() { _jumpstates.push_back(Jump::None); }
    void popstate() { _jumpstates.pop_back(); }
    const Value& base() const { return __super; }
    bool inMethod() const { return _depth != 0; }
    bool hasMethod(std::string_view name) const {
        return __rootnode->motheds.find(name) != __rootnode->motheds.end();
    }
    // Lets go of every value the object holds (the interpreter's reset opens rings with it).
    void dropReferences();
    // The cached host callable of one method (one per object and name while anything holds it).
    Value proxy(std::string_view name);

    // The member protocol, as host code sees it.
    std::string className() const override { return _classname; }
    bool hasField(std::string_view name) const override;
    Value getField(std::string_view name) override;
    // getField for a name of the program text (its method lookup is cached on the node).
    Value getMember(const GNode& nameNode);
    bool setField(std::string_view name, const Value& v) override;
    Value callMethod(std::string_view name, Args args) override;

    LValue getLValue(const GNode& chain);
    Value readChain(const GNode& chain);
    bool isInstanceOf(const std::string& className) const;

    struct Base;

private:
    // Frames are kept when a call returns so that the next call reuses their storage.
    std::vector<Frame> local_vars;
    size_t _depth = 0;
    Frame* _top = nullptr;  // local_vars[_depth - 1]; set again whenever a call begins or ends
    // Top-level texts run on this object (the global one), so they may add locals to whichever
    // of its methods is running: GNode::neverLocal does not hold for its methods.
    bool _textsRunHere = false;
    Frame* top() { return _top; }
    // The running method's local of that name, if it has one (any value). A name finds it where it
    // last read it while no frame has come or gone and no local was added since; else a parameter
    // sits at the same position on every call, which the name's hint remembers.
    [[gnu::always_inline]] Value* localSlot(const GNode& name) {
        if (name.slotGen == gFrameGen && name.slotFrame == _top) return name.slot;
        if (name.neverLocal && !_textsRunHere) return nullptr;
        if (!_top) return nullptr;
        if (name.isParam) {
            auto* e = _top->vars.data() + name.localHint;
            if (e < _top->vars.data() + _top->vars.size() && e->first == name.sym) return &e->second;
        }
        return findSlot(name);
    }
    // Remembers a miss as well: no local of that name comes while the count stands.
    [[gnu::noinline]] Value* findSlot(const GNode& name) {
        Value* v = _top->find(name.sym, name.localHint);
        name.slot = v;
        name.slotFrame = _top;
        name.slotGen = gFrameGen;
        return v;
    }
    std::vector<Jump> _jumpstates{Jump::None};  // the base entry belongs to code outside any loop
    platform::runtime::NameMap<std::shared_ptr<platform::runtime::Function>>
        _proxies;  // they link back weakly

    void init(Args args);
    Value makeBase(Args args, bool withArgs);
    void executeFiledDec();
    void assign(const GNode& n);
    Value increment(const GNode& n, bool prefix);
    void forIn(const GNode& n, bool values);
    void switchStm(const GNode& n);
    Value newClass(const GNode& n);
    [[gnu::noinline]] Value binaryNode(const GNode& n);
    Value operand(const GNode& e);
    // The numeric fast path (GNode::fast): false when the node must take the general path.
    bool fastNumber(const GNode& n, double& out);
    // Constants and number locals without a call; the rest through fastNumber.
    [[gnu::always_inline]] bool quickNumber(const GNode& n, double& out) {
        if (n.fast == Fast::Number) {
            out = n.constant.asNumber();
            return true;
        }
        if (n.fast == Fast::Name) return nameNumber(n.head(), out);
        return fastNumber(n, out);
    }
    // A name that plainName reads as a number.
    [[gnu::always_inline]] bool nameNumber(const GNode& first, double& out) {
        const Value* v = localSlot(first);
        if (!v || v->isNullish()) v = plainField(first);
        if (!v || !v->isNumber()) return false;
        out = v->asNumber();
        return true;
    }
    bool fastCompare(const GNode& n, bool& out);
    // The value a name reads when it is a live local, or else an own field that no method
    // shadows; null when the full lookup must decide.
    [[gnu::always_inline]] const Value* plainName(const GNode& first) {
        if (const Value* v = localSlot(first); v && !v->isNullish()) return v;
        return plainField(first);
    }
    const Value* plainField(const GNode& first);
    bool test(const GNode& cond);
    [[gnu::noinline]] bool testValue(const GNode& cond);
    bool update(const GNode& statement);
    [[gnu::noinline]] bool updateOther(const GNode& statement);
    bool setMember(const GNode& statement);
    [[gnu::noinline]] const GNode::Ptr* findMethod(const GNode& nameNode);
    [[gnu::noinline]] Value operatorChain(const GNode& top);
    [[gnu::noinline]] Value readName(const GNode& first);
    [[gnu::noinline]] Value callName(const GNode& chain);
    [[gnu::noinline]] Value callNameMember(const GNode& chain);
    [[gnu::noinline]] Value readNameMember(const GNode& chain);
    [[gnu::noinline]] Value readChainGeneral(const GNode& chain);
    [[gnu::noinline]] Value otherValue(const GNode& n);
    Value readLValue(const LValue& lv);
    void writeLValue(const LValue& lv, Value v);
    Base chooseBase(const GNode& first);
    Value readBase(const Base& b, const GNode& first);
    Value callBase(const Base& b, const GNode& first, Args args);
    void setLocalOrField(const GNode& var, Value v);
    friend class Script;
};

// The script object a value holds, or null (DY is final, so an exact type test suffices).
inline DY* asDY(const platform::runtime::Value& v) {
    if (!v.isHost()) return nullptr;
    platform::runtime::HostObject* h = v.hostPtr();
    return typeid(*h) == typeid(DY) ? static_cast<DY*>(h) : nullptr;
}

// Turns a script method into a host-callable function.
class ProxyFunc : public platform::runtime::Function {
public:
    ProxyFunc(const std::shared_ptr<DY>& it, std::string funcname, int params)
        : funcname(std::move(funcname)), paramCount(params), _it(it) {}
    static platform::runtime::Value getAFunc(const std::shared_ptr<DY>& it, std::string_view funcname);
    platform::runtime::Value call(const platform::runtime::Value& self,
                                  platform::runtime::Args args) override;
    std::string name() const override { return funcname; }

    std::string funcname;
    int paramCount;  // one parameter: the callable takes exactly one argument

private:
    // Weak: the object caches its callables, and a strong link back would keep it alive forever.
    std::weak_ptr<DY> _it;
    // The method last found, valid while the object's class and every method table are unchanged.
    const void* _tree = nullptr;
    uint64_t _version = 0;
    const std::shared_ptr<GNode>* _fn = nullptr;
};

// Dynamic operators of the language.
namespace ops {
double remainder(double x, double y);          // sign of the left side
double arithmetic(Op op, double x, double y);  // + - * / % & | << >> on two numbers
platform::runtime::Value binary(Op op, const platform::runtime::Value& a, const platform::runtime::Value& b);
bool looseEquals(const platform::runtime::Value& a, const platform::runtime::Value& b);
bool typeTest(const platform::runtime::Value& v, const platform::runtime::Value& type);
bool hasKey(const platform::runtime::Value& obj, const platform::runtime::Value& key);
}  // namespace ops

}  // namespace qxgame::script
