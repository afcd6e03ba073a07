/*
 * Holds the content of the tutorial lessons as data: for a tag and a stage width it builds the
 * list of steps, with the holes, labels, dialogue lines and tap actions. Small builders (ring,
 * box, label, line) make a step, below and with adjust it, and the table maps each tag to a
 * function that assembles its row. Builders at the end of the file make the steps that an opening
 * view adds with its own callbacks. Some taps start the next lesson through a delayed showGuide,
 * so the lessons chain without knowing each other's steps. Nothing is kept between calls but
 * constant tables.
 */
#include "game/view/NoviceSteps.hpp"

#include <cmath>
#include <map>

#include "game/data/GameHooks.hpp"
#include "game/view/NoviceBootView.hpp"
#include "game/view/ViewInclude.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/runtime/ClassRegistry.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/core/GameCore.hpp"
#include "qxgame/core/PoltCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/core/SceneCore.hpp"
#include "qxgame/display/Actor.hpp"
#include "qxgame/display/BaseRole.hpp"
#include "qxgame/display/World.hpp"
#include "qxgame/log.hpp"
#include "qxgame/ui/BaseUiEffect.hpp"

namespace game::view::novice {

using platform::runtime::Args;
using platform::runtime::ClassRegistry;
using platform::runtime::HostObject;
using platform::runtime::Value;
using qxgame::core::GameCore;

namespace {

// Controls anchored to the bottom edge or the middle of the stage are measured from this height,
// so H / 2 is 275 in the positions below.
constexpr double H = NoviceBootView::STAGE_HEIGHT;

// ---- What the steps' taps do

// A view by full name on the root, with the fade; nothing (and a log line) when the game has no
// such view.
std::shared_ptr<HostObject> openView(const std::string& cls, bool modal, std::vector<Value> args = {}) {
    // A view that exists but is no display object is still returned, only not pushed, so a
    // non-null result does not mean that something is on screen.
    auto view = createByName(cls, std::move(args));
    auto display = std::dynamic_pointer_cast<platform::display::DisplayObject>(view);
    if (display) qxgame::core::SceneCore::pushView(display, modal, qxgame::ui::Fade::cls());
    return view;
}

// The store frame on a new bag book.
void openBag() {
    // The book is made first because the store frame takes it as its argument; with no book the
    // frame stays closed.
    auto book = createByName("game.view.BagView");
    if (book) openView("game.view.AllStoreView", true, {Value(book)});
}

void openRegionMap() {
    openView("game.view.GameMapView", true);
}

// The story of the NPC whose talk range holds the hero, if there is one.
void talkToNpcInRange() {
    // Both the world and its story system are tested because the tap can come when either is
    // absent; then the tap simply moves the guide on.
    auto w = GameCore::currentWorld();
    if (!w || !w->poltSystem) return;
    if (auto npc = w->getCanMessageNpc()) w->poltSystem->polt(*npc);
}

// An operation that only some worlds have; nothing on the others.
void callWorld(const char* name) {
    // The operation is looked up by name at run time, so this code needs no knowledge of the
    // concrete world class.
    auto w = GameCore::currentWorld();
    if (!w) return;
    try {
        // Testing the name first keeps worlds without the operation quiet. An exception from the
        // call itself ends in the log and does not break off the tap that led here.
        if (w->hasField(name)) w->callMethod(name, {});
    } catch (const std::exception& e) {
        qxgame::log("世界没有此操作", name, e.what());
    }
}

// The tag is captured by value since the call outlives this function. showGuide tests whether the
// guide may show when the delay ends, not when it is scheduled.
void showLater(const std::string& tag, double seconds) {
    platform::anim::Juggler::shared().delayedCall([tag] { NoviceBootView::showGuide(tag); }, seconds);
}

// The store frame closes; the next lesson follows once it has faded.
Action closeStoreThen(const std::string& next) {
    // The returned action runs on a later tap, so it owns its copy of the next tag.
    return [next] {
        data::hooks().closeStore();
        showLater(next, 0.8);
    };
}

// ---- How steps look

struct Place {
    // Centre of a control in stage pixels, as NoviceStep's x and y expect.
    double x, y;
};

// The HUD's controls on a stage of width w.
Place joystick(double) {
    // The joystick keeps to the left edge, so the width is not used; the parameter only gives it
    // the same shape as the others.
    return {170, 450};
}
Place jumpButton(double w) {
    // Right-hand controls are measured from the right edge to stay on target at other widths: for
    // w = 1000 the jump button is at (900, 475) and the attack button at (750, 475).
    return {w - 100, H - 75};
}
Place attackButton(double w) {
    return {w - 250, H - 75};
}
Place talkButton(double w) {
    return {w - 101, H - 211};
}
Place bagButton(double w) {
    return {w - 45, 45};
}
Place mapButton(double w) {
    return {w - 269, 45};
}
Place equipBox(double) {
    return {55, H - 232};
}
Place storeBack(double) {
    return {33, 46};
}

// A ring or a picture over a control, its label above it, and the finger on it.
NoviceStep ring(Place p, const std::string& img, double scale, std::string text, bool hand = true) {
    // The picture serves as the hole, so the step's width and height stay unused and scale alone
    // sets its size. The finger is shifted by 6 pixels each way from its usual place.
    NoviceStep s;
    s.x = p.x, s.y = p.y;
    s.img = img;
    s.scale = scale;
    s.text = std::move(text);
    s.isShowHand = hand;
    s.handOffsetX = 6, s.handOffsetY = 6;
    return s;
}
NoviceStep circle(Place p, double scale, std::string text, bool hand = true) {
    return ring(p, "novice_circle", scale, std::move(text), hand);
}

// For controls that no round picture fits: the hole is a plain rectangle of the given size centred
// on p, and img must stay empty for the size to count.
NoviceStep box(Place p, double width, double height, std::string text, bool hand = true) {
    NoviceStep s;
    s.x = p.x, s.y = p.y;
    s.width = width;
    s.height = height;
    s.text = std::move(text);
    s.isShowHand = hand;
    s.handOffsetX = 6, s.handOffsetY = 6;
    return s;
}

// A label alone, centred on (x, y).
NoviceStep label(Place p, std::string text) {
    NoviceStep s;
    s.x = p.x, s.y = p.y;
    // The length has to be taken before the text is moved out on the next line. It counts
    // characters, not bytes, because frameHeight works on characters and a Chinese one takes three
    // bytes in UTF-8.
    s.offsetY = NoviceBootView::frameHeight(platform::runtime::utf8Length(text)) / 2;
    s.text = std::move(text);
    return s;
}

// A monologue line needs no position, since dialogue mode ignores it; the speaker stays at
// NoviceStep's default name.
NoviceStep line(std::string text, Action fn = nullptr) {
    NoviceStep s;
    s.dialogMode = true;
    s.text = std::move(text);
    s.fn = std::move(fn);
    return s;
}

// Labels at the top of the stage go below their target, those at the right edge to its left.
NoviceStep& below(NoviceStep& s, double dx = 0) {
    // Both offsets are overwritten, so a shift set earlier is lost; call this before any finer
    // adjustment.
    s.offsetY = 110;
    s.offsetX = dx;
    return s;
}

// Returns the step it was given so that it can end a return statement. The callers copy the result
// out, and the reference must not be kept past the life of that step.
NoviceStep& with(NoviceStep& s, Action fn) {
    s.fn = std::move(fn);
    return s;
}

// Shared by the lessons that send the player to the bag. The button lies 45 pixels from the top
// and right edges, hence the frame goes below and 110 pixels to the left.
NoviceStep bagStep(double w, std::string text) {
    auto s = circle(bagButton(w), 0.5, std::move(text));
    below(s, -110);
    return with(s, openBag);
}

// The markup is for dialogue lines, which may hold simple HTML; lesson 019 names the same dish in
// a label and writes it without the tags.
const std::string RED = "<font color='#ff0000'>板砖臭豆腐</font>";

using Table = std::map<std::string, std::function<std::vector<NoviceStep>(double w)>>;

// Rows are functions, not finished steps, because positions depend on the stage width and lesson
// 002 also reads the running world. The map is built once, on the first call. An empty row still
// counts as a known tag, which builtIn tells apart from a missing one.
const Table& table() {
    static const Table t = {
        {"001", [](double) { return std::vector{circle(joystick(0), 1.1, "跑起来")}; }},
        {"001_2",
         [](double w) {
             auto s = circle(jumpButton(w), 0.73, "跳，跳，跳");
             s.offsetX = -40;
             // The guide takes the touch meant for the button, so the action makes the hero jump
             // itself. The closing lesson is scheduled even when there is no hero to jump.
             with(s, [] {
                 auto world = GameCore::currentWorld();
                 if (world && world->role()) world->role()->jump();
                 showLater("001_3", 1);
             });
             return std::vector{s};
         }},
        {"001_3",
         [](double w) {
             return std::vector{label({w / 2, H / 2}, "出发吧！去寻找传说中的美味料理")};
         }},
        {"002",
         [](double w) {
             auto world = GameCore::currentWorld();
             // The position is read once, when this row runs. Without a world or the actor both
             // coordinates count as 0, which leaves the ring near the left edge.
             auto man = world ? world->getActorFormName("businessman") : nullptr;
             auto a = circle({businessmanX(w, man ? man->x() : 0, world ? world->x() : 0), H / 2 - 55}, 0.85,
                             "头上有黄色感叹号，说明有事情发生哦");
             a.handRotation = -135;
             a.offsetY = -10;
             auto b = circle(talkButton(w), 0.66, "去和那个长相奇怪的大叔聊聊吧");
             b.offsetX = -120;
             with(b, talkToNpcInRange);
             return std::vector{a, b};
         }},
        {"003", [](double w) { return std::vector{bagStep(w, "事件已更新，点击查看")}; }},
        {"004", [](double) { return std::vector<NoviceStep>{}; }},
        {"005",
         [](double) {
             return std::vector{line("好像有人把厨具遗落在野外了……"), line("还是去找找看吧！")};
         }},
        {"006", [](double w) { return std::vector{bagStep(w, "获得武器，点击查看")}; }},
        {"007", [](double) { return std::vector<NoviceStep>{}; }},
        {"008", [](double) { return std::vector<NoviceStep>{}; }},
        {"009", [](double) { return std::vector{line("天快黑了，先回营地向那位奇怪的大叔报告吧")}; }},
        {"010",
         [](double w) {
             // The game-over dialog's two buttons, back to camp and revive.
             return std::vector{box({w / 2 - 110, H / 2 + 79}, 130, 50, "选这个会在营地复活"),
                                box({w / 2 + 110, H / 2 + 79}, 130, 50, "选这个可以原地复活")};
         }},
        {"011", [](double w) { return std::vector{bagStep(w, "获得新食谱")}; }},
        {"012", [](double) { return std::vector<NoviceStep>{}; }},
        {"012_2",
         [](double) {
             // The selection opens on the tap that leaves the second line, and only in a world
             // that has that operation.
             return std::vector{line("做菜可是我最拿手的！"),
                                line("得查查" + RED + "的食谱才行", [] { callWorld("showNoviceSelect"); })};
         }},
        {"012_3", [](double) { return std::vector{line("多收集些食材，回营地的篝火那里烹饪吧")}; }},
        {"013",
         [](double w) {
             auto s = circle({w / 2, H / 2 + 60}, 1.8, "学会烹饪各种料理吧", false);
             // One tap does three things in order: tells the story of the NPC in range, records
             // the event, and opens the warehouse event where the world has one.
             with(s, [] {
                 talkToNpcInRange();
                 qxgame::core::PoltCore::addEvent("开启南瓜屋事件");
                 callWorld("openWarehouseEvent");
             });
             return std::vector{s};
         }},
        {"014",
         [](double w) {
             // These two stand in the middle of the lesson: cookRecipe is put in front of them and
             // cookStart after them, giving recipe, ingredients, amount, start.
             return std::vector{box({w / 2 + 150, H / 2 - 155}, 290, 120, "烹饪需要足够的食材", false),
                                box({w / 2 + 150, H / 2 - 65}, 155, 50, "选择数量", false)};
         }},
        {"015", [](double w) { return std::vector{bagStep(w, "尝尝刚做好的料理吧")}; }},
        {"016", [](double) { return std::vector<NoviceStep>{}; }},
        {"017",
         [](double w) {
             // Comes first in the lesson; the steps of propTaste follow it.
             return std::vector{box({w / 2, H / 2 + 75}, 270, 50, "每种料理都有特殊的效果", false)};
         }},
        {"018",
         [](double w) {
             auto a = circle(attackButton(w), 0.73, "攻击键可以使用特殊料理");
             auto b = circle(equipBox(w), 0.5, "快速切换，好厨师要手快");
             return std::vector{a, b};
         }},
        {"019",
         [](double w) {
             // Four labels on the same point, so each tap seems to change only the text.
             Place c{w / 2, H / 2};
             return std::vector{label(c, "料理拥有神奇的力量"), label(c, "板砖臭豆腐能让你跳得更高"),
                                label(c, "豆腐森林的饭团那里有神奇的料理"), label(c, "快去找找吧")};
         }},
        {"020",
         [](double w) {
             auto s = circle(mapButton(w), 0.5, "从咸鱼身上捡到了一张地图");
             below(s);
             return std::vector{with(s, openRegionMap)};
         }},
        {"021", [](double) { return std::vector<NoviceStep>{}; }},
        {"021_2",
         [](double) {
             return std::vector{line("发现了一个大宝贝！"), line("聪明如我，才不会迷路呢")};
         }},
        {"022", [](double) { return std::vector{line("豆腐森林？树上长着豆腐吗？去看看吧")}; }},
        {"023", [](double) { return std::vector{line("正好试试" + RED + "的效果")}; }},
        {"024",
         [](double w) {
             return std::vector{label({w / 2, 100}, "南瓜屋的先生会帮你保管物品")};
         }},
        {"025",
         [](double w) {
             return std::vector{label({w / 2, 100}, "可以用金币购买食材")};
         }},
        {"026", [](double) { return std::vector{line("把" + RED + "带给豆腐爷爷吧")}; }},
    };
    return t;
}

}  // namespace

// Each tag here has a row in the table. A new lesson needs both entries, and one in requiredTag or
// hasCallerSteps when it waits for another or gets steps from its opener.
const std::vector<std::string>& tags() {
    static const std::vector<std::string> list = {
        "001", "001_2", "001_3", "002",   "003",   "004", "005", "006", "007", "008", "009",
        "010", "011",   "012",   "012_2", "012_3", "013", "014", "015", "016", "017", "018",
        "019", "020",   "021",   "021_2", "022",   "023", "024", "025", "026"};
    return list;
}

// Names only the direct predecessor. 016 and 017 both wait for 015, and 007 and 008 both for 006,
// so neither lesson of such a pair depends on the other.
std::string requiredTag(const std::string& tag) {
    static const std::map<std::string, std::string> needs = {
        {"004", "003"}, {"007", "006"}, {"008", "006"}, {"012", "011"}, {"012_2", "012"}, {"013", "012"},
        {"014", "013"}, {"015", "014"}, {"016", "015"}, {"017", "015"}, {"021", "020"},   {"021_2", "021"}};
    auto it = needs.find(tag);
    return it == needs.end() ? "" : it->second;
}

bool showsAlways(const std::string& tag) {
    return tag == "001_3" || tag == "005";
}

// An empty optional means an unknown tag; an empty vector means a known lesson whose steps the
// opener brings.
std::optional<std::vector<NoviceStep>> builtIn(const std::string& tag, double w) {
    auto it = table().find(tag);
    if (it == table().end()) return std::nullopt;
    return it->second(w);
}

// 014 and 017 belong here although their table rows are not empty: they mix built-in steps with
// the caller's.
bool hasCallerSteps(const std::string& tag) {
    static const std::vector<std::string> list = {"004", "007", "008", "012", "014", "016", "017", "021"};
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// For w = 1000, an actor at 1500 and a world at -300, the screen x is 1200, its remainder 200, and
// the width term adds 20, giving 220. A screen x of -100 gives -80, off the left side. At w = 900
// the width term is 0.
double businessmanX(double w, double businessmanWorldX, double worldX) {
    return std::abs((w - 900) / 5) + std::fmod(businessmanWorldX + worldX, w);
}

// The tab's action runs before the next step is drawn, so the task page can be up when the hole
// over its first row appears. The tab is at the left of the book, so its frame is shifted right.
std::vector<NoviceStep> bookTasks(double w, Action showTasks) {
    auto tab = box({w / 2 - 305, H / 2 - 10}, 50, 120, "这里记录着冒险事件");
    tab.offsetX = 120, tab.offsetY = 60;
    with(tab, std::move(showTasks));
    auto row = box({w / 2 + 50, H / 2 - 120}, 510, 110, "这里查看事件详情");
    row.offsetY = 170;
    return {tab, row};
}

std::vector<NoviceStep> bookFirstCell(double w, Action openProp) {
    auto s = ring({w / 2 - 3, H / 2 - 112}, "novice_rect", 1.1, "一把大菜刀，装备看看");
    s.offsetY = 170;
    return {with(s, std::move(openProp))};
}

// Only the tab carries an action; the other two steps just explain the page it opens. Their
// fingers are turned 45 degrees in opposite directions.
std::vector<NoviceStep> bookRecipes(double w, Action showMenu) {
    auto tab = box({w / 2 - 305, H / 2 - 10}, 50, 120, "食谱图鉴");
    tab.offsetX = 100, tab.offsetY = 60;
    with(tab, std::move(showMenu));
    auto food = box({w / 2 - 165, H / 2 - 70}, 210, 150, "原材料");
    food.offsetX = 200, food.offsetY = 80;
    food.handRotation = 45;
    auto effect = box({w / 2 - 170, H / 2 + 40}, 210, 70, "美食效果，每一种料理都有特殊用处哦");
    effect.offsetX = 250, effect.offsetY = 60;
    effect.handRotation = -45;
    return {tab, food, effect};
}

std::vector<NoviceStep> bookDish(double w, int index, Action openProp) {
    // The cells form rows of four, 85 pixels apart, counted from 0. Index 5 is column 1 of row 1:
    // for w = 1000 that is x = 500 - 4 + 85 = 581 and y = 275 - 112 + 85 = 248.
    Place p{w / 2 - 4 + 85 * (index % 4), H / 2 - 112 + 85 * std::floor(index / 4.0)};
    auto s = ring(p, "novice_rect", 1.1, "点击查看刚出锅的料理");
    s.offsetY = 170;
    return {with(s, std::move(openProp))};
}

// Using the weapon comes before leaving, since the last tap closes the store that holds the prop
// window and then brings lesson 009.
std::vector<NoviceStep> propEquip(double w, Action useProp) {
    auto use = ring({w / 2 + 2.5, H / 2 + 161}, "com_btn_red_1", 1, "点击这里，装备武器");
    use.offsetX = 200, use.offsetY = 40;
    with(use, std::move(useProp));
    auto back = box(storeBack(w), 70, 65, "去尝试一下新武器吧");
    back.offsetX = 120, back.offsetY = 120;
    return {use, with(back, closeStoreThen("009"))};
}

// The order matters: the slot is set, then the dish used, and the final tap closes the store and
// leads to lesson 018 about the attack button and quick switching.
std::vector<NoviceStep> propTaste(double w, Action setQuickSlot, Action useProp) {
    auto slot = circle({w / 2 - 263.5, H / 2 - 13}, 0.5, "设置快捷道具栏");
    slot.offsetY = -10;
    with(slot, std::move(setQuickSlot));
    auto use = ring({w / 2 - 22, H / 2 + 160}, "com_btn_red_1", 1, "使用看看");
    use.offsetX = 180, use.offsetY = 40;
    with(use, std::move(useProp));
    auto back = box(storeBack(w), 70, 65, "去体验一下效果吧");
    back.offsetX = 120, back.offsetY = 120;
    return {slot, use, with(back, closeStoreThen("018"))};
}

NoviceStep cookRecipe(double w, int index) {
    NoviceStep s;
    // Cells lie 85 pixels apart in one row, index 0 first: for w = 1000 and index 2, x = 500 - 265
    // + 170 = 405 and y = 453. The index is not limited here, so it must be that of a cell in
    // view.
    s.x = w / 2 - 265 + 85 * index, s.y = H / 2 + 178;
    s.img = "novice_rect";
    s.text = "选择需要烹调的焦糊菜";
    return s;
}

// The tap on this hole runs cook itself, as the guide keeps the touch from the real button.
NoviceStep cookStart(double w, Action cook) {
    auto s = box({w / 2 + 155, H / 2 + 50}, 130, 50, "开始制作", false);
    return with(s, std::move(cook));
}

std::vector<NoviceStep> regionMap(double w, double mapWidth, double markerX, double markerY,
                                  Action switchRegion) {
    // Turns the marker's place in the picture into a stage position: w = 1000, a map 600 wide and
    // a marker at (200, 150) give m = 500 - 300 + 200 = 400 and y = 144.
    double m = w / 2 - mapWidth / 2 + markerX, y = markerY - 6;
    auto at = [](double x, double y, std::string text) {
        auto s = circle({x, y}, 0.5, std::move(text));
        s.offsetX = 80, s.offsetY = 175;
        s.handOffsetX = 18, s.handOffsetY = 18;
        return s;
    };
    auto last = at(m - 108, y + 116, "点击切换地图");
    // The switch waits 0.3 seconds, so it runs apart from the tap that ends the step. The callback
    // is copied into both closures because it is needed after this function returns, and an empty
    // one is skipped.
    with(last, [switchRegion] {
        platform::anim::Juggler::shared().delayedCall(
            [switchRegion] {
                if (switchRegion) switchRegion();
            },
            0.3);
    });
    // The first two rings share one position and differ only in text. The one that switches the
    // region must stay last, as the others point at places on the current map.
    return {at(m, y, "人物当前位置"), at(m, y, "圈圈表示当前查看的位置"), at(m + 97, y - 59, "未探索区域"),
            last};
}

}  // namespace game::view::novice
