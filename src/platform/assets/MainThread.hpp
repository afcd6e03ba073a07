#pragma once
// Loading work runs on one background thread; whatever it produces comes back to the main
// thread through pump(), which the host calls once per native frame, so that every asset
// callback runs between frames and never races the game.
#include <chrono>
#include <functional>

namespace platform::assets {

// Runs fn on the background thread; jobs run one at a time, in the order given.
void runInBackground(std::function<void()> fn);
// Thread-safe: fn runs on the main thread at the next pump().
void postToMain(std::function<void()> fn);
// True when no background job is running or waiting and nothing waits for pump().
bool idle();

// Runs everything posted so far, in order. Returns how many ran.
size_t pump();
// Pumps until done() holds or the time runs out (real time); for tools and tests that
// have no frame loop. True when done() held.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace platform::assets
