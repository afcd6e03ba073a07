/*
 * Builds the choice menu from the step's XML and turns keys and touches into one chosen option.
 * onInit fills _items and _options in step, so one index serves both the row and its XML node. The
 * cursor's y and _selectID describe the same selection: keys change the index and move the cursor,
 * while hovering moves the cursor and derives the index from it. Both inputs end in eventBack,
 * which closes the menu before it calls the callback.
 */
#include "qxgame/display/PoltSelect.hpp"

#include <cmath>

#include "platform/display/Stage.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/PoltSystem.hpp"
#include "qxgame/display/TextureUIText.hpp"
#include "qxgame/display/World.hpp"

namespace qxgame::display {

PoltSelect::PoltSelect(pugi::xml_node xml, Back back) : _back(std::move(back)), _xml(xml) {}

static double stageWidth() {
    auto* s = platform::display::Stage::current();
    return s ? s->stageWidth() : 0;
}

// Without a world or its polt system the text is shown as written in the XML.
static std::string expanded(const World* w, const std::string& text) {
    return w && w->poltSystem ? w->poltSystem->as3Message(text) : text;
}

void PoltSelect::onInit() {
    KeyDisplayObject::onInit();
    auto w = world.lock();
    double sw = stageWidth();
    auto question = std::make_shared<TextureUIText>(expanded(w.get(), _xml.attribute("message").value()));
    question->setWidth(sw - 100);
    question->setX(sw / 2);
    question->setY(100);
    question->setTouchable(false);
    addChild(question);
    int i = 0;
    for (auto option : _xml.children()) {
        // Text and comment nodes are skipped without raising i, so row numbers count elements
        // only. The third option gets i = 2 and y = 300.
        if (option.type() != pugi::node_element) continue;
        auto row = std::make_shared<TextureUIText>(expanded(w.get(), option.attribute("message").value()));
        row->setX(sw / 2);
        row->setY(180 + 60 * i);
        row->setWidth(sw - 200);
        row->setScale(0.9);
        row->bg()->setAlpha(0.5);
        pushItem(row, i);
        addChild(row);
        _items.push_back(row);
        _options.push_back(option);
        ++i;
    }
    // With no options there is no cursor, and the handlers below have to cope with a null _select.
    if (!_items.empty()) {
        auto first = _items.front();
        auto tex = core::DataCore::getTexture("biao");
        // A missing texture is replaced by a plain one of 16 by 16. The image is hidden, but its y
        // still marks the selected row for onTouch.
        _select =
            platform::display::Image::create(tex ? tex : platform::display::Texture::fromColor(16, 16, 0));
        _select->setX(first->x() - first->width() / 2 + 16);
        _select->setY(first->y());
        _select->setVisible(false);
        _select->setTouchable(false);
        addChild(_select);
        first->bg()->setAlpha(1);
        _selectID = 0;
    }
    isTouch(true);
    if (w) w->addKeyDisplay(std::static_pointer_cast<KeyDisplayObject>(shared_from_this()));
}

void PoltSelect::pushItem(const std::shared_ptr<TextureUIText>& item, int id) {
    item->platform::display::DisplayObject::setName("id_" + std::to_string(id));
}

// Null for an index outside the rows; onDown relies on this to stop at both ends of the list.
std::shared_ptr<TextureUIText> PoltSelect::item(int id) const {
    if (id < 0 || id >= static_cast<int>(_items.size())) return nullptr;
    return _items[id];
}

void PoltSelect::highlight(int id, double alpha) {
    if (auto it = item(id)) it->bg()->setAlpha(alpha);
}

void PoltSelect::onDown(uint32_t key) {
    KeyDisplayObject::onDown(key);
    if (key == 74) {
        // The bounds test covers a menu without options, where _selectID is still 0.
        if (_selectID < static_cast<int>(_options.size())) eventBack(_options[_selectID]);
        return;
    }
    // The old row is dimmed before the move and the current one lit after it. S on the last of
    // three rows finds no item(3), so _selectID stays 2 and the same row lights up again.
    highlight(_selectID, 0.5);
    if (key == 83 && item(_selectID + 1))
        ++_selectID;
    else if (key == 87 && item(_selectID - 1))
        --_selectID;
    if (auto it = item(_selectID)) {
        if (_select) _select->setY(it->y());
        it->bg()->setAlpha(1);
    }
}

void PoltSelect::onTouch(platform::display::TouchEvent& e) {
    if (const auto* t = e.getTouch(this, platform::display::TouchPhase::ENDED)) {
        for (size_t i = 0; i < _items.size(); ++i)
            if (t->isTouching(_items[i].get())) {
                eventBack(_options[i]);
                return;
            }
    }
    if (const auto* t = e.getTouch(this, platform::display::TouchPhase::HOVER)) {
        for (auto& it : _items)
            if (t->isTouching(it.get()) && _select) _select->setY(it->y());
    }
    // Exact comparison of y works because the cursor's y is always copied from a row. The match
    // becomes the selection and the other rows visited are dimmed.
    if (!_select) return;
    // Only the first four rows follow the cursor.
    for (int i = 0; i < 4; ++i) {
        auto it = item(i);
        if (!it) break;
        if (it->y() == _select->y()) {
            it->bg()->setAlpha(1);
            _selectID = i;
        } else {
            it->bg()->setAlpha(0.5);
        }
    }
}

void PoltSelect::eventBack(pugi::xml_node option) {
    if (_chosen) return;  // a second press in the same frame must not run the branch twice
    _chosen = true;
    // Closing the menu may release its last other owner, so this reference keeps the object alive
    // until the callback returns.
    auto keep = shared_from_this();
    auto back = _back;
    clearKey();
    discarded();
    // Called last, with the menu already out of the world's key list, so the branch may open
    // another menu.
    if (back) back(option);
}

void PoltSelect::discarded() {
    if (auto w = world.lock()) w->removeKeyDisplay(this);
    KeyDisplayObject::discarded();
    // The menu sits above the world, where no world step takes marked objects away.
    removeFromParent(false);
}

void PoltSelect::bind(platform::runtime::Binding<PoltSelect>& b) {
    b.inherit<KeyDisplayObject>();
}

}  // namespace qxgame::display
