/*
 * Counts update() calls and turns them into a rate about once a second, shown on a label over a
 * dark box.
 */
#include "platform/display/StatsDisplay.hpp"

#include <unistd.h>

#include <cstdio>

namespace platform::display {

StatsDisplay::StatsDisplay() {
    _background = Quad::create(WIDTH, HEIGHT, 0x000000);
    _background->setAlpha(0.7);
    addChild(_background);
    TextFormat f;
    f.font = "Verdana";
    f.size = 10;
    f.color = 0xFFFFFF;
    f.horizontalAlign = "left";
    f.verticalAlign = "top";
    _text = TextField::create(WIDTH - 4, HEIGHT - 2, "", f);
    _text->setX(2);
    _text->setY(1);
    addChild(_text);
    setTouchable(false);
    update(0, 0);
}

void StatsDisplay::update(int drawCalls, double now) {
    if (_since < 0) _since = now;
    ++_frames;
    if (now - _since >= 1) {
        // Adding 0.5 rounds to nearest: 61 frames in 1.02 s give 60.3, cut to 60.
        _fps = static_cast<int>(_frames / (now - _since) + 0.5);
        _frames = 0;
        _since = now;
    }
    char line[96];
    std::snprintf(line, sizeof line, "FPS: %d\nMEM: %.1f\nDRW: %d", _fps, memoryInUse() / (1024 * 1024),
                  drawCalls);
    // New text costs a layout and a texture, so an unchanged line is left alone.
    if (_text->text() != line) _text->setText(line);
}

double StatsDisplay::memoryInUse() {
    // The second number in statm counts resident pages, hence the page size.
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long pages = 0, resident = 0;
    int read = std::fscanf(f, "%ld %ld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace platform::display
