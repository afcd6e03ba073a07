#include "game/other/GamePoltSelect.hpp"

#include "game/other/PoltSelectItem.hpp"
#include "platform/anim/Juggler.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/ListCollection.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/log.hpp"

namespace game::other {

using platform::anim::Juggler;
using platform::runtime::Value;
namespace pd = platform::display;

namespace {
constexpr double kRowStep = 71;  // a 51 px row and the 20 px gap under it
constexpr double kGrow = 0.5, kFade = 0.25;

pd::Point stageCentre() {
    auto* s = pd::Stage::current();
    return s ? pd::Point{s->stageWidth() / 2, s->stageHeight() / 2} : pd::Point{0, 0};
}
}  // namespace

std::shared_ptr<pd::Image> mainKeyImage(const std::string& name, pd::Rectangle grid) {
    auto& assets = qxgame::core::DataCore::otherAssets;
    auto atlas = assets ? assets->getTextureAtlas("main_key") : nullptr;
    auto texture = atlas ? atlas->getTexture(name) : nullptr;
    if (!texture) {
        qxgame::log("选项面板图片缺失", "main_key", name);
        double w = grid.x * 2 + grid.width, h = grid.y * 2 + grid.height;
        texture = pd::Texture::fromColor(static_cast<int>(std::max(1.0, w)),
                                         static_cast<int>(std::max(1.0, h)), 0x00000000);
    }
    auto image = pd::Image::create(texture);
    image->setScale9Grid(grid);
    return image;
}

void GamePoltSelect::onInit() {
    KeyDisplayObject::onInit();
    std::vector<Value> rows;
    _options.clear();
    for (auto option : _xml.children()) {
        if (option.type() != pugi::node_element) continue;
        rows.push_back(Value::object({{"message", Value(option.attribute("message").value())},
                                      {"index", Value(static_cast<int>(_options.size()))}}));
        _options.push_back(option);
    }
    double n = static_cast<double>(rows.size());
    auto centre = stageCentre();

    _frame = mainKeyImage("option_bottom.png", {32, 32, 50, 50});
    _frame->setPivotX(_frame->width() / 2);
    _frame->setPivotY(_frame->height() / 2);
    _frame->setX(centre.x);
    _frame->setY(centre.y);
    _frame->setAlpha(0);
    addChild(_frame);

    _titleBar = mainKeyImage("option_title.png", {32, 1, 1, 1});
    _titleBar->setAlpha(0);
    pd::TextFormat f;
    f.font = "Verdana";
    f.size = 20.5;
    _title = pd::TextField::create(380, _titleBar->height(), _xml.attribute("message").value(), f);
    _title->setAlpha(0);

    _list = platform::ui::List::create();
    _list->setSize(PoltSelectItem::WIDTH, n * kRowStep);
    _list->setBackgroundSkin(nullptr);
    _list->setItemRendererType<PoltSelectItem>();
    auto layout = std::make_shared<platform::ui::VerticalLayout>();
    layout->gap = kRowStep - PoltSelectItem::HEIGHT;
    _list->setLayout(layout);
    _list->setHorizontalScrollPolicy(platform::ui::ScrollPolicy::OFF);
    _list->setVerticalScrollPolicy(platform::ui::ScrollPolicy::OFF);
    _list->setDataProvider(platform::ui::ListCollection::create(std::move(rows)));
    _list->setPivotX(PoltSelectItem::WIDTH / 2);
    _list->setPivotY(n * kRowStep / 2);
    _list->setX(centre.x);
    _list->setY(centre.y + 20);
    _list->setScale(0);
    addChild(_list);
    std::weak_ptr<GamePoltSelect> weak = std::static_pointer_cast<GamePoltSelect>(shared_from_this());
    _list->addEventListener("change", [weak](platform::runtime::Event&) {
        if (auto self = weak.lock()) self->chosen();
    });

    auto grow = Juggler::shared().tween(_frame, kGrow, "easeOutBack");
    grow->animate("width", 500).animate("height", n * kRowStep + 80).fadeTo(1);
    grow->onComplete = [weak] {
        if (auto self = weak.lock(); self && !self->disposed()) self->framed();
    };
}

void GamePoltSelect::framed() {
    auto& juggler = Juggler::shared();
    auto centre = stageCentre();
    double top = centre.y - _frame->height() / 2;
    _titleBar->setPivotX(_titleBar->width() / 2);
    _titleBar->setPivotY(_titleBar->height() / 2);
    _titleBar->setX(centre.x);
    _titleBar->setY(top);
    addChild(_titleBar);
    _title->setPivotX(_title->width() / 2);
    _title->setPivotY(_title->height() / 2);
    _title->setX(centre.x);
    _title->setY(top);
    addChild(_title);

    auto open = juggler.tween(_list, kGrow, "easeOutBack");
    open->delay = 0.25;
    open->scaleTo(1);
    auto bar = juggler.tween(_titleBar, kGrow, "easeOutBack");
    bar->animate("width", 380).fadeTo(1);
    std::weak_ptr<pd::TextField> title = _title;
    bar->onComplete = [title] {
        if (auto t = title.lock(); t && !t->disposed()) Juggler::shared().tween(t, kFade)->fadeTo(1);
    };
}

void GamePoltSelect::chosen() {
    int index = _list->selectedIndex();
    if (_picked || index < 0 || index >= static_cast<int>(_options.size())) return;
    _picked = true;
    setTouchable(false);
    pugi::xml_node option = _options[index];
    std::weak_ptr<GamePoltSelect> weak = std::static_pointer_cast<GamePoltSelect>(shared_from_this());
    Juggler::shared()
        .tween(std::static_pointer_cast<GamePoltSelect>(shared_from_this()), kFade)
        ->fadeTo(0)
        .onComplete = [weak, option] {
        if (auto self = weak.lock(); self && !self->disposed()) self->eventBack(option);
    };
}

}  // namespace game::other
