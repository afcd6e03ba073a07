/*
 * Turns a task row into a card with one reward, the texts and a progress bar. The task's type
 * chooses where the progress comes from: kill counts, the bag or the task book. These are read
 * anew on each setData, so the card shows the state of that moment and does not follow later
 * changes by itself. The bar is filled by changing the width of its mask.
 */
#include "game/view/item/TaskItem.hpp"

#include <algorithm>
#include <pugixml.hpp>
#include <vector>

#include "game/data/Game.hpp"
#include "game/data/GameBagData.hpp"
#include "game/data/GameTaskData.hpp"
#include "game/view/BagArt.hpp"
#include "platform/runtime/Convert.hpp"
#include "qxgame/display/ViewHabits.hpp"

namespace game::view::item {

using namespace platform;
using data::Game;
using runtime::Value;
namespace habits = qxgame::display::habits;

namespace {
std::string text(const Value& v, const char* key) {
    return v.isObject() ? runtime::toString(v.get(key)) : "";
}

data::GameTaskData* tasks() {
    // Gives null both when there is no task data and when it is of another class, so callers test
    // it before use.
    return dynamic_cast<data::GameTaskData*>(Game::taskData.get());
}
}  // namespace

TaskItem::TaskItem() {
    setSize(WIDTH, HEIGHT);
    _built = habits::build("taskItem", *this,
                           {"_img", "_num", "_title", "_info", "_tips", "_progressContent", "_progress",
                            "_progressBar", "_finish"});
    if (!_built) return;
    // The middle is noted before a reward replaces the layout's picture, as pictures of other
    // sizes are centred on this point later.
    _imgX = _img->x() + _img->width() / 2;
    _imgY = _img->y() + _img->height() / 2;
    habits::labelStyle(_title.get(), 18, 0x6A3A1A);
    habits::labelStyle(_info.get(), 14, 0x5A4A3A);
    habits::labelStyle(_tips.get(), 13, 0x8A6A4A);
    habits::labelStyle(_num.get(), 14, 0x5A3A1A);
    habits::labelStyle(_progress.get(), 14, 0x5A3A1A);
    for (auto* l : {_num.get(), _progress.get()}) {
        auto f = l->textFormat();
        f.horizontalAlign = "center";
        l->setTextFormat(f);
    }
    _tips->setVisible(false);
    // The mask is at least 1 high even if the bar reports no height.
    _barMask = display::Quad::create(BAR, std::max(1.0, _progressBar->height()), 0xFFFFFF);
    _progressBar->setMask(_barMask);
}

void TaskItem::bind(runtime::Binding<TaskItem>& b) {
    b.inherit<BaseItem>();
    b.property("_img", &TaskItem::_img)
        .property("_num", &TaskItem::_num)
        .property("_title", &TaskItem::_title);
    b.property("_info", &TaskItem::_info).property("_tips", &TaskItem::_tips);
    b.property("_progressContent", &TaskItem::_progressContent).property("_progress", &TaskItem::_progress);
    b.property("_progressBar", &TaskItem::_progressBar).property("_finish", &TaskItem::_finish);
}

Value TaskItem::screenReward(const Value& reward) {
    // One reward stands for the whole list: the first whose id is longer than one character and
    // does not start with 1, otherwise the first of all. Ids "1001", "2005" give "2005"; "1001",
    // "1002" give "1001". An empty list gives null, which the card shows as no reward.
    if (!reward.isArray() || reward.arrayRef().empty()) return Value::null();
    auto& list = reward.arrayRef();
    if (list.size() == 1) return list[0];
    for (auto& r : list) {
        std::string id = text(r, "id");
        if (id.size() > 1 && id[0] != '1') return r;
    }
    return list[0];
}

double TaskItem::progressFill() const {
    return _barMask ? _barMask->width() : 0;
}

void TaskItem::setProgress(double count, double num) {
    _progress->setText(runtime::toString(Value(count)) + "/" + runtime::toString(Value(num)));
    // The fill is the reached share of BAR: 3 of 12 gives a quarter. A num of 0 gives an empty bar
    // instead of a division by zero. There is no upper limit here, so callers cap the count.
    double fill = num > 0 && count > 0 ? BAR * count / num : 0;
    _barMask->setWidth(fill);
}

void TaskItem::setData(const Value& row) {
    BaseItem::setData(row);
    if (!_built || row.isNullish()) return;

    Value reward = screenReward(row.get("reward"));
    std::string rewardId = text(reward, "id");
    if (!rewardId.empty()) {
        std::shared_ptr<display::Texture> t;
        double scale = 1;
        // The id's first digit picks the picture: 1 for diamonds or gold, 3 for the shared recipe,
        // otherwise the prop's own icon.
        if (rewardId[0] == '1') {
            t = bag::picture("com", rewardId == "1001" ? "gift_diamond" : "gift_gold", "TaskItem");
        } else {
            scale = 0.7;
            t = rewardId[0] == '3' ? bag::icon("recipe") : bag::propIcon(rewardId);
        }
        bag::show(*_img, t ? t : bag::question(), scale);
        bag::centreOn(*_img, _imgX, _imgY);
        _num->setText("x" + runtime::toString(reward.get("num")));
        _img->setVisible(true);
    } else {
        _img->setVisible(false);
        _num->setText("无奖励");
    }
    _title->setText(text(row, "title"));
    _info->setText("\u3000\u3000" + text(row, "info"));

    std::string id = text(row, "id"), type = text(row, "type");
    bool finished = runtime::toBoolean(row.get("isFinish"));
    auto* book = tasks();
    // An empty list to refer to when the row has no targets. Otherwise list refers into targets,
    // which therefore has to live as long as it is used.
    static const std::vector<Value> none;
    Value targets = row.get("target");
    const auto& list = targets.isArray() ? targets.arrayRef() : none;
    if (type == "1") {
        // A task the book already calls complete shows 1/1 without counting its kills.
        if (!finished && book && book->isComplete(id)) {
            setProgress(1, 1);
        } else {
            for (auto& t : list) {
                double num = runtime::toNumber(t.get("num"));
                double kills = Game::killData ? Game::killData->getCount(text(t, "id")) : 0;
                // Only kills beyond markNum count: a total of 17 with a mark of 12 and a num of 3
                // gives 5, capped to "3/3". A total below the mark gives 0. The inner max keeps
                // the upper bound from falling below the lower one, which std::clamp requires.
                double count =
                    std::clamp(kills - runtime::toNumber(t.get("markNum")), 0.0, std::max(num, 0.0));
                setProgress(count, num);
            }
        }
    } else if (type == "2") {
        for (auto& t : list) {
            double num = runtime::toNumber(t.get("num"));
            double held = Game::bagData ? Game::bagData->props().cheakAll(text(t, "id")) : 0;
            // What is held beyond the need is cut off: 8 held of 5 shows "5/5".
            setProgress(std::min(held, num), num);
        }
    } else if (type == "3" || type == "4") {
        // No count is read for these types, so they show "0/1" until the row is finished.
        setProgress(0, 1);
    } else if (type == "5") {
        // The empty test comes first, because list[0] needs an entry.
        bool done = !list.empty() && book && book->checkFinishTask(text(list[0], "id"));
        setProgress(done ? 1 : 0, 1);
    }
    // Runs after the type branches on purpose: such a task replaces their progress with a plain 0
    // or 1 from the book.
    if (text(row, "isClear") == "0") {
        setProgress(book && book->isComplete(id) ? 1 : 0, 1);
        _tips->setText(text(row, "targetInfo"));
    }

    // A finished task swaps the progress for the finish mark, whatever was worked out above.
    _progressContent->setVisible(!finished);
    _finish->setVisible(finished);
}

}  // namespace game::view::item
