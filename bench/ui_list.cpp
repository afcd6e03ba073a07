// A scrolling list per display frame: the scroll step, the pass that recycles and places
// the renderers, and the renderer's walk over what is shown. Rows: a bag grid of 60 cells
// and a long list of 1000 rows, which should cost about the same.
#include <benchmark/benchmark.h>

#include "platform/display/Quad.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Painter.hpp"
#include "platform/ui/List.hpp"

using namespace platform::ui;

namespace {

class Cell : public ButtonItemRenderer {
    MUDRIK_BINDABLE(Cell, "bench.ui.Cell")
public:
    Cell() {
        setSize(85, 85);
        setDefaultSkin(platform::display::Quad::create(85, 85, 0x7799AA));
    }
    static void bind(platform::runtime::Binding<Cell>& b) { b.inherit<ButtonItemRenderer>(); }
};

void ScrollFrame(benchmark::State& state) {
    auto stage = std::make_shared<platform::display::Stage>(977, 550);
    auto list = List::create();
    list->setItemRendererType<Cell>();
    list->setLayout(std::make_shared<FlowLayout>());
    list->setSize(340, 350);
    std::vector<platform::runtime::Value> rows;
    for (int i = 0; i < state.range(0); ++i) rows.push_back(platform::runtime::Value(i));
    list->setDataProvider(ListCollection::create(rows));
    stage->addChild(list);
    platform::render::Painter painter(false);
    double max = list->maxVerticalScrollPosition(), p = 0, step = 7;
    for (auto _ : state) {
        p += step;
        if (p > max || p < 0) step = -step, p += 2 * step;
        list->setVerticalScrollPosition(p);
        painter.renderStage(*stage, 977, 550);
    }
    state.counters["renderers"] = list->numRenderersMade();
}
BENCHMARK(ScrollFrame)->Arg(60)->Arg(1000);

}  // namespace
