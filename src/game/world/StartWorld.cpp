/*
 * Runs the campsite, which is also the title screen: the title's buttons lie over the loaded map,
 * and pressing play either opens the camp itself or fades over to the saved map. isStart separates
 * the two phases. Story flags carry most of the progress between visits; onInit() sets the NPCs
 * and touch events from them, and the start's pop-ups report their closing through flags that
 * onFrame() polls. Delayed calls name this world as owner and hold it weakly, and dispose()
 * cancels them before the base teardown.
 */
#include "game/world/StartWorld.hpp"

#include <cmath>
#include <limits>

#include "game/actor/GameActor.hpp"
#include "game/actor/MapObjects.hpp"
#include "game/actor/Npcs.hpp"
#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameEquipData.hpp"
#include "game/data/GameMsgManage.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/data/TimeData.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/TextField.hpp"
#include "platform/net/Settings.hpp"
#include "platform/runtime/Convert.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/core/SoundCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/DragonActor.hpp"
#include "qxgame/display/EventDisplay.hpp"
#include "qxgame/display/ViewHabits.hpp"
#include "qxgame/display/WorldState.hpp"
#include "qxgame/log.hpp"
#include "qxgame/tmx/Map.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"
#include "sdk/ZarpSDK.hpp"

namespace game::world {

using data::Game;
using platform::runtime::Args;
using platform::runtime::Value;
using qxgame::core::DataCore;
using qxgame::core::GameCore;
using qxgame::core::PoltCore;
namespace display = platform::display;
namespace habits = qxgame::display::habits;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
// The order counts: onTriggered() reaches the music button as index 1, and showBtn() places index
// 0 nearest to the setting button.
const char* const FAN[] = {"home_btn_about", "home_btn_music", "home_btn_reset"};

// An online parameter; without the native SDK there is none, not even the default.
std::string online(const std::string& key, const std::string& def) {
    if (!Game::zarpsdk) return "";
    return Game::zarpsdk->getOnlineString(key, def).value_or("");
}

int32_t onlineInt(const std::string& key, const std::string& def) {
    return platform::runtime::toInt32(Value(online(key, def)));
}

std::string channel() {
    return Game::zarpsdk ? Game::zarpsdk->getChannel() : "";
}

bool has(const std::string& flag) {
    return PoltCore::hasEvent(flag);
}

void addOnce(const std::string& flag) {
    // Checked first, so code that runs on every visit does not record the same flag again.
    if (!has(flag)) PoltCore::addEvent(flag);
}

std::shared_ptr<data::GameTaskData> taskBook() {
    // Null when there is no task book or it is of another type; callers take that as "no such
    // task".
    return std::dynamic_pointer_cast<data::GameTaskData>(Game::taskData);
}

bool isCurTask(const std::string& id) {
    auto book = taskBook();
    return book && book->checkIsCurTask(id);
}

std::shared_ptr<display::Texture> picture(const std::string& name) {
    return habits::texture(name, "StartWorld");
}

std::shared_ptr<display::Image> image(const std::string& name) {
    auto t = picture(name);
    // A missing picture becomes a transparent one of 1 by 1, so layout code can go on reading its
    // width and height.
    return display::Image::create(t ? t : display::Texture::fromColor(1, 1, 0x00000000));
}

void skin(platform::ui::Button& b, const std::string& texture) {
    b.setDefaultSkin(image(texture));
    // The size is read right below, so the new skin has to be laid out first. With the pivot in
    // the middle, the button stays centred on its position when a skin of another size is put on.
    b.validate();
    b.setPivotX(b.width() / 2);
    b.setPivotY(b.height() / 2);
}

std::shared_ptr<platform::ui::Button> button(const std::string& name) {
    auto b = platform::ui::Button::create();
    // The texture name doubles as the button's name, by which onTriggered() tells the buttons
    // apart.
    b->setName(name);
    skin(*b, name);
    return b;
}

double stageW() {
    return habits::stageWidth();
}
double stageH() {
    return habits::stageHeight();
}

platform::anim::Juggler& juggler() {
    return platform::anim::Juggler::shared();
}

// Sets a view's field, or calls its operation of that name with the value.
void hand(platform::runtime::HostObject& view, std::string_view name, const Value& v) {
    auto* b = dynamic_cast<platform::runtime::Bindable*>(&view);
    // An object that is not Bindable, or has no method bound under this name, gets a field
    // instead.
    if (b && b->binding().method(name)) {
        Value args[] = {v};
        b->callMethod(name, Args(args, 1));
    } else {
        view.setField(name, v);
    }
}

}  // namespace

// Both happiness values stay NaN until the feeding view reports in giveFood(); every ordered
// comparison with NaN is false.
StartWorld::StartWorld(std::string mapName, std::optional<std::string> targetName)
    : GameWorld(std::move(mapName), std::move(targetName)), _totalHappy(NaN), _lastHappy(NaN) {}

std::weak_ptr<StartWorld> StartWorld::weakStart() {
    // shared_from_this() needs a shared_ptr that already owns the world, so this must not be
    // called from the constructor.
    return std::static_pointer_cast<StartWorld>(shared_from_this());
}

void StartWorld::createRole(const std::vector<std::string>& roles) {
    // The saved map is a file name, hence the added extension: for the target "camp", a save of
    // "camp.tmx" or no save at all creates the hero here. For any other save the hero is left out,
    // and changeMap() reads the missing hero as the sign to load the saved map.
    std::string saved = DataCore::getString("saveMap").value_or("");
    // Loaded at launch without being recorded: a save made elsewhere leaves the campsite heroless.
    if (saved.empty() || saved == targetName() + ".tmx")
        GameWorld::createRole(roles);
    else
        GameWorld::createRole({});
}

void StartWorld::addStateContent(const std::shared_ptr<qxgame::display::WorldState>& state) {
    GameWorld::addStateContent(state);
    // Hidden in two ways while the title is up: onStart() gives back the visibility, changeMap()
    // the alpha. Both are needed before the display can be seen.
    if (isStart || !state) return;
    state->setAlpha(0);
    state->setVisible(false);
}

// ---- start ----

void StartWorld::onInit() {
    GameWorld::onInit();
    // Purchases whose grant still waits are granted once, before anything reads the bag.
    if (!Game::resumePayList.empty()) Game::replayPaidCodes();
    // The callback captures nothing and only writes to the data store, so a reply that comes after
    // this world is gone does no harm to it.
    data::TimeData::getTimer([](int32_t y, int32_t m, int32_t d) {
        DataCore::updateValue("overview_last_fullYear", Value(y));
        DataCore::updateValue("overview_last_month", Value(m));
        DataCore::updateValue("overview_last_date", Value(d));
    });
    isLimitProp = true;
    // A flag left over after the purchase would hold up the start: onStart() would show no
    // package, yet still hold changeMap() back because of the flag.
    if (has("弹出礼包") && DataCore::getBoolean("isBuyAdventurePackage")) PoltCore::removeEvent("弹出礼包");
    if (online("newyeartime", "") == "true") _cookWait = COOK_WAIT_NEW_YEAR;

    setEvent("event_lost", false);
    auto businessman = npc("businessman");
    auto chatty = std::dynamic_pointer_cast<actor::GameActor>(businessman);
    // The merchant is kept quiet until his shop event is opened; openProfiteersEvent() turns this
    // on again.
    if (chatty && !has("开启奸商商店事件")) chatty->isShowMsg = false;
    if (has("已打开营地荆棘")) openThoms();
    auto self = weakStart();
    juggler().delayedCall(
        [self] {
            // The hero is looked up when the call fires, 0.3 seconds later, and is skipped when
            // there is none or it has no attributes.
            auto w = self.lock();
            auto hero = w ? w->_role : nullptr;
            if (hero && hero->attribute) hero->attribute->hp(hero->attribute->hpmax());
        },
        0.3, static_cast<const platform::runtime::HostObject*>(this));
    // The turkey and its event go together: on once an octopus boss has been counted as killed,
    // off again after the turkey has been visited.
    bool turkey = Game::killData && Game::killData->getCount("boss_octopus") > 0 && !has("访问过鸡");
    if (auto t = npc("camp_turkey")) t->setShow(turkey);
    setEvent("camp_event", turkey);
    if (businessman) {
        // In his default story the merchant has "a" off and "ask" left as the map has it. In any
        // other story the two swap, the same state that newEvent() sets.
        bool plain = businessman->getEventPolt() == PoltCore::defaultState;
        setEvent("a", !plain);
        if (!plain) setEvent("ask", false);
    }
    if (!has("开启南瓜屋事件")) setEvent("novice_warehouse", false);
    if (!has("开启奸商商店事件")) setEvent("novice_profiteersEvent", false);
    (void)event("fireNoviceEvent");  // named here when missing; the step then skips its rule
    if (GameCore::soundCore) GameCore::soundCore->playBGSound("campsite");
    if (DataCore::getString("role_name").value_or("").empty()) updateName();
    data::TimeData::getTimer([](int32_t y, int32_t m, int32_t d) {
        DataCore::updateValue("fullYear_last", Value(y));
        DataCore::updateValue("month_last", Value(m));
        DataCore::updateValue("date_last", Value(d));
    });
    initNewYear();
    if (!isStart) showTitle();
}

void StartWorld::initNewYear() {
    auto fish = npc("xyb1");
    // Hidden first and shown again only by the checks below: during the activity with the shop
    // open, or after the fourth task.
    if (fish) fish->setShow(false);
    // Cannot collide with the later change of the same NPC to "商店", which requires the very flag
    // that must be absent here.
    if (has("已开启商店功能") && !has("已经吃鸡")) PoltCore::changePoltState("businessman", "商店3");
    int32_t Y = onlineInt("new_year_activity", "2018"), M = onlineInt("new_year_activity_month", "2");
    int32_t D = onlineInt("new_year_activity_day", "12"), C = onlineInt("danianchuyi", "16");
    int32_t L = onlineInt("new_year_activity_last_day", "21");
    // The date of the latest reply that has come in: this visit's own comes later.
    auto year = static_cast<int32_t>(DataCore::getNumber("fullYear_last"));
    auto month = static_cast<int32_t>(DataCore::getNumber("month_last"));
    auto d = static_cast<int32_t>(DataCore::getNumber("date_last"));
    // A stored year of 0 is ruled out, so a date that was never filled in cannot match an online
    // year that also came out as 0.
    if (year != 0 && year == Y && month == M) {
        // With the default days D = 12, C = 16 and L = 21, day 14 is inside the activity but
        // before its second part, day 18 is in both, and day 22 goes to the clean-up below.
        bool inside = D <= d && d <= L;
        if (inside) addOnce("展示新春挂件");
        if (inside && has("已开启商店功能")) {
            addOnce("新年活动");
            if (fish) fish->setShow(true);
        }
        if (C <= d && d <= L && has("已经吃鸡")) {
            addOnce("初一开始");
            // These checks do not exclude one another. When several hold on one visit, the story
            // of "xyb1" is changed more than once, in this order.
            if (!has("年年有鱼剧情") && isCurTask("614003")) PoltCore::changePoltState("xyb1", "年年有鱼");
            if (isCurTask("614004")) PoltCore::changePoltState("xyb1", "抓住胃_接受任务");
            if (has("已获得新衣服") && !has("小鱼饼的新年装扮")) PoltCore::changePoltState("xyb1", "新衣服");
            if (has("已开启商店功能") && !has("商店剧情")) PoltCore::changePoltState("businessman", "商店");
        }
        if (d > L) {
            // The running flags go and the ended flag comes. The flag "展示新春挂件" is left set, which
            // is why onStart() asks for the ended flag as well before it shows the tips.
            PoltCore::removeEvent("新年活动");
            PoltCore::removeEvent("初一开始");
            addOnce("新年活动已结束");
            PoltCore::removeEvent("新春活动提示事件");
            if (auto book = taskBook())
                for (const char* id : {"614001", "614002", "614003", "614004"})
                    if (book->checkIsCurTask(id)) book->remove(id);
        }
    }
    if (has("小鱼饼的新年装扮"))
        if (auto dragon = std::dynamic_pointer_cast<qxgame::display::DragonActor>(fish))
            dragon->playAction("待机_年装");
    // Stands last and outside the date check, so it overrides the hiding at the top on any day.
    if (has("完成新春任务四") && fish) fish->setShow(true);
}

// ---- the title ----

void StartWorld::showTitle() {
    auto house = npc("campsite_house");
    double mx = house ? house->x() : 0, sw = stageW(), sh = stageH();
    // An invisible marker at the house's x serves as the focus while the title is up, since there
    // may be no hero. onStart() hands the focus on to the hero or the house.
    _marker = std::make_shared<display::Sprite>();
    _marker->addChild(display::Quad::create(50, 50, 0x000000));
    _marker->setX(mx);
    _marker->setVisible(false);
    addChild(_marker);
    founcDisplay = _marker;
    moveMap(1);

    auto logo = image("home_logo.png");
    logo->setPivotX(logo->width() / 2);
    logo->setX(mx);
    logo->setTouchable(false);
    addChild(logo);

    _play = std::make_shared<actor::StartPlay>();
    _play->setName("StartPlay");
    // Counted down so that picture 1 is added last and lies on top of the others.
    for (int n = 4; n >= 1; --n) {
        auto img = image("home_btn_play_" + std::to_string(n) + ".png");
        img->setPivotX(img->width() / 2);
        img->setPivotY(img->height() / 2);
        if (n == 1) img->setX(6);
        _play->addChild(img);
    }
    _play->setX(mx);
    _play->setY(sh / 2 + 100);
    auto self = weakStart();
    // The world owns the button, so a strong pointer in its callback would form a cycle that keeps
    // both alive.
    _play->call = [self] {
        if (auto w = self.lock()) w->onStart();
    };
    addChild(_play);
    // Not registered under this world as owner, so cancelling by owner misses it; dispose()
    // removes it by its target.
    auto pulse = juggler().tween(_play, 0.5, "easeIn");
    pulse->scaleTo(1.2);
    pulse->repeatCount = 0;
    pulse->reverse = true;

    auto listen = [self](const std::shared_ptr<platform::ui::Button>& b) {
        // The name is copied at this point, so a button has to have its final name before listen()
        // is called; the setting button is renamed first for that reason.
        std::string name = b->name();
        b->addEventListener("triggered", [self, name](platform::runtime::Event&) {
            if (auto w = self.lock()) w->onTriggered(name);
        });
    };
    auto setting = button("home_btn_setting");
    setting->setName("setting");
    // The title is centred on mx, so mx + sw / 2 is the right edge of the stage. With mx = 1000,
    // sw = 800 and a button 60 wide, x is 1280 and the button ends at 1310, 90 short of the edge
    // at 1400.
    setting->setX(mx + sw / 2 - setting->width() / 2 - 90);
    setting->setY(_play->y() + 40);
    _setting = setting;
    if (Game::zarpsdk && Game::zarpsdk->isOpen("announcement")) {
        auto gg = button("gg");
        gg->setX(mx - sw / 2 + 85);
        gg->setY(70);
        addChild(gg);
        listen(gg);
    }
    _fan.clear();
    for (const char* name : FAN) {
        auto b = button(name);
        // The sound may already be off when the title is built, and onTriggered() changes the skin
        // only on a press.
        if (std::string(name) == "home_btn_music" && GameCore::soundCore &&
            GameCore::soundCore->volume() == 0)
            skin(*b, "home_btn_music_2");
        // The fan starts folded: its buttons lie unseen and untouchable at the setting button's
        // place until showBtn() moves them.
        b->setX(setting->x());
        b->setY(setting->y());
        b->setAlpha(0);
        b->setTouchable(false);
        addChild(b);
        listen(b);
        _fan.push_back(b);
    }
    addChild(setting);  // above the fan, which rises out from under it
    listen(setting);

    auto badge = image("hall_zizhi");
    badge->setPivotX(badge->width() / 2);
    badge->setX(mx);
    badge->setY(_play->y() + 90);
    badge->setTouchable(false);
    addChild(badge);

    if (channel() == "wo") {
        std::string notice = platform::net::Settings::get("wo_registration_notice");
        if (notice.empty())
            qxgame::log("渠道登记信息未设置：", "wo_registration_notice");
        else
            pushView("game.view.MsgView", false, false, {Value(notice)});
    }
}

void StartWorld::onTriggered(const std::string& name) {
    if (name == "home_btn_music") {
        auto* sound = GameCore::soundCore.get();
        if (!sound) return;
        // Switches between silent and full only: a volume of 0.4 goes to 0 and comes back as 1.
        sound->volume(sound->volume() == 0 ? 1 : 0);
        if (auto b = std::dynamic_pointer_cast<platform::ui::Button>(_fan[1]))
            skin(*b, sound->volume() == 0 ? "home_btn_music_2" : "home_btn_music");
    } else if (name == "setting") {
        // Locked so that a second press cannot turn the fan round in mid-move; the tweens of
        // showBtn() unlock it when they end.
        _setting->setTouchable(false);
        for (size_t i = 0; i < _fan.size(); ++i) showBtn(i);
        // Flipped after the loop, because showBtn() reads the state from before the press to
        // choose the direction.
        _fanOpen = !_fanOpen;
    } else if (name == "home_btn_about") {
        pushView("game.view.AboutView", true, true);
    } else if (name == "home_btn_reset") {
        pushView("game.view.ResetView", true, true);
    } else if (name == "gg") {
        if (Game::zarpsdk) Game::zarpsdk->openAnnouncement();
    }
}

void StartWorld::showBtn(size_t i) {
    auto b = _fan[i];
    b->setTouchable(false);
    bool opening = !_fanOpen;
    // With the setting button at y = 500 and fan buttons 60 high, the three open to 430, 365 and
    // 300, which leaves gaps of 5. Closing brings them all back to 500.
    double y = opening ? _setting->y() - 5 - (i + 1) * (b->height() + 5) : _setting->y();
    auto t = juggler().tween(b, 0.25, "easeOutBack");
    t->animate("y", y);
    t->fadeTo(opening ? 1 : 0);
    std::weak_ptr<display::DisplayObject> weakB = b, weakSetting = _setting;
    t->onComplete = [weakB, weakSetting, opening] {
        // Only a button that has opened takes touches again; a folded one stays off, as it lies
        // under the setting button.
        if (auto btn = weakB.lock(); btn && opening) btn->setTouchable(true);
        if (auto s = weakSetting.lock()) s->setTouchable(true);
    };
}

void StartWorld::onStart() {
    if (isStart) return;  // a second press of the pulsing button starts nothing twice
    isStart = true;
    if (_state) _state->setVisible(true);
    if (_role)
        founcDisplay = _role;
    else if (auto house = npc("campsite_house"))
        founcDisplay = house;
    bool newYear = has("展示新春挂件") && !has("新年活动已结束");
    bool package = has("弹出礼包") && !DataCore::getBoolean("isBuyAdventurePackage");
    bool shop = has("已开启商店功能");
    if (newYear || package || shop) {
        auto self = weakStart();
        // One call, so the pushes keep this order: the sign-in ends on top.
        juggler().delayedCall(
            [self, newYear, package, shop] {
                auto w = self.lock();
                if (!w) return;
                if (newYear) w->pushView("game.view.NewYearTipsView", true, true);
                if (package) w->showBuyReward();
                if (shop) w->pushView("game.view.SignListView", false, true);
            },
            1.2, static_cast<const platform::runtime::HostObject*>(this));
    }
    // Called at once only when neither the sign-in nor the package stands in the way; otherwise
    // their closing flags, polled in onFrame(), lead to it.
    if (!shop && !has("弹出礼包")) changeMap();
    if (!has("已出现过序章")) pushView("game.view.PrologueView", true, false);
}

// ---- each step ----

void StartWorld::onFrame() {
    GameWorld::onFrame();
    // The close signals of the start's pop-ups, also while the world is off the stage.
    if (has("已退出新春活动提示")) {
        changeMap();
        // Taken down once handled; left set, it would call changeMap() again on every frame.
        PoltCore::removeEvent("已退出新春活动提示");
    }
    if (has("已退出签到")) {
        // While the package or the activity's tips are still open, the map change is left to their
        // own closing flags.
        if (!has("弹出礼包") && !has("新春活动提示事件")) changeMap();
        PoltCore::removeEvent("已退出签到");
    }
    if (has("退出弹出礼包")) {
        // Removed before the delay is set up, or each frame of the 1.2 seconds would queue another
        // call.
        PoltCore::removeEvent("退出弹出礼包");
        auto self = weakStart();
        juggler().delayedCall(
            [self] {
                auto w = self.lock();
                if (w && !has("新春活动提示事件")) w->changeMap();
            },
            1.2, static_cast<const platform::runtime::HostObject*>(this));
    }
    if (!parent()) return;
    // Looked up without event(), which would log a missing name on every frame; onInit() has
    // already named it.
    if (auto fire = getEventFormName("fireNoviceEvent"))
        fire->available(Game::menuData && Game::menuData->curMenuCount() > 0);
    // The second half of roleMoveToWarehouse(). The test is "at or past" because a step may jump
    // over the exact x, and the lock is cleared first so that the arrival is handled once.
    if (isLockRoleRun && _role && _role->x() <= WAREHOUSE_X) {
        isLockRoleRun = false;
        _role->move("");
        autoOn(true);
        if (_state) _state->setTouchable(true);
        // Needed on top of the call below: without this flag onInit() would switch the merchant's
        // event and messages off again on the next entry.
        addOnce("开启奸商商店事件");
        openProfiteersEvent();
        playEventStory("novice_warehouse2", false);
    }
}

void StartWorld::changeMap() {
    if (_role) {
        // With a hero the camp is the map to play, so nothing is loaded and only the status
        // display fades in.
        if (_state) juggler().tween(_state, 0.5)->fadeTo(1);
        return;
    }
    if (_black) return;  // the load is on its way
    _black = display::Quad::create(stageW(), stageH(), 0x000000);
    _black->setAlpha(0);
    _black->setTouchable(false);
    // A child of the world's parent, not of the world, so it does not go away with the world's own
    // children; dispose() takes it out by hand.
    if (auto* root = parent()) root->addChild(_black);
    auto self = weakStart();
    juggler().delayedCall(
        [self] {
            auto w = self.lock();
            if (!w || !w->_black) return;
            // The fade starts after one second and takes half a second, so the load begins about
            // 1.5 seconds after changeMap(), behind a fully black screen.
            auto fade = juggler().tween(w->_black, 0.5);
            fade->fadeTo(1);
            fade->onComplete = [self] {
                auto w = self.lock();
                if (!w) return;
                // Held separately before the load, because changing the map may tear this world
                // down and clear its members. The local w keeps the object itself alive until the
                // callback returns.
                auto state = w->_state;
                std::string map = DataCore::getString("saveMap").value_or("");
                if (GameCore::currentCore)
                    GameCore::currentCore->loadTMXMap(map, DataCore::getString("saveMapTarget"));
                if (state) state->setAlpha(1);
            };
        },
        1, static_cast<const platform::runtime::HostObject*>(this));
}

void StartWorld::dispose() {
    if (disposed()) return;
    juggler().cancelOwner(static_cast<const platform::runtime::HostObject*>(this));
    // Tweens are removed by target, as they were not created under this world as owner. The casts
    // give the pointers one common type, which the brace list needs, and the members are cleared
    // only after they have served as targets.
    for (auto& d : {std::static_pointer_cast<display::DisplayObject>(_play),
                    std::static_pointer_cast<display::DisplayObject>(_black), _setting})
        if (d) juggler().removeTweens(d.get());
    for (auto& b : _fan) juggler().removeTweens(b.get());
    if (_black) _black->removeFromParent(false);
    GameWorld::dispose();
    _marker = nullptr, _play = nullptr, _setting = nullptr, _black = nullptr;
    _fan.clear();
}

// ---- map objects and views ----

std::shared_ptr<qxgame::display::Actor> StartWorld::npc(const std::string& name) const {
    auto a = getActorFormName(name);
    if (!a) qxgame::log("营地地图缺少NPC：", name);
    return a;
}

std::shared_ptr<qxgame::display::EventDisplay> StartWorld::event(const std::string& name) const {
    auto e = getEventFormName(name);
    if (!e) qxgame::log("营地地图缺少事件：", name);
    return e;
}

void StartWorld::setEvent(const std::string& name, bool on) const {
    if (auto e = event(name)) e->available(on);
}

void StartWorld::playEventStory(const std::string& name, bool required) {
    // An event that the map may leave out is looked up past event(), so its absence is not logged.
    auto e = required ? event(name) : getEventFormName(name);
    auto story = e ? e->polt() : nullptr;
    if (story && poltSystem) poltSystem->poltFormXML(story);
}

std::shared_ptr<display::DisplayObject> StartWorld::pushView(const std::string& cls, bool modal, bool fade,
                                                             std::vector<Value> args) {
    auto view =
        std::dynamic_pointer_cast<display::DisplayObject>(game::view::createByName(cls, std::move(args)));
    // A class name that gives no display object pushes nothing and returns null; updateName()
    // relies on that to stop early.
    if (view) qxgame::core::SceneCore::pushView(view, modal, fade ? qxgame::ui::Fade::cls() : nullptr);
    return view;
}

// ---- operations ----

void StartWorld::newEvent() {
    setEvent("ask", false);
    setEvent("a", true);
}

void StartWorld::showNovice(const std::string& tag) {
    // Only these tags have a guide shown; any other is ignored without a log line.
    static const char* const tags[] = {"001", "001_2", "002", "013", "022"};
    for (const char* t : tags)
        if (tag == t) {
            game::view::NoviceBootView::showGuide(tag);
            return;
        }
}

void StartWorld::TurkeyShow() {
    auto turkey = npc("camp_turkey");
    if (!turkey) return;
    if (auto dragon = std::dynamic_pointer_cast<qxgame::display::DragonActor>(turkey))
        dragon->playAction("移动");
    turkey->setScaleX(-turkey->scaleX());
    auto walk = juggler().tween(turkey, 2);
    // Counted from the present position: a turkey at 1400 walks to 400 in two seconds and is
    // hidden only on arrival.
    walk->animate("x", turkey->x() - 1000);
    std::weak_ptr<qxgame::display::Actor> weak = turkey;
    walk->onComplete = [weak] {
        if (auto t = weak.lock()) t->setShow(false);
    };
}

void StartWorld::openThoms() {
    addOnce("已打开营地荆棘");
    if (auto hurt = event("hurt_event"); hurt && hurt->available()) hurt->available(false);
    // yMove() gets the difference to a fixed height, so thorns already in place get 0 when
    // onInit() calls this again. From y = 1300, thorn 0 gets 300 and thorn 1 gets -168.
    for (int i = 0; i < 3; ++i)
        if (auto thorn = std::dynamic_pointer_cast<qxgame::display::BodyDisplayObject>(
                npc("thoms" + std::to_string(i))))
            thorn->yMove((i == 1 ? 1132 : 1600) - thorn->y());
}

void StartWorld::showBuyReward() {
    bool review = !Game::zarpsdk || Game::zarpsdk->isReview();
    const char* cls = nullptr;
    // At most one package comes up, in the order first charge, new, adventure. Without the SDK the
    // game counts as under review and online() gives an empty text, so the first-charge package is
    // passed over.
    if ((online("isShowFirstPackage", "false") == "true" || !review) &&
        !DataCore::getBoolean("isGetFirstChargePackage"))
        cls = "game.view.FirstChargePackage";
    else if (!DataCore::getBoolean("isBuyNewPackage"))
        cls = "game.view.NewPackage";
    else if (!DataCore::getBoolean("isBuyAdventurePackage"))
        cls = "game.view.AdventurePackage";
    if (cls) pushView(cls, true, true);
}

void StartWorld::businessmanTurnRight() {
    if (auto b = npc("businessman")) b->setScaleX(-b->scaleX());
}

void StartWorld::afterGetTask() {
    if (DataCore::getBoolean("isBuyNewPackage") && DataCore::getBoolean("isBuyAdventurePackage")) return;
    std::string c = channel();
    // Only the flag is set here; the pop-up itself comes from onStart().
    if (c != "wo" && c != "play") addOnce("弹出礼包");
}

void StartWorld::cookTime() {
    DataCore::updateValue("cookAfterTime", Value(data::TimeData::nowMs()));
}

bool StartWorld::chargeCookTime() const {
    double since = data::TimeData::nowMs() - DataCore::getNumber("cookAfterTime");
    // The clock counts in milliseconds and _cookWait in seconds: a wait of 60 is over once 60000
    // have passed, that value included.
    return since >= _cookWait * 1000;
}

void StartWorld::addSkin() {
    if (Game::skinData) Game::skinData->addSkin(6);
    if (Game::msgManage) Game::msgManage->pushMsg("获得【金童甘丘丘】，可在衣橱中更换。");
}

void StartWorld::lostXybSKin() {
    if (Game::bagData) Game::bagData->useProp("6040");
}

void StartWorld::giveFood() {
    auto self = weakStart();
    auto fn = Value::function([self](const Value&, Args a) {
        auto w = self.lock();
        if (!w) return Value();
        // Both numbers are stored before the story is played, so a script started by it finds them
        // in place.
        w->_totalHappy = platform::runtime::toNumber(platform::runtime::arg(a, 0));
        w->_lastHappy = platform::runtime::toNumber(platform::runtime::arg(a, 1));
        w->playEventStory("xybHappy_event", true);
        return Value();
    });
    pushView("game.view.GiveView", false, false, {fn});
}

void StartWorld::openWarehouseEvent() {
    setEvent("novice_warehouse", true);
}

void StartWorld::openProfiteersEvent() {
    // This flag reaches beyond the event: onStart() takes it as the condition for the sign-in
    // view, and initNewYear() asks for it too.
    addOnce("已开启商店功能");
    setEvent("novice_profiteersEvent", true);
    if (auto b = std::dynamic_pointer_cast<actor::GameActor>(npc("businessman"))) b->isShowMsg = true;
}

void StartWorld::roleMoveToWarehouse() {
    // Starts a walk that onFrame() ends at WAREHOUSE_X; control and the status display's touches
    // are given back there.
    autoOn(false);
    if (_role) _role->move("left");
    isLockRoleRun = true;
    if (_state) _state->setTouchable(false);
}

void StartWorld::driveAwayFairy() {
    auto fairy = std::dynamic_pointer_cast<actor::Fairy>(getActorFormName("fairy"));
    if (!fairy) return;
    // Control is taken only once the fairy is found. The call that gives it back is set up further
    // down, so an earlier switch followed by the return above would leave the player without it.
    autoOn(false);
    fairy->isCanAsk = false;
    fairy->stopRotate();
    addOnce("小精灵飞走");
    fairy->setScaleX(-1);
    // The flight takes 6 seconds, while control returns and the story goes on after 3, with the
    // fairy still in the air.
    juggler().tween(fairy, 6)->moveTo(198, 1026);
    auto self = weakStart();
    juggler().delayedCall(
        [self] {
            auto w = self.lock();
            if (!w) return;
            w->autoOn(true);
            if (Game::taskData) Game::taskData->complete("612040", false, true);
            w->playEventStory("novice_warehouse3", false);
        },
        3, static_cast<const platform::runtime::HostObject*>(this));
}

void StartWorld::updateName() {
    auto view = pushView("game.view.UpdateName", false, true);
    if (!view) return;
    auto self = weakStart();
    // The view is known here only as a display object, so hand() reaches its members by name,
    // whether they are fields or operations.
    hand(*view, "setUserName", Value(""));
    hand(*view, "onSetUserName", Value::function([self](const Value&, Args a) {
        if (auto w = self.lock()) w->onSetUserName(platform::runtime::toString(platform::runtime::arg(a, 0)));
        return Value();
    }));
    hand(*view, "isHideCloseBtn", Value(true));
}

void StartWorld::onSetUserName(const std::string& name) {
    if (_state) {
        auto* label = _state->getChildByName("pname");
        // The label may be of either text class or missing; a dynamic_cast of null gives null, so
        // both branches are then skipped.
        if (auto* text = dynamic_cast<display::TextField*>(label))
            text->setText(name);
        else if (auto* ui = dynamic_cast<platform::ui::Label*>(label))
            ui->setText(name);
    }
    DataCore::updateValue("role_name", Value(name));
    // Written out at once, because onInit() asks for a name whenever the stored one is empty.
    DataCore::save();
}

// ---- scripts ----

void StartWorld::bind(platform::runtime::Binding<StartWorld>& b) {
    using Fn = std::function<Value(StartWorld&, Args)>;
    using platform::runtime::arg;
    // Wraps an operation without arguments or result: whatever the script passes is ignored, and
    // it gets an empty value back.
    auto none = [](void (StartWorld::*op)()) {
        return Fn([op](StartWorld& w, Args) {
            (w.*op)();
            return Value();
        });
    };
    b.inherit<GameWorld>();
    b.property("isLockRoleRun", &StartWorld::isLockRoleRun);
    b.method("newEvent", none(&StartWorld::newEvent));
    b.method("showNovice", Fn([](StartWorld& w, Args a) {
                 // A missing or null tag becomes the empty text, which matches no guide in
                 // showNovice().
                 w.showNovice(arg(a, 0).isNullish() ? std::string() : platform::runtime::toString(arg(a, 0)));
                 return Value();
             }));
    b.method("TurkeyShow", none(&StartWorld::TurkeyShow));
    b.method("openThoms", none(&StartWorld::openThoms));
    b.method("showBuyReward", none(&StartWorld::showBuyReward));
    b.method("businessmanTurnRight", none(&StartWorld::businessmanTurnRight));
    b.method("afterGetTask", none(&StartWorld::afterGetTask));
    b.method("cookTime", none(&StartWorld::cookTime));
    // Registered without `none`, since the script needs the boolean answer.
    b.method("chargeCookTime", Fn([](StartWorld& w, Args) { return Value(w.chargeCookTime()); }));
    b.method("addSkin", none(&StartWorld::addSkin));
    b.method("lostXybSKin", none(&StartWorld::lostXybSKin));
    b.method("giveFood", none(&StartWorld::giveFood));
    b.method("checkYearFish", Fn([](StartWorld& w, Args) { return Value(w.checkYearFish()); }));
    b.method("openWarehouseEvent", none(&StartWorld::openWarehouseEvent));
    b.method("openProfiteersEvent", none(&StartWorld::openProfiteersEvent));
    b.method("roleMoveToWarehouse", none(&StartWorld::roleMoveToWarehouse));
    b.method("driveAwayFairy", none(&StartWorld::driveAwayFairy));
    b.method("updateName", none(&StartWorld::updateName));
    b.method("changeMap", none(&StartWorld::changeMap));
}

}  // namespace game::world
