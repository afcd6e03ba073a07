/*
 * Runs the things a player collects, along with a few story decorations and the warp door. Chests
 * and fruit follow one pattern: onInit finds their table row by tag, reads what they give, and
 * asks the saved record whether they were already taken. If so, opening them again changes only
 * their look; otherwise the reward is paid first and the record written after it. Apples, the
 * recipe scroll and the New Year object are driven by story flags, which the helpers here reach
 * through hooks that may not be set.
 */
#include "game/actor/Rewards.hpp"

#include "game/actor/ObjectHelpers.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameServices.hpp"
#include "game/data/SaveKeys.hpp"
#include "game/data/StoryFlags.hpp"
#include "game/data/TimeData.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/ScriptCore.hpp"
#include "qxgame/display/ActorPolt.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/World.hpp"

namespace game::actor {

using namespace objects;
using platform::anim::Juggler;
using platform::runtime::Value;
namespace keys = data::keys;

namespace {
void tip(const std::string& text) {
    if (data::Game::msgManage) data::Game::msgManage->pushMsg(text);
}

bool flag(const std::string& name) {
    auto& f = data::storyFlags();
    // Without a hook the flag counts as not set, and addFlag likewise does nothing.
    return f.hasEvent && f.hasEvent(name);
}

void addFlag(const std::string& name) {
    if (auto& f = data::storyFlags(); f.addEvent) f.addEvent(name);
}

// Empty pieces are kept, so "a,,b" gives three. Even empty text gives one empty piece, which is
// why callers may read the first element without checking the size.
std::vector<std::string> split(const std::string& text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

// Moves the picture left by half its width and the object right by as much: the object's x is
// the picture's centre, and nothing moves on screen.
void centre(qxgame::display::Actor& a) {
    if (auto& picture = a.display()) {
        double half = picture->width() / 2;
        picture->setX(picture->x() - half);
        a.setX(a.x() + half);
    }
    a.lockBounds();
}

// The first row of the table whose id is the tag (and whose map is the given one, when given).
pugi::xml_node findRow(const std::shared_ptr<pugi::xml_document>& doc, const std::string& tag,
                       const std::string* map = nullptr) {
    if (!doc) return {};
    // The returned node is only a handle into the document, so the caller must keep that document
    // alive as long as it uses the row.
    for (auto row : doc->document_element().children("item"))
        if (tag == row.attribute("id").value() && (!map || *map == row.attribute("map").value())) return row;
    return {};
}

// Tells a missing entry from a stored one; the number is written to at only when the entry exists.
bool storedUnder(const keys::RecordKey& list, const std::string& key, double* at = nullptr) {
    Value stored = list.get();
    if (!stored.isObject()) return false;
    Value v = stored.get(key);
    if (v.isNullish()) return false;
    if (at) *at = platform::runtime::toNumber(v);
    return true;
}

void store(const keys::RecordKey& list, const std::string& key) {
    Value stored = list.ensure();
    // The entry's value is the current time in milliseconds, which the chest's cooldown needs;
    // storing the same key again replaces the earlier time.
    stored.set(key, Value(data::TimeData::nowMs()));
    list.set(stored);
}
}  // namespace

std::string rewardTag(const qxgame::display::Actor& a) {
    // Drops the first two parts of the name and joins the rest again: "map_3_box_12" gives
    // "box_12". A name with fewer than three parts gives an empty tag.
    auto parts = split(a.getPointLockName(), '_');
    std::string tag;
    for (size_t i = 2; i < parts.size(); ++i) tag += (i > 2 ? "_" : "") + parts[i];
    return tag;
}

// ---- Chest ----

void TreasureChest::onInit() {
    Actor::onInit();
    centre(*this);
    setRewardByTag();
    // For a chest already on record, open() skips the payment and only shows the opened state.
    if (checkIsOpen()) open();
}

void TreasureChest::setRewardByTag() {
    // Kept in a member because xmlData points into this document and would dangle if it were
    // released.
    _table = qxgame::core::DataCore::getXml("treasureChest");
    xmlData = findRow(_table, rewardTag(*this));
    if (xmlData) changeRewardStr(xmlData.attribute("reward").value());
}

void TreasureChest::changeRewardStr(const std::string& text) {
    // Empty text leaves the current rewards as they are instead of clearing them.
    if (text.empty()) return;
    rewardList.clear();
    for (auto& part : split(text, '|')) {
        if (part.empty()) continue;
        auto fields = split(part, ',');
        // Entries are separated by bars and an amount is optional: "1001,50|2003" means 50 of 1001
        // and one of 2003.
        int count = fields.size() >= 2 ? platform::runtime::toInt32(Value(fields[1])) : 1;
        rewardList.emplace_back(fields[0], count);
        const std::string& id = fields[0];
        bool currency = id == "1001" || id == "1002";
        // Only an id the bag does not yet hold asks for a free slot; the two currency ids never
        // do.
        if (!currency && data::Game::bagData && data::Game::bagData->props().cheakAll(id) == 0) ++needSpace;
    }
}

bool TreasureChest::checkIsOpen() const {
    if (isOpen) return true;
    double at = 0;
    bool stored = storedUnder(keys::openTreasureList, curTagName(), &at);
    double cd = xmlData ? xmlData.attribute("cd").as_double() : 0;
    // The cooldown is in seconds and the clock in milliseconds. With cd 60 the chest counts as
    // open up to 59,999 ms after the stored time and can be opened again from 60,000. Without a
    // cooldown a stored entry keeps it open.
    if (cd > 0) return stored && data::TimeData::nowMs() - at < cd * 1000;
    return stored;
}

void TreasureChest::open() {
    if (isOpen) return;
    if (!checkIsOpen()) {
        // A refused reward returns before anything is marked, so the player can make room and try
        // again.
        if (!getReward()) return;
        markPoint();
    }
    isOpen = true;
    changeOpenTexture();
}

bool TreasureChest::getReward() {
    auto& bag = data::Game::bagData;
    // Space is checked before the first item is added, so a reward is never handed out in part:
    // with 3 slots needed and 2 free, the player gets only the message.
    if (bag && bag->spaceGridNum() < needSpace) {
        tip("背包空间不足，请留出" + std::to_string(needSpace) + "个空位");
        return false;
    }
    sound("event_open_trunk");
    if (bag)
        for (auto& [id, n] : rewardList) bag->addProp(id, n);
    return true;
}

void TreasureChest::markPoint() {
    store(keys::openTreasureList, curTagName());
}

void TreasureChest::clearMark() {
    // Replaces the record shared by all chests, not just this chest's entry. storedUnder reads the
    // resulting null as nothing stored.
    keys::openTreasureList.set(Value::null());
}

void TreasureChest::changeOpenTexture() {
    // The shift of 29 up and 1 right belongs to the change of frame and must happen once; open()
    // ensures this by returning early when isOpen is set. Chests with neither this texture nor
    // type 5 are hidden.
    if (currentTextureName() == "treasure_box_0.png") {
        gotoAndStop(frame() + 1);
        setY(y() - 29);
        setX(x() + 1);
    } else if (xmlData && std::string(xmlData.attribute("type").value()) == "5") {
        gotoAndStop(2);
    } else {
        setShow(false);
    }
}

void TreasureChest::bind(platform::runtime::Binding<TreasureChest>& b) {
    b.inherit<Actor>();
    // Write-only in effect: scripts can assign a reward text, but reading the property gives an
    // empty string.
    b.property(
        "reward", [](TreasureChest&) { return std::string(); },
        [](TreasureChest& c, std::string v) { c.changeRewardStr(v); });
    b.readonly("isOpen", [](TreasureChest& c) { return c.isOpen; });
    b.readonly("needSpace", [](TreasureChest& c) { return c.needSpace; });
    b.method("open", &TreasureChest::open).method("checkIsOpen", &TreasureChest::checkIsOpen);
}

// ---- Fruit ----

void Fruit::increase(const std::string& text) {
    if (text.empty()) {
        // A fruit with nothing to give counts as taken, so getFruit() returns at once.
        isGet = true;
        return;
    }
    std::string t = text;
    // Full-width commas become plain ones before the split. One takes several bytes in UTF-8, so
    // its string size is used for the length to replace.
    for (size_t at; (at = t.find("，")) != std::string::npos;) t.replace(at, std::string("，").size(), ",");
    auto fields = split(t, ',');
    increaseType = fields[0];
    increaseValue = fields.size() > 1 ? platform::runtime::toNumber(Value(fields[1])) : 0;
    const char* name = increaseType == "1" ? "attack.png" : increaseType == "2" ? "blood.png" : nullptr;
    auto texture = name && _atlas ? _atlas->getTexture(name) : nullptr;
    if (texture) {
        if (_picture) _picture->removeFromParent();
        _picture = platform::display::Image::create(texture);
        // Centred on the fruit's origin and then 2 px further left: a picture 20 wide sits at x =
        // -12.
        _picture->setX(-_picture->width() / 2 - 2);
        _picture->setY(-8);
        addChild(_picture);
    }
    isGet = false;
}

void Fruit::onInit() {
    Actor::onInit();
    centre(*this);
    // Must come before the check below, because increase() sets isGet itself and would otherwise
    // undo the result of getFruit().
    setIncreaseByTag();
    if (checkIsGet()) getFruit();
}

void Fruit::setIncreaseByTag() {
    _table = qxgame::core::DataCore::getXml("increaseParamList");
    std::string map = qxgame::display::poltMapName(world.lock().get());
    // The map name is part of the search, so the same tag can stand for different fruit on
    // different maps.
    xmlData = findRow(_table, rewardTag(*this), &map);
    if (xmlData)
        increase(std::string(xmlData.attribute("type").value()) + "," + xmlData.attribute("value").value());
}

bool Fruit::checkIsGet() const {
    return isGet || storedUnder(keys::getFruitList, curTagName());
}

void Fruit::getFruit() {
    if (isGet) return;
    if (!checkIsGet()) {
        if (!getIncrease()) return;
        markPoint();
    }
    isGet = true;
    changeOpenTexture();
}

bool Fruit::getIncrease() {
    if (increaseType.empty()) return false;
    auto h = hero(*this);
    auto* a = h ? h->attribute.get() : nullptr;
    // The fraction is cut off, so 2.9 raises the attribute by 2.
    int value = static_cast<int>(increaseValue);
    if (a && increaseType == "1") {
        a->set("power", a->ceData().getValue("power") + value);
        tip("获得力量果实，攻击力永久上升" + std::to_string(value));
    } else if (a && increaseType == "2") {
        int hpmax = a->ceData().getValue("hpmax") + value;
        a->hpmax(hpmax);
        // Current health rises with the maximum but never above it: 80 of 100 with a gain of 20
        // becomes 100 of 120.
        a->hp(std::min(a->hp() + value, hpmax));
        tip("获得生命果实，生命值永久增加" + std::to_string(value));
    }
    sound("21_getFruit");
    return true;
}

void Fruit::markPoint() {
    store(keys::getFruitList, curTagName());
}

void Fruit::clearMark() {
    keys::getFruitList.set(Value::null());
}

void Fruit::changeOpenTexture() {
    if (_picture) _picture->setVisible(false);
}

void Fruit::bind(platform::runtime::Binding<Fruit>& b) {
    b.inherit<Actor>();
    b.property(
        "increase", [](Fruit&) { return std::string(); }, [](Fruit& f, std::string v) { f.increase(v); });
    b.readonly("isGet", [](Fruit& f) { return f.isGet; });
    b.method("getFruit", &Fruit::getFruit).method("checkIsGet", &Fruit::checkIsGet);
}

// ---- Apples ----

void Apple::onInit() {
    isTouch(true);
    EventActor::onInit();
    auto w = world.lock();
    // The first touch of an apple sets this flag; until then no picking times are looked at and
    // this apple is simply shown.
    if (!flag("是否第一次进入此场景")) {
        setShow(true);
    } else if (w) {
        for (const char* name : {"apple_rest4", "apple_rest3", "apple_rest2", "apple_rest1"}) {
            if (!flag(name)) continue;
            auto a = w->getActorFormName(name);
            // An apple picked less than 30 seconds ago stays hidden; at exactly 30,000 ms it is
            // back. The test covers all four names and is made at set-up, not on each frame.
            if (a) a->setShow(data::TimeData::nowMs() - keys::appleRest(name).get() >= 30000);
        }
    }
    setX(x() + 15);
    setY(y() + 17);
}

void Apple::onTouchBegin(const platform::display::Touch&) {
    addFlag("是否第一次进入此场景");
    if (getName() == "apple") {
        if (keys::apple.get() != 1) fall();
        return;
    }
    pick();
}

void Apple::fall() {
    // The new name and the saved mark are both set before the tween starts, so another touch
    // cannot begin a second fall.
    setName("apple_rest");
    keys::apple.set(1);
    auto me = sharedOf(this);
    // The starting x is kept so that both later moves are measured from it: from 400 the apple
    // goes to 370 and then 350, not 320.
    double x0 = x();
    auto& j = Juggler::shared();
    auto first = j.tween(me, 0.5);
    first->animate("y", 306);
    // The story moves on when the apple lands, not when it is touched: the cow is knocked out, the
    // flags are set, the event ends and the task completes. Then the apple bounces up a little and
    // rolls away to the left.
    first->onComplete = [this, me, x0] {
        if (auto& kills = data::Game::killData) kills->add("cow");
        auto w = world.lock();
        if (w)
            if (auto cow =
                    std::dynamic_pointer_cast<qxgame::display::DragonActor>(w->getActorFormName("cow")))
                cow->playAction("晕倒");
        addFlag("牛炖是否晕倒");
        addFlag("完成砸晕牛炖任务");
        addFlag("树上苹果已掉落");
        if (w)
            if (auto e = w->getEventFormName("event1")) e->eventOver();
        sound("event_apple_knock");
        if (auto& tasks = data::Game::taskData) tasks->complete("611009");
        auto second = Juggler::shared().tween(me, 0.3, "easeOut");
        second->animate("y", 290).animate("rotation", -5 * M_PI / 180).animate("x", x0 - 30);
        second->onComplete = [this, me, x0] {
            auto third = Juggler::shared().tween(me, 0.4, "easeIn");
            third->animate("y", 400).animate("rotation", -80 * M_PI / 180).animate("x", x0 - 50);
            third->onComplete = [this] { lockPoint(); };
        };
    };
}

void Apple::pick() {
    std::string name = getName();
    // onInit needs both marks: the flag says this apple was picked at all, the time says how long
    // ago.
    keys::appleRest(name).set(data::TimeData::nowMs());
    addFlag(name);
    if (auto& bag = data::Game::bagData) bag->addProp("6011");
    // Switched off at once, since the flight lasts half a second and another touch would add a
    // second item to the bag.
    isTouch(false);
    auto h = hero(*this);
    auto t = Juggler::shared().tween(sharedOf(this), 0.5, "easeInOut");
    // The target is the hero's position at this moment, 50 px up; the apple does not follow later
    // movement. Without a hero it stays in place and is hidden after the same delay.
    if (h) t->animate("x", h->x()).animate("y", h->y() - 50);
    t->onComplete = [this] { setShow(false); };
}

// ---- Recipe scroll and decorations ----

void Jigsaw::onFrame() {
    EventActor::onFrame();
    auto& f = data::storyFlags();
    if (flag("食谱不出现")) {
        // These flags act as one-time commands: each is removed when it is carried out. If both
        // are set, hiding comes first and the scroll ends up visible.
        if (f.removeEvent) f.removeEvent("食谱不出现");
        setShow(false);
    }
    if (flag("食谱出现")) {
        if (f.removeEvent) f.removeEvent("食谱出现");
        setShow(true);
    }
    if (!show) return;
    // The direction changes only at the limits and is kept in between, so the scroll drifts
    // between 715 and 730. At 0.25 px a call, the 15 px take 60 calls each way.
    if (y() <= 715)
        _dir = 0.25;
    else if (y() >= 730)
        _dir = -0.25;
    setY(y() + _dir);
}

void NewYearObject::onInit() {
    Actor::onInit();
    setShow(flag("展示新春挂件"));
}

void NewYearObject::onFrame() {
    Actor::onFrame();
    if (_ended || !flag("新年活动已结束")) return;
    // Latched so that the object is hidden just once and the flag is not looked up again.
    _ended = true;
    setShow(false);
}

// ---- Door ----

void WarpDoor::onInit() {
    Actor::onInit();
    if (auto& picture = display()) {
        double w = picture->width(), h = picture->height();
        // The door's origin moves to the bottom centre of its picture while the picture moves back
        // by the same amount, so nothing shifts on screen. For a 40 by 80 picture the origin goes
        // 20 right and 80 down.
        setX(x() + w / 2);
        setY(y() + h);
        picture->setX(picture->x() - w / 2);
        picture->setY(picture->y() - h);
    }
    lockBounds();
}

void WarpDoor::onPoltEvent() {
    // An empty warpTo is passed as no value at all, not as an empty name. Without a script core
    // the door does nothing.
    if (auto& agent = qxgame::core::ScriptCore::scriptCore)
        agent->goMap(warpTarget, warpTo.empty() ? std::nullopt : std::optional<std::string>(warpTo));
}

void WarpDoor::bind(platform::runtime::Binding<WarpDoor>& b) {
    b.inherit<Actor>();
    b.property("warpTarget", &WarpDoor::warpTarget).property("warpTo", &WarpDoor::warpTo);
    b.property("isCanAsk", &WarpDoor::isCanAsk);
}

}  // namespace game::actor
