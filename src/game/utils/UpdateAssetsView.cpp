/*
 * Shows a caption over the start-up picture and drives an update in stages: download fetches the
 * archive, FileUtils::unzip hands it to the worker, and onZipByte shows the worker's progress
 * messages. actionFunc is called when a message's index reaches its total, and also when the
 * download fails, without being told which. The network and worker callbacks capture this, so each
 * first checks a weak pointer to _alive, which ends with dispose or with the view's destruction.
 */
#include "game/utils/UpdateAssetsView.hpp"

#include <cmath>

#include "game/utils/FileUtils.hpp"
#include "platform/display/Events.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/files/Files.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/Trace.hpp"

namespace game::utils {

using namespace platform::display;
using platform::runtime::trace;

UpdateAssetsView::UpdateAssetsView(std::function<void()> fn) : actionFunc(std::move(fn)) {
    textFormat.size = 20;
    textFormat.color = 0xFFFFFF;
    textFormat.horizontalAlign = "center";
    loading = TextField::create(600, 60, "", textFormat);
    loading->setTouchable(false);
    addEventListener(DisplayEvent::ADDED_TO_STAGE, [this](platform::runtime::Event&) { onAddedToStage(); });
}

void UpdateAssetsView::onAddedToStage() {
    Stage* s = stage();
    if (!s) return;
    double w = s->stageWidth(), h = s->stageHeight();
    double bottom = h;
    if (loadingImg && loadingImg->height() > 0) {
        auto picture = Image::create(loadingImg);
        // Fits the picture to the stage height and centres it: on an 800 by 600 stage a 1000 by
        // 500 picture gets scale 1.2 and x -200, so both sides overhang equally.
        double scale = h / loadingImg->height();
        picture->setScale(scale);
        picture->setX((w - loadingImg->width() * scale) / 2);
        addChild(picture);
        bottom = loadingImg->height() * scale;
    }
    loading->setX((w - 600) / 2);
    loading->setY(bottom - 80);
    // Added after the picture, so that the caption is drawn on top.
    addChild(loading);
    setText("正在检测更新资源...");
}

void UpdateAssetsView::setText(const std::string& text) {
    loading->setText(text);
    loading->setFormat(textFormat);
}

void UpdateAssetsView::download(const std::string& url) {
    // Has to come before the unzip below, which needs the worker's channel.
    FileUtils::init();
    std::weak_ptr<bool> alive = _alive;
    platform::net::Request r;
    r.url = url;
    // An archive may take minutes on a slow line: only a stalled one fails.
    r.stallSeconds = kStallSeconds;
    r.maxBytes = kMaxArchiveBytes;
    r.onProgress = [this, alive](double loaded, double total) {
        if (alive.expired()) return;
        // A total of zero or less shows as 0%; 3 of 8 bytes shows as 37%.
        int percent = total > 0 ? static_cast<int>(std::floor(loaded / total * 100)) : 0;
        setText("- 正在整理甘丘丘的焦糊菜图鉴" + std::to_string(percent) + "% -");
    };
    platform::net::send(std::move(r), [this, alive](const platform::net::Response& res) {
        if (alive.expired()) return;
        if (!res.ok) {
            trace("载入失败！");
            if (actionFunc) actionFunc();
            return;
        }
        trace("载入完成！");
        FileUtils::unzip(res.body, platform::files::Folders::applicationStorage().string());
        // This slot is shared by the whole program: a later download replaces the handler of an
        // earlier one.
        FileUtils::onZipByte = [this, alive](const WorkerMessage& m) {
            if (!alive.expired()) onZipByte(m);
        };
        setText("正在解压资源...");
    });
}

void UpdateAssetsView::onZipByte(const WorkerMessage& m) {
    setText("解压:" + m.filename + "(" + std::to_string(m.index) + "/" + std::to_string(m.all) + ")");
    if (m.index == m.all && actionFunc) actionFunc();
}

void UpdateAssetsView::dispose() {
    // Answers still on their way find the screen gone.
    _alive.reset();
    Sprite::dispose();
}

void UpdateAssetsView::clear() {
    // Leaves _alive in place, so a running download keeps reporting for as long as the view exists
    // undisposed.
    removeFromParent();
}

}  // namespace game::utils
