/*
 * Times three conversions and lookups: a double to text, padded text to a 32-bit integer, and a
 * property set by its name on a bound object. Each input is made before the loop, so only the call
 * is measured.
 */
#include <benchmark/benchmark.h>

#include "platform/runtime/Binding.hpp"
#include "platform/runtime/Convert.hpp"

using namespace platform::runtime;

static void BM_NumberToString(benchmark::State& s) {
    double n = 1234.5678;
    // DoNotOptimize keeps the result alive, or the compiler could drop the call.
    for (auto _ : s) benchmark::DoNotOptimize(numberToString(n));
}
BENCHMARK(BM_NumberToString);

static void BM_StringToInt32(benchmark::State& s) {
    Value v("  12345 ");
    for (auto _ : s) benchmark::DoNotOptimize(toInt32(v));
}
BENCHMARK(BM_StringToInt32);

namespace {
class Probe : public Bindable {
    MUDRIK_BINDABLE(Probe, "bench.Probe")
public:
    double speedX = 0;
    static void bind(Binding<Probe>& b) { b.property("speedX", &Probe::speedX); }
};
}  // namespace

static void BM_BoundPropertySet(benchmark::State& s) {
    auto p = std::make_shared<Probe>();
    Value v(2.5);
    for (auto _ : s) benchmark::DoNotOptimize(p->setField("speedX", v));
}
BENCHMARK(BM_BoundPropertySet);
