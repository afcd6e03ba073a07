#pragma once
// A movie of frames from a sprite sheet: the atlas names in sorted order, paced by a rate
// limiter, with the sheet's own attributes px, py, startFrame and endFrame.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/Limiter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "qxgame/display/BodyDisplayObject.hpp"

namespace pugi {
class xml_document;
}
namespace qxgame::display {

class MovieDisplay : public BodyDisplayObject {
    MUDRIK_BINDABLE(MovieDisplay, "qxgame.display.MovieDisplay")
public:
    // Without a target there is no sheet (skeletal actors); a missing sheet throws QXError.
    explicit MovieDisplay(const std::string& target = "", int fps = 24);
    static void bind(platform::runtime::Binding<MovieDisplay>& b);

    void addTargetFrame(int i);
    void removeTargetFrame(int i);
    const std::shared_ptr<pugi::xml_document>& xml() const { return _xml; }
    void draw(bool force = false) override;
    void gotoAndPlay(int i);
    void gotoAndStop(int i);
    void gotoNameAndPlay(const std::string& prefix, int i = 0);
    void gotoNameAndStop(const std::string& prefix, int i = 0);
    virtual void stop() { _playing = false; }
    virtual void play() { _playing = true; }
    bool playing() const { return _playing; }
    int length() const { return static_cast<int>(_names.size()); }
    void startFrame(int i) {
        _startFrame = i;
        _frame = i;
    }
    void endFrame(int i) { _endFrame = i; }
    int startFrame() const { return _startFrame; }
    int endFrame() const { return _endFrame; }
    int frame() const { return _frame; }
    int currentDrawFrame() const;
    int currentXmlDrawFrame() const;
    const std::shared_ptr<platform::display::Image>& display() const { return _image; }
    std::shared_ptr<platform::display::Texture> currentTexture() const;
    const std::shared_ptr<platform::display::TextureAtlas>& currentTextureAlast() const { return _atlas; }
    std::string currentTextureName() const;

protected:
    platform::anim::Limiter _ticker;
    int _frame = 0;
    std::shared_ptr<platform::display::TextureAtlas> _atlas;
    std::vector<std::string> _names, _allNames;
    std::shared_ptr<pugi::xml_document> _xml;
    std::shared_ptr<platform::display::Image> _image;
    bool _playing = false;
    int _startFrame = 0, _endFrame = 0;
    std::optional<std::vector<int>> _targetFrames;
    int _shown = -1;  // index into _names of the picture the image shows

private:
    void showName(int index);
    void setNames(std::vector<std::string> names);
    // What the atlas answers for each of _names, asked at its first showing: a movie shows the
    // same few pictures over and over, and each asked three lookups by name.
    struct Picture {
        bool known = false;
        std::shared_ptr<platform::display::Texture> texture;
        std::optional<platform::display::Rectangle> size;
        int entry = -1;  // in _allNames
    };
    std::vector<Picture> _pictures;
};

}  // namespace qxgame::display
