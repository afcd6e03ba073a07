/*
 * Keeps one process-wide list of callbacks and tells them when a GL context is created or lost.
 * Both kinds of listener share the list and one id counter, so removeListener takes the id of
 * either. On a loss the texture data is told first, then the listeners in the order they were
 * added.
 */
#include "platform/render/GpuContext.hpp"

#include <algorithm>
#include <vector>

#include "platform/display/Texture.hpp"

namespace platform::render {

namespace {
struct Entry {
    int id;
    GpuContext::Listener created;
    std::function<void()> lost;
};
struct Registry {
    std::vector<Entry> entries;
    int nextId = 1, creations = 0;
};
// Never destroyed: listeners held by statics may leave after any destructor order.
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}
// Listeners may add or remove listeners while they are told.
template <class F>
void each(F f) {
    // Works from a snapshot of ids and looks each one up again: if listener 1 removes listener 2,
    // 2 is skipped, and one added meanwhile waits for the next round.
    std::vector<int> ids;
    for (auto& e : registry().entries) ids.push_back(e.id);
    for (int id : ids) {
        auto& list = registry().entries;
        auto it = std::find_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
        if (it == list.end()) continue;
        // The copy keeps the callable alive when it removes itself or the list reallocates.
        Entry copy = *it;
        f(copy);
    }
}
}  // namespace

int GpuContext::addCreatedListener(Listener listener) {
    int id = registry().nextId++;
    registry().entries.push_back({id, std::move(listener), nullptr});
    return id;
}

int GpuContext::addLostListener(std::function<void()> listener) {
    int id = registry().nextId++;
    registry().entries.push_back({id, nullptr, std::move(listener)});
    return id;
}

void GpuContext::removeListener(int id) {
    auto& list = registry().entries;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }),
               list.end());
}

void GpuContext::created() {
    bool first = registry().creations++ == 0;
    each([first](Entry& e) {
        if (e.created) e.created(first);
    });
}

void GpuContext::lost() {
    display::TextureData::contextLostEverywhere();
    each([](Entry& e) {
        if (e.lost) e.lost();
    });
}

int GpuContext::creations() {
    return registry().creations;
}

}  // namespace platform::render
