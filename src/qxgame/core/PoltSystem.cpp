/*
 * Runs a story as a list of XML steps that choose, speak or execute script. polt or poltFormXML
 * loads the root list, onFrame first walks the hero into place and then triggers the first step,
 * and messageOver advances by one step each time a bubble, menu, script or walk reports that it is
 * done. Steps of a chosen option form a child list that runs before the root list resumes. The
 * node lists are handles into XML documents, so the matching document pointer has to be kept with
 * each list.
 */
#include "qxgame/core/PoltSystem.hpp"

#include <cmath>
#include <sstream>

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/Dialog.hpp"
#include "qxgame/display/PoltSelect.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/script/Script.hpp"
#include "qxgame/tmx/Map.hpp"

namespace qxgame::core {

using platform::runtime::Value;
using script::Script;

PoltSystem::DialogClass PoltSystem::defaultDialogClass = [](const std::string& text) {
    return display::Dialog::create(text);
};
PoltSystem::PoltSelectClass PoltSystem::defaultPoltSelectClass =
    [](pugi::xml_node select, std::function<void(pugi::xml_node)> back) {
        return std::make_shared<display::PoltSelect>(select, std::move(back));
    };

PoltSystem::~PoltSystem() = default;

// Skips text and comments, so step indexes count elements only.
static std::vector<pugi::xml_node> elementsOf(pugi::xml_node parent) {
    std::vector<pugi::xml_node> out;
    for (auto c : parent.children())
        if (c.type() == pugi::node_element) out.push_back(c);
    return out;
}

// Publishes the character to scripts under the name "npc", or null when no shared pointer owns it.
static void bindNpc(display::Actor& npc) {
    if (!Script::vm) return;
    auto sp = npc.weak_from_this().lock();
    Script::addAPI("npc", sp ? Value(sp) : Value::null());
}

// ---- plot documents ----

PoltSystem::XmlDoc PoltSystem::parsePolt(const std::string& text) {
    // A parse error is logged and returned as null, which callers treat as having no story.
    auto doc = std::make_shared<pugi::xml_document>();
    auto r = doc->load_string(text.c_str());
    if (!r) {
        log("剧情XML错误", r.description());
        return nullptr;
    }
    return doc;
}

PoltSystem::XmlDoc PoltSystem::currentPolt(display::Actor& npc) {
    return npc.polt();
}

// ---- starting ----

void PoltSystem::startRoot(const XmlDoc& doc) {
    // The handles in _rootXml are valid only while their document lives, so the document is kept
    // beside them.
    _rootDoc = doc;
    _rootXml = elementsOf(doc->document_element());
}

void PoltSystem::polt(display::Actor& npc, bool walk) {
    if (!_world) return;
    npc.onPoltEvent();
    _world->stopAllAction();
    auto doc = currentPolt(npc);
    // Without a document no story starts, but the character's plot event and the stop of all
    // actions have already happened.
    if (!doc) return;
    _npc = std::static_pointer_cast<display::Actor>(npc.shared_from_this());
    startRoot(doc);
    isRuning = true;
    bindNpc(npc);
    Value d = npc.rootData.isObject() ? npc.rootData.get("dialogue") : Value();
    _dialogue = d.isString() ? d.asString() : std::string();
    auto hero = _world->role();
    // In these cases the hero stays where he is and the story may begin at the next onFrame.
    if (npc.body() || npc.targetName() == "warp" || !walk) {
        _moveX = hero ? static_cast<int>(hero->x()) : 0;
        _isMove = true;
    } else {
        auto b = npc.bounds();
        double centre = b.x + b.width / 2;
        // With bounds starting at x 100 and 40 wide, the centre is 120: "right" sends the hero to
        // 120 + moveMaxX, any other value to 120 - moveMaxX.
        _moveX = static_cast<int>(_dialogue == "right" ? centre + moveMaxX : centre - moveMaxX);
        _isMove = false;
    }
    // Only armed here; onFrame starts the first step once _isMove is true.
    _isCanMessage = true;
}

void PoltSystem::poltFormXML(const XmlDoc& doc) {
    if (!doc || !_world) return;
    // This story belongs to no character, so an empty or "current" speaker resolves to nothing.
    _npc.reset();
    startRoot(doc);
    _isCanMessage = true;
    isRuning = true;
    _isMove = true;
    _world->stopAllAction();
    std::ostringstream text;
    doc->save(text, "", pugi::format_raw | pugi::format_no_declaration);
    log("开始执行剧情", text.str());
}

// ---- the runner's step ----

void PoltSystem::onFrame() {
    // Walks advance even when no story is running.
    tickWalks();
    if (!isRuning || !_world) return;
    if (!_isMove) {
        auto hero = _world->role();
        // Without a hero the approach is skipped and the story begins on the next frame.
        if (!hero) {
            _isMove = true;
            return;
        }
        hero->overDown();
        // The hero only walks outward to his mark: "left" moves him while he is right of _moveX,
        // "right" while he is left of it. Any other position or value counts as arrived.
        if (_dialogue == "left" && hero->x() > _moveX) {
            hero->onUp(68);
            hero->onDown(65);
        } else if (_dialogue == "right" && hero->x() < _moveX) {
            hero->onUp(65);
            hero->onDown(68);
        } else {
            // Arrived: nothing may stay held while the story keeps keys from the hero.
            hero->onUp(65);
            hero->onUp(68);
            // Turns him towards the character: standing on its right he faces left, which is scale
            // -1.
            hero->setScaleX(_dialogue == "right" ? -1 : 1);
            hero->action("待机");
            _isMove = true;
        }
        return;
    }
    if (_isCanMessage) {
        // Cleared before the first step, so later frames do not start the story over.
        _isCanMessage = false;
        _index = 0;
        messageOver();
    }
}

void PoltSystem::messageOver() {
    if (!_world) return;
    // The steps run below may start another story or jump; hold what this advance walks.
    auto rootDoc = _rootDoc;
    auto childDoc = _childDoc;
    _world->founcDisplay = _world->role();
    currentDialog = nullptr;
    // Child steps go first. In a root list of message, select, message, _index is already 2 while
    // the option's steps run, so the last message follows when they are used up.
    if (_childXml && _childIndex >= 0 && _childIndex < static_cast<int>(_childXml->size())) {
        // The index moves on before the step runs, because a step may jump and set the index
        // itself.
        auto step = (*_childXml)[_childIndex++];
        doXml(step);
        return;
    }
    if (_index < 0) _index = 0;
    if (!_rootXml || _index >= static_cast<int>(_rootXml->size())) {
        closePolt();
        return;
    }
    auto step = (*_rootXml)[_index++];
    doXml(step);
}

void PoltSystem::doXml(pugi::xml_node step, bool init) {
    std::string kind = step.name();
    try {
        if (kind == "select") {
            if (elementsOf(step).empty()) {
                // Nobody could ever choose: go on as if it were not there.
                log("选项为空", step.attribute("message").value());
                messageOver();
                return;
            }
            // The menu's callback can fire after the world is gone, so it holds the world weakly.
            // It holds the document strongly to keep the option's nodes valid.
            std::weak_ptr<platform::runtime::HostObject> weak =
                _world ? _world->weak_from_this() : std::weak_ptr<platform::runtime::HostObject>();
            auto doc = _rootDoc;
            auto menu = defaultPoltSelectClass(step, [weak, doc](pugi::xml_node option) {
                auto w = std::dynamic_pointer_cast<display::World>(weak.lock());
                if (!w || !w->poltSystem) return;
                auto& ps = *w->poltSystem;
                ps._childDoc = doc;
                ps._childXml = elementsOf(option);
                ps._childIndex = 0;
                ps.messageOver();
            });
            menu->world = std::static_pointer_cast<display::World>(_world->shared_from_this());
            // Placed beside the world where possible, so the menu is drawn above it and does not
            // follow its movement.
            if (auto* above = _world->parent())
                above->addChild(menu);
            else
                _world->addChild(menu);
        } else if (kind == "m") {
            createMessage(step);
        } else if (kind == "as3") {
            std::string text = step.attribute("message").value();
            // A script such as "hide();" runs as "hide();GameAgent.overPolt();". Text that
            // contains one of the four calls runs as written, since it handles the story's
            // progress itself. Initialising scripts get nothing appended, because no story waits
            // for them.
            if (!init && text.find("move(") == std::string::npos &&
                text.find("GameAgent.overPolt()") == std::string::npos &&
                text.find("GameAgent.closePolt()") == std::string::npos &&
                text.find("GameAgent.breakPolt()") == std::string::npos)
                text += "GameAgent.overPolt();";
            log("触发脚本：" + text);
            Script::execute(text);
        }
    } catch (const std::exception& e) {
        // A broken step must not hold the story lock for ever.
        log("剧情步骤失败", e.what());
        // A failing initialising script must not end a story that happens to be running.
        if (!init) closePolt();
    }
}

void PoltSystem::createMessage(pugi::xml_node step) {
    // A replacement takes over the whole step, including the call to messageOver when its message
    // is done.
    if (createMessageFunc) {
        createMessageFunc(step);
        return;
    }
    std::string message = step.attribute("message").value();
    // The part up to the last '#' is a jump label for go and is not shown: "gate#Hello" displays
    // "Hello".
    auto hash = message.rfind('#');
    std::string text = as3Message(hash == std::string::npos ? message : message.substr(hash + 1));
    std::string target = step.attribute("target").value();
    auto speaker = getRef(target);
    if (!speaker) {
        // A story must not stall on a name that is not on this map.
        log("找不到说话者", target);
        speaker = _npc.lock();
        if (!speaker) {
            messageOver();
            return;
        }
    }
    auto dialog = defaultDialogClass(text);
    currentDialog = dialog;
    _world->addChild(dialog);
    _world->founcDisplay = speaker;
    auto& pos = speaker->getPoltPos();
    dialog->setX(pos.x);
    dialog->setY(pos.y);
    dialog->followDisplay(speaker);
    auto hero = _world->role();
    int facing = 1;
    if (hero) {
        // The hero turns to whoever speaks: scale 1 for a speaker on his right, -1 otherwise.
        if (speaker != hero) hero->setScaleX(speaker->x() > hero->x() ? 1 : -1);
        if (speaker == hero)
            facing = hero->scaleX() < 0 ? 1 : -1;
        else
            facing = speaker->x() < hero->x() ? -1 : 1;
    }
    // Near the map's edges the position decides instead. On a map 2000 wide, a speaker at 1800 is
    // past 1750 and gets -1; one at 200 gets 1.
    if (speaker->x() < 250)
        facing = 1;
    else if (_world->map() && speaker->x() > _world->map()->getWidth() - 250)
        facing = -1;
    dialog->setScaleX(facing);
    std::weak_ptr<platform::runtime::HostObject> weak = _world->weak_from_this();
    dialog->backFunc = [weak] {
        auto w = std::dynamic_pointer_cast<display::World>(weak.lock());
        // The bubble of a story that was closed meanwhile must not start it again.
        if (w && w->poltSystem && w->poltSystem->isRuning) w->poltSystem->messageOver();
    };
}

// Splits the text at each '@', which is dropped, and replaces a piece's {...} by the value its
// script body returns. If name() returns "Bo", "Hi @{return name();}!" is cut into "Hi " and
// "{return name();}!", and the result is "Hi Bo!". The body ends at the first '}', so it can
// contain neither '}' nor '@'.
std::string PoltSystem::as3Message(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find('@', start);
        std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        size_t open = piece.find('{');
        if (open == std::string::npos) {
            out += piece;
        } else {
            size_t close = piece.find('}');
            std::string body = piece.size() > 1
                                   ? piece.substr(1, close == std::string::npos ? std::string::npos
                                                                                : (close > 0 ? close - 1 : 0))
                                   : std::string();
            Script::declare("function poltValue():Object{" + body + "}");
            Value fn = Script::getFunc("poltValue");
            Value v = fn.isFunction() ? fn.call() : Value();
            out += platform::runtime::toString(v);
            if (close != std::string::npos) out += piece.substr(close + 1);
        }
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return out;
}

std::shared_ptr<display::DisplayObjectContainer> PoltSystem::getRef(const std::string& ref) {
    if (!_world) return nullptr;
    // Reserved words are tested first, then the map's characters by targetName or name, and last
    // the world's roles. The result is null when nothing matches.
    if (ref.empty() || ref == "current") return _npc.lock();
    if (ref == "self") return _world->role();
    if (auto& map = _world->map())
        for (auto& a : map->getNpcs())
            if (a->targetName() == ref || a->getName() == ref) return a;
    return _world->getRoleFormName(ref);
}

// ---- jumps and endings ----

bool PoltSystem::findChildXmlList(const std::vector<pugi::xml_node>& list, const std::string& label) {
    // Searches depth first for a message containing the label followed by '#', and points the
    // index at that step itself, so the next advance runs it. A hit in the third root element sets
    // _index to 2. A nested hit makes its siblings the child list and leaves _index alone, so the
    // root list later resumes where it was.
    std::string mark = label + "#";
    for (auto& el : list) {
        std::string message = el.attribute("message").value();
        if (message.find(mark) != std::string::npos) {
            auto parent = el.parent();
            auto siblings = elementsOf(parent);
            int pos = 0;
            for (size_t i = 0; i < siblings.size(); ++i)
                if (siblings[i] == el) pos = static_cast<int>(i);
            if (std::string(parent.name()) == "polt") {
                _index = pos;
            } else {
                _childDoc = _rootDoc;
                _childXml = siblings;
                _childIndex = pos;
            }
            return true;
        }
        auto kids = elementsOf(el);
        if (!kids.empty() && findChildXmlList(kids, label)) return true;
    }
    return false;
}

void PoltSystem::go(const std::string& label) {
    log("查找", label);
    // Only moves the position; the step runs at the next messageOver. When the label is not found,
    // the child list is dropped all the same and the root list continues.
    _childXml.reset();
    _childIndex = 0;
    bool found = _rootXml && findChildXmlList(*_rootXml, label);
    log(found ? "查找成功" : "查找失败");
}

void PoltSystem::closePolt() {
    _childXml.reset();
    _childIndex = 0;
    // Bubbles still open test this flag before they advance, so they cannot revive the story.
    isRuning = false;
    log("结束剧情");
}

void PoltSystem::breakPolt() {
    // While a child list is set, only that list is left and the root list goes on; otherwise the
    // story ends.
    if (_childXml) {
        _childXml.reset();
        _childIndex = 0;
        messageOver();
        return;
    }
    isRuning = false;
}

void PoltSystem::quick() {
    // The dialog is still remembered after it has left the stage, hence the second test.
    if (currentDialog && currentDialog->stage()) currentDialog->quick();
}

void PoltSystem::initNPC(display::Actor& npc) {
    auto doc = npc.getPoltAtName("初始化");
    // Bound before any step runs, so that the scripts find their character as "npc".
    bindNpc(npc);
    if (!doc) return;
    // Only top-level script steps are executed; messages and menus in this document are ignored.
    for (auto step : elementsOf(doc->document_element()))
        if (std::string(step.name()) == "as3") doXml(step, true);
}

// ---- walks and loot ----

void PoltSystem::walk(const std::string& target, int dx, int) {
    if (!_world) return;
    auto role = target == "self" ? _world->role() : _world->getRoleFormName(target);
    if (!role || dx == 0) {
        // Nothing to walk: the story that waits for the arrival goes on now.
        if (!role) log("找不到角色", target);
        messageOver();
        return;
    }
    // Stores the absolute goal: a role at 300 with dx -50 walks until its x is below 250. Exactly
    // 250 is not yet an arrival.
    _walks.push_back({role, role->x() + dx, dx});
}

void PoltSystem::tickWalks() {
    if (_walks.empty()) return;
    // The list is moved out and rebuilt from the walks that are still under way, so additions
    // cannot disturb the loop.
    auto walks = std::move(_walks);
    _walks.clear();
    std::vector<Walk> arrived;
    for (auto& w : walks) {
        auto role = w.role.lock();
        if (!role) {
            // A role that has vanished counts as arrived; otherwise the story waiting for it would
            // never continue.
            arrived.push_back(w);
            continue;
        }
        // Held once rather than released and pressed again each tick, which reads as a double press.
        role->onDown(w.dx > 0 ? 68 : 65);
        if ((w.dx < 0 && role->x() < w.targetX) || (w.dx > 0 && role->x() > w.targetX)) {
            role->move(display::BaseRole::WAIT);
            arrived.push_back(w);
        } else {
            _walks.push_back(w);
        }
    }
    // Arrivals continue stories, which may start new walks; those join the list above.
    for (size_t i = 0; i < arrived.size(); ++i) messageOver();
}

void PoltSystem::dropSpoils(const std::string& prop, int count) {
    // Needs both a world and the installed drop function; otherwise the request is only logged.
    if (_world && dropSpoilsAtHero)
        dropSpoilsAtHero(*_world, prop, count);
    else
        log("无法掉落", prop, count);
}

void PoltSystem::clearWorld() {
    // Pending walks are dropped without advancing the story. With _world null, onFrame,
    // messageOver, walk and getRef return early.
    _walks.clear();
    currentDialog = nullptr;
    _world = nullptr;
}

}  // namespace qxgame::core
