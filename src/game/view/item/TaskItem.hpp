#pragma once
// A task row of the bag book (490 x 100): the reward's picture and count, the title, the
// description and the progress by task type, or the finished stamp. Drawn directly.
#include <memory>

#include "platform/display/Image.hpp"
#include "platform/display/Quad.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/ui/Label.hpp"
#include "qxgame/display/BaseItem.hpp"

namespace game::view::item {

class TaskItem : public qxgame::display::BaseItem {
    MUDRIK_BINDABLE(TaskItem, "game.view.item.TaskItem")
public:
    static constexpr double WIDTH = 490, HEIGHT = 100;
    static constexpr double BAR = 74;  // the progress bar's full width
    TaskItem();
    static void bind(platform::runtime::Binding<TaskItem>& b);
    void setData(const platform::runtime::Value& data) override;
    void setIsSelected(bool selected) override { BaseItem::setIsSelected(selected); }

    // The reward a row shows of its list: none for an empty list, else the first that is not a
    // currency, else the first.
    static platform::runtime::Value screenReward(const platform::runtime::Value& reward);

    std::shared_ptr<platform::display::Image> _img, _progressBar, _finish;
    std::shared_ptr<platform::ui::Label> _num, _title, _info, _tips, _progress;
    std::shared_ptr<platform::display::Sprite> _progressContent;
    std::string _moreText;
    // The fill of the progress bar (its mask's width).
    double progressFill() const;

private:
    void setProgress(double count, double num);
    bool _built = false;
    double _imgX = 0, _imgY = 0;
    std::shared_ptr<platform::display::Quad> _barMask;
};

}  // namespace game::view::item
