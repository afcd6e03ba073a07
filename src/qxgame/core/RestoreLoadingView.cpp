/*
 * Shows a line of loading text over a cover and animates its dots on a native timer. The text
 * field comes from init, so show and showMsg do nothing before it. show starts the timer, and
 * clear and showMsg stop it. The timer callback holds a bare this, which is why the destructor
 * cancels it too.
 */
#include "qxgame/core/RestoreLoadingView.hpp"

#include <cmath>

#include "qxgame/core/RestoreTextureUtils.hpp"

namespace qxgame::core {

RestoreLoadingView::RestoreLoadingView() {
    textFormat.size = 20;
    textFormat.color = 0xFFFFFF;
    textFormat.horizontalAlign = "center";
}

RestoreLoadingView::~RestoreLoadingView() {
    clear();
}

platform::runtime::Timers* RestoreLoadingView::timers() const {
    return utils ? utils->screen().timers : nullptr;
}

void RestoreLoadingView::init(double scale) {
    loading = platform::display::TextField::create(500, 60, "加载中...", textFormat);
    loading->setScaleX(scale);
    loading->setScaleY(scale);
    loading->setTouchable(false);
    double w = utils ? utils->screen().width : 0, h = utils ? utils->screen().height : 0;
    loading->setX((w - 500 * scale) / 2);
    loading->setY(h - 80 * scale);
    addChild(loading);
}

void RestoreLoadingView::show() {
    auto* t = timers();
    if (!t || !loading) return;
    if (func != -1 && _timer) t->cancel(_timer);
    _timer = t->every(500, [this] {
        loading->setText("加载中" + std::string(count, '.'));
        loading->setFormat(textFormat);
        // The dots run 1, 2, 3 and then start again at 1.
        if (++count > 3) count = 1;
    });
    func = static_cast<int64_t>(_timer);
}

void RestoreLoadingView::clear() {
    if (func != -1) {
        if (auto* t = timers(); t && _timer) t->cancel(_timer);
        _timer = 0;
    }
    func = -1;
}

std::string RestoreLoadingView::progressText(const std::string& msg, double pro) {
    double percent = std::floor(pro * 100);
    // A NaN or infinite ratio shows as 0%, since casting such a double to an integer is undefined.
    if (!std::isfinite(percent)) percent = 0;
    return msg + "\n" + std::to_string(static_cast<int64_t>(percent)) + "%";
}

void RestoreLoadingView::showMsg(const std::string& msg, double pro) {
    if (!loading) return;
    loading->setText(progressText(msg, pro));
    loading->setFormat(textFormat);
    // Without this the next tick would write the dots over the message.
    clear();
}

}  // namespace qxgame::core
