/*
 * Plays a sprite sheet by swapping one image's texture along a list of atlas names. The ticker
 * paces draw, which advances the frame, wraps it, shows the picture and sends the frame events;
 * the goto methods set the frame and force a draw at once. Two name lists matter: _names is the
 * set now playing, perhaps narrowed by a prefix, and _allNames is the whole atlas, which gives a
 * picture its index in the full sheet. Per-picture lookups are cached in _pictures, in step with
 * _names.
 */
#include "qxgame/display/MovieDisplay.hpp"

#include <algorithm>
#include <cmath>

#include <pugixml.hpp>

#include "platform/runtime/Convert.hpp"
#include "qxgame/core/DataCore.hpp"
#include "qxgame/debug/QXError.hpp"
#include "qxgame/event/GameEvents.hpp"

namespace qxgame::display {

using namespace platform;
using event::GameDisplayEvent;

// The fallback covers only a missing attribute; one that is present goes through the runtime's
// number conversion whatever its text.
static int wholeAttribute(const pugi::xml_node& root, const char* name, int fallback) {
    auto a = root.attribute(name);
    if (!a) return fallback;
    return runtime::toInt32(runtime::Value(std::string(a.value())));
}

MovieDisplay::MovieDisplay(const std::string& target, int fps) : _ticker(fps) {
    setTargetName(target);
    // An empty target leaves the display without atlas or image, which is why draw, the goto
    // methods and currentTexture test for them.
    if (target.empty()) return;
    _xml = core::DataCore::getXml(target);
    _atlas = core::DataCore::getTextureAtlas(target);
    if (!_xml || !_atlas) throw debug::QXError("无法创建MovieDisplay，因为精灵表" + target + "不存在！");
    _allNames = _atlas->getNames();
    _names = _allNames;
    auto root = _xml->document_element();
    _image =
        std::make_shared<platform::display::Image>(_names.empty() ? nullptr : _atlas->getTexture(_names[0]));
    _image->setX(wholeAttribute(root, "px", 0));
    _image->setY(wholeAttribute(root, "py", 0));
    if (!_names.empty()) _shown = 0;
    addChild(_image);
    // A rate of 0 or less starts the display stopped on its first picture.
    _playing = fps > 0;
    if (root.attribute("startFrame")) {
        _startFrame = wholeAttribute(root, "startFrame", 0);
        _frame = _startFrame;
    }
    // The end is exclusive: by default the last frame drawn is length() - 1.
    _endFrame = wholeAttribute(root, "endFrame", length());
}

void MovieDisplay::addTargetFrame(int i) {
    // The list is created on first use. Duplicates are kept, and removeTargetFrame takes out one
    // at a time.
    if (!_targetFrames) _targetFrames.emplace();
    _targetFrames->push_back(i);
}

void MovieDisplay::removeTargetFrame(int i) {
    if (!_targetFrames) return;
    auto it = std::find(_targetFrames->begin(), _targetFrames->end(), i);
    if (it != _targetFrames->end()) _targetFrames->erase(it);
}

void MovieDisplay::draw(bool force) {
    if (!_atlas) return;
    if (!force) {
        // The ticker is asked only while playing. A forced draw skips both the pacing and the
        // advance, so it shows exactly the frame that was set.
        if (!_playing || !_ticker.due()) return;
        ++_frame;
    }
    // A name set shorter than the loop (a prefix chosen by name) wraps at its own end.
    int end = std::min(_endFrame, length());
    // With _endFrame 12 and 4 names the end is 4, so frame 4 sends PLAYED and rewinds. A forced
    // draw does the same: gotoAndStop(4) there shows the start frame.
    if (_frame >= end) {
        dispatchEventWith(GameDisplayEvent::PLAYED);
        _frame = _startFrame;
    }
    if (_names.empty()) return;
    // A start frame of 6 with 4 names becomes 3, and a negative frame becomes 0. The empty set has
    // to return first, since the clamp would have no valid range.
    _frame = std::clamp(_frame, 0, length() - 1);
    showName(_frame);
    dispatchEventWith(GameDisplayEvent::DRAW_FRAME);
    if (_targetFrames &&
        std::find(_targetFrames->begin(), _targetFrames->end(), _frame) != _targetFrames->end())
        dispatchEventWith(GameDisplayEvent::TARGET_FRAME);
}

void MovieDisplay::showName(int index) {
    // setNames empties the cache, and the size mismatch rebuilds it here with every entry unknown.
    // The index must lie within _names, which draw ensures.
    if (_pictures.size() != _names.size()) _pictures.assign(_names.size(), Picture{});
    Picture& p = _pictures[index];
    if (!p.known) {
        const std::string& name = _names[index];
        p.texture = _atlas->getTexture(name);
        // The frame's size is preferred, and the region's is used only when the atlas gives no
        // frame.
        p.size = _atlas->getFrame(name);
        if (!p.size) p.size = _atlas->getRegion(name);
        // The binary search relies on _allNames being sorted.
        auto it = std::lower_bound(_allNames.begin(), _allNames.end(), name);
        p.entry = it != _allNames.end() && *it == name ? static_cast<int>(it - _allNames.begin()) : -1;
        p.known = p.texture != nullptr;  // an atlas without its texture yet is asked again
    }
    _image->setTexture(p.texture);
    if (p.size) _image->readjustSize(p.size->width, p.size->height);
    _shown = index;
}

void MovieDisplay::setNames(std::vector<std::string> names) {
    // Choosing the same set again keeps the cache, so repeated calls with one prefix cost no new
    // lookups.
    if (names == _names) return;
    _names = std::move(names);
    _pictures.clear();
}

void MovieDisplay::gotoAndPlay(int i) {
    _frame = i;
    _playing = true;
    draw(true);
}

void MovieDisplay::gotoAndStop(int i) {
    _frame = i;
    _playing = false;
    draw(true);
}

void MovieDisplay::gotoNameAndPlay(const std::string& prefix, int i) {
    // The names must change before the jump, because the forced draw reads the new set.
    if (_atlas) setNames(_atlas->getNames(prefix));
    gotoAndPlay(i);
}

void MovieDisplay::gotoNameAndStop(const std::string& prefix, int i) {
    if (_atlas) setNames(_atlas->getNames(prefix));
    gotoAndStop(i);
}

std::string MovieDisplay::currentTextureName() const {
    // _shown can point past a newly chosen shorter or empty set until a picture is drawn from it,
    // hence the range test.
    return _shown >= 0 && _shown < length() ? _names[_shown] : std::string();
}

int MovieDisplay::currentDrawFrame() const {
    return _shown;
}

int MovieDisplay::currentXmlDrawFrame() const {
    // Maps the shown picture to its place in the whole atlas: with a1, a2, b1, b2 and the prefix
    // b, picture 0 gives 2. A cached entry saves the search, and -1 means no match.
    if (_shown >= 0 && _shown < static_cast<int>(_pictures.size()) && _pictures[_shown].known)
        return _pictures[_shown].entry;
    std::string name = currentTextureName();
    auto it = std::lower_bound(_allNames.begin(), _allNames.end(), name);
    return it != _allNames.end() && *it == name ? static_cast<int>(it - _allNames.begin()) : -1;
}

std::shared_ptr<platform::display::Texture> MovieDisplay::currentTexture() const {
    return _image ? _image->texture() : nullptr;
}

void MovieDisplay::bind(runtime::Binding<MovieDisplay>& b) {
    b.inherit<BodyDisplayObject>();
    b.readonly("length", [](MovieDisplay& m) { return m.length(); });
    b.readonly("frame", [](MovieDisplay& m) { return m.frame(); });
    b.readonly("currentTextureName", [](MovieDisplay& m) { return m.currentTextureName(); });
    b.property(
        "startFrame", [](MovieDisplay& m) { return m.startFrame(); },
        [](MovieDisplay& m, int v) { m.startFrame(v); });
    b.property(
        "endFrame", [](MovieDisplay& m) { return m.endFrame(); },
        [](MovieDisplay& m, int v) { m.endFrame(v); });
    b.method("gotoAndPlay", &MovieDisplay::gotoAndPlay).method("gotoAndStop", &MovieDisplay::gotoAndStop);
    b.method("stop", &MovieDisplay::stop).method("play", &MovieDisplay::play);
    b.method("addTargetFrame", &MovieDisplay::addTargetFrame)
        .method("removeTargetFrame", &MovieDisplay::removeTargetFrame);
}

}  // namespace qxgame::display
