#pragma once
// The speech bubble of a story step: types its text at 12 characters a second, waits, fades,
// then calls backFunc and leaves its parent.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Limiter.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/TextField.hpp"
#include "qxgame/display/DisplayObjectContainer.hpp"

namespace qxgame::display {

class Dialog : public DisplayObjectContainer {
    MUDRIK_BINDABLE(Dialog, "qxgame.display.Dialog")
public:
    static constexpr int WIDTH = 60;
    static constexpr int HEIGHT = 32;
    // 9-slice pictures by link name; by default the core's display-asset bundle's. Null when
    // there is no such picture, and the bubble goes without a background.
    static std::function<std::shared_ptr<platform::display::Image>(const std::string&)> createS9Image;

    // Call init() once owned by a shared pointer (the story runner's factory does).
    explicit Dialog(std::string message, double wz = 150, double hz = 120);
    static std::shared_ptr<Dialog> create(const std::string& message);
    static void bind(platform::runtime::Binding<Dialog>& b);
    void init();

    std::function<void()> backFunc;

    void onFrame() override;
    virtual void onDraw();
    virtual void quick();
    void autoRemove(bool on) { _autoRemove = on; }
    bool autoRemove() const { return _autoRemove; }
    void autoRemoveTime(int steps) { _atuoRemoveTime = steps; }
    void followDisplay(const std::shared_ptr<platform::display::DisplayObject>& d);
    // Mirrors the background only, so that the text never reads backwards.
    void setScaleX(double v) override;
    int dialogScaleX() const { return _dialogScaleX; }
    const std::string& shownText() const;
    bool isComplete() const { return _message.empty(); }

protected:
    virtual void onCreateSkin(const std::string& message, double wz = 150, double hz = 120);
    std::shared_ptr<platform::display::DisplayObject> _image;
    std::shared_ptr<platform::display::TextField> _text;
    int _dialogScaleX = 1;

private:
    std::string _message;
    double _wz, _hz;
    platform::anim::Limiter _typing{12};
    bool _autoRemove = true;
    int _atuoRemoveTime = 180;
    std::weak_ptr<platform::display::DisplayObject> _follow;
    Point _offset;
    bool _ended = false;
};

}  // namespace qxgame::display
