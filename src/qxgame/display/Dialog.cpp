/*
 * Builds a speech bubble from a background picture and a text field, and drives it from onFrame.
 * While _message holds text, characters move from it into the field and onDraw fits the background
 * around them. Once it is empty, a countdown leads to the fade, backFunc and removal.
 */
#include "qxgame/display/Dialog.hpp"

#include "qxgame/core/DataCore.hpp"
#include "qxgame/core/WDAssetsManager.hpp"

#include <cmath>

#include "platform/runtime/Convert.hpp"

namespace qxgame::display {

using platform::display::TextField;
using platform::display::TextFormat;

Dialog::Dialog(std::string message, double wz, double hz) : _message(std::move(message)), _wz(wz), _hz(hz) {}

void Dialog::init() {
    // onCreateSkin is virtual, and a call from the constructor would not reach a subclass's
    // version, so it waits for init.
    onCreateSkin(_message, _wz, _hz);
    onDraw();
}

std::function<std::shared_ptr<platform::display::Image>(const std::string&)> Dialog::createS9Image =
    [](const std::string& link) -> std::shared_ptr<platform::display::Image> {
    auto& bundle = core::DataCore::assetsBundle;
    return bundle ? bundle->createS9Image(link) : nullptr;
};

std::shared_ptr<Dialog> Dialog::create(const std::string& message) {
    auto d = std::make_shared<Dialog>(message);
    d->init();
    return d;
}

void Dialog::onCreateSkin(const std::string&, double wz, double hz) {
    if (createS9Image) {
        if (auto img = createS9Image("s9_message")) {
            img->setAlpha(0.8);
            _image = img;
            addChild(_image);
        }
    }
    TextFormat f;
    f.font = "Verdana";
    f.size = 24;
    f.horizontalAlign = "left";
    f.verticalAlign = "bottom";
    // The field is made at double size and shown at half: 300 by 240 appears as 150 by 120, and
    // size 24 as 12.
    _text = TextField::create(wz * 2, hz * 2, "", f);
    _text->setY(_text->y() - 8);
    _text->setScale(0.5);
    addChild(_text);
}

const std::string& Dialog::shownText() const {
    static const std::string none;
    return _text ? _text->text() : none;
}

void Dialog::onDraw() {
    if (!_text) return;
    auto tb = _text->textBounds();
    double scale = _text->scaleY();
    if (_image) {
        // Padding is added to the scaled text, with a minimum of 60 by 32. Bounds of 200 by 40 at
        // scale 0.5 give 110 by 44, and the picture is then raised by 44 to stand on the bubble's
        // origin.
        double w = std::max<double>(tb.width * scale + 10, WIDTH);
        double h = std::max<double>(tb.height * scale + 24, HEIGHT);
        _image->setWidth(w);
        _image->setHeight(h);
        _image->setY(-std::floor(_image->height()));
    }
    _text->setY(std::trunc(-18 - _text->height()));
    // A mirrored picture reaches left from the origin, so the text starts 5 inside its far edge:
    // width 110 gives -105. It is set again here because the width grows with the text.
    if (_dialogScaleX == -1 && _image) _text->setX(-std::floor(_image->width()) + 5);
}

void Dialog::setScaleX(double v) {
    _dialogScaleX = v < 0 ? -1 : 1;
    if (_image) _image->setScaleX(std::fabs(_image->scaleX()) * _dialogScaleX);
    if (_text) _text->setX(_dialogScaleX == -1 && _image ? -std::floor(_image->width()) + 5 : 3);
}

void Dialog::followDisplay(const std::shared_ptr<platform::display::DisplayObject>& d) {
    _follow = d;
    // Target minus bubble: a target at 100 and a bubble at 80 store 20, so when the target reaches
    // 130 the bubble goes to 110.
    if (d) _offset = {d->x() - x(), d->y() - y()};
}

// The first call shows the rest of the text at once. A call after that ends the wait and switches
// automatic removal on, so the next onFrame starts the fade.
void Dialog::quick() {
    if (!_message.empty()) {
        if (_text) _text->setText(_text->text() + _message);
        _message.clear();
        onDraw();
        return;
    }
    _atuoRemoveTime = 0;
    _autoRemove = true;
}

void Dialog::onFrame() {
    if (auto d = _follow.lock()) {
        setX(d->x() - _offset.x);
        setY(d->y() - _offset.y);
    }
    if (_message.empty()) {
        // Counts down even while automatic removal is off, so switching it on late can start the
        // fade immediately.
        --_atuoRemoveTime;
        if (_autoRemove && _atuoRemoveTime < 0 && !_ended) {
            setAlpha(alpha() - 0.05);
            if (alpha() <= 0) {
                // Once: a bubble that stays in a list after it ended must not continue twice.
                _ended = true;
                auto keep = shared_from_this();
                // Copied before the call, so backFunc may replace or clear itself while it runs.
                auto fn = backFunc;
                if (fn) fn();
                removeFromParent(false);
            }
        }
        return;
    }
    if (_typing.due()) {
        std::string first = platform::runtime::utf8Substr(_message, 0, 1);
        // Erases as many bytes as the character took, three for a typical Chinese one, so no
        // partial UTF-8 sequence stays behind.
        _message.erase(0, first.size());
        if (_text) _text->setText(_text->text() + first);
        onDraw();
    }
}

void Dialog::bind(platform::runtime::Binding<Dialog>& b) {
    b.inherit<DisplayObjectContainer>();
    b.method("quick", &Dialog::quick);
}

}  // namespace qxgame::display
