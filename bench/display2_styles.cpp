// 1,000 images under one style, each with its own parameter values, drawn every frame: the
// draw calls (parameters ride in the vertices, so one) and the CPU time of the pass.
#include <benchmark/benchmark.h>

#include "platform/display/Image.hpp"
#include "platform/display/MeshStyle.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Painter.hpp"

using namespace platform::display;

namespace {

struct Tint : MeshStyle {
    std::array<float, 4> values;
    explicit Tint(float v) : values{v, 1 - v, 0.5f, 3} {}
    const char* fragmentSource() const override {
        return "void main() { gl_FragColor = texture2D(uTexture, vTexCoord) * vec4(vParams.rgb, 1.0); }";
    }
    std::array<float, 4> params() const override { return values; }
};

void run(benchmark::State& state, bool styled) {
    Stage stage(977, 550);
    auto texture = Texture::fromColor(32, 32, 0xFFFFFFFF);
    for (int i = 0; i < 1000; ++i) {
        auto img = Image::create(texture);
        img->setX(i % 977);
        img->setY((i * 7) % 550);
        if (styled) img->setStyle(std::make_shared<Tint>(static_cast<float>(i) / 1000));
        stage.addChild(img);
    }
    platform::render::Painter painter(false);
    for (auto _ : state) painter.renderStage(stage, 977, 550);
    state.counters["drawCalls"] = painter.drawCalls();
}

void BM_ThousandImagesOneStyleThousandParameters(benchmark::State& state) {
    run(state, true);
}
BENCHMARK(BM_ThousandImagesOneStyleThousandParameters)->Unit(benchmark::kMicrosecond);

// The same images without a style, as the yardstick.
void BM_ThousandImagesNoStyle(benchmark::State& state) {
    run(state, false);
}
BENCHMARK(BM_ThousandImagesNoStyle)->Unit(benchmark::kMicrosecond);

}  // namespace
