// 10,000 images from one atlas, all moving every frame: the draw calls the renderer needs for
// them, and the CPU time of a frame: moving and turning every image (as a busy world does each
// frame) and the painter's pass over the tree (traversal, transforms, batching; no GL).
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include "platform/display/Image.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/TextureAtlas.hpp"
#include "platform/render/Painter.hpp"
#include "platform/runtime/Host.hpp"

using namespace platform::display;

namespace {

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(977, 550);
    std::vector<Image*> images;
    Scene() {
        auto atlas = std::make_shared<TextureAtlas>(Texture::fromColor(256, 256, 0xFFFFFFFF));
        for (int i = 0; i < 16; ++i)
            atlas->addRegion("tile" + std::to_string(i), {(i % 4) * 64.0, (i / 4) * 64.0, 64, 64});
        auto layer = std::make_shared<Sprite>();  // one level of nesting, as worlds have
        stage->addChild(layer);
        auto names = atlas->getNames();
        for (int i = 0; i < 10000; ++i) {
            auto img = Image::create(atlas->getTexture(names[i % names.size()]));
            img->setScale(0.25);
            img->setX(i % 977);
            img->setY((i * 7) % 550);
            images.push_back(layer->add(img));
        }
    }
    void move(int frame) {
        for (size_t i = 0; i < images.size(); ++i) {
            images[i]->setX(static_cast<double>((i + frame) % 977));
            images[i]->setRotation((frame % 60) * 0.01);
        }
    }
};

void BM_TenThousandImagesBatch(benchmark::State& state) {
    Scene scene;
    platform::render::Painter painter(false);
    int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        painter.renderStage(*scene.stage, 977, 550);
    }
    state.counters["drawCalls"] = painter.drawCalls();
}
BENCHMARK(BM_TenThousandImagesBatch)->Unit(benchmark::kMillisecond);

// The same with GL submission on SDL's offscreen driver (software GL: the figure is mostly
// the driver's).
void BM_TenThousandImagesOffscreenGl(benchmark::State& state) {
    platform::runtime::Host host;
    platform::runtime::HostOptions o;
    o.headless = true;
    std::string error;
    if (!host.open(o, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene scene;
    platform::render::Painter painter;
    int frame = 0;
    for (auto _ : state) {
        scene.move(++frame);
        painter.renderStage(*scene.stage, host.drawableWidth(), host.drawableHeight());
        glFinish();
    }
    state.counters["drawCalls"] = painter.drawCalls();
}
BENCHMARK(BM_TenThousandImagesOffscreenGl)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The per-frame broadcast of "enterFrame" over the same tree, with one listener in a hundred.
void BM_EnterFrameOverTenThousand(benchmark::State& state) {
    Scene scene;
    int heard = 0;
    for (size_t i = 0; i < scene.images.size(); i += 100)
        scene.images[i]->addEventListener(DisplayEvent::ENTER_FRAME,
                                          [&](platform::runtime::Event&) { ++heard; });
    for (auto _ : state) scene.stage->advanceTime(1.0 / 60);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_EnterFrameOverTenThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
