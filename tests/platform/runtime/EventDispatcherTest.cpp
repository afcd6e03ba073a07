/*
 * Checks that a dispatch holds up when its listeners change the listener list or delete the nodes
 * the event travels through. Node supplies the parent link that bubbling follows, and each
 * listener writes to a log whose order is compared.
 */
#include "platform/runtime/EventDispatcher.hpp"

#include <gtest/gtest.h>

using namespace platform::runtime;

namespace {
class Node : public EventDispatcher {
public:
    // A plain pointer that owns nothing; it is not reset when the parent is deleted.
    Node* parent = nullptr;

protected:
    EventDispatcher* bubbleParent() const override { return parent; }
};
}  // namespace

TEST(EventDispatcher, ListenersChangedDuringDispatch) {
    Node n;
    std::vector<std::string> calls;
    // Captured by reference, because the id exists only after the first listener has been added.
    ListenerId second = 0;
    n.addEventListener("e", [&](Event&) {
        calls.push_back("first");
        n.removeEventListener(second);  // removed before its turn: not called
        n.addEventListener("e", [&](Event&) { calls.push_back("late"); });  // waits for the next dispatch
    });
    second = n.addEventListener("e", [&](Event&) { calls.push_back("second"); });
    n.addOnceListener("e", [&](Event&) { calls.push_back("once"); });
    n.dispatchEventWith("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "once"}));
    // The first listener adds another "late" on this dispatch too, but that one waits again, so a
    // single "late" is seen.
    calls.clear();
    n.dispatchEventWith("e");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(EventDispatcher, BubblesAndSurvivesDisposal) {
    Node root, mid;
    // On the heap because a listener deletes it below, in the middle of its own dispatch.
    auto* leaf = new Node;
    mid.parent = &root;
    leaf->parent = &mid;
    std::vector<std::string> seen;
    root.addEventListener("hit",
                          [&](Event& e) { seen.push_back("root:" + std::to_string(e.target == leaf)); });
    mid.addEventListener("hit", [&](Event& e) {
        seen.push_back("mid");
        // Only the second dispatch carries a bool, so the same listeners show both full bubbling
        // and a stop at mid.
        if (e.data.isBool()) e.stopPropagation();
    });
    leaf->addEventListener("hit", [&](Event&) { seen.push_back("leaf"); });
    leaf->dispatchEventWith("hit", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "mid", "root:1"}));
    seen.clear();
    leaf->dispatchEventWith("hit", true, Value(true));
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf", "mid"}));

    leaf->addEventListener("gone", [&](Event&) { delete leaf; });
    leaf->addEventListener("gone", [&](Event&) { seen.push_back("after delete"); });
    seen.clear();
    leaf->dispatchEventWith("gone", true);
    EXPECT_TRUE(seen.empty());
}

// A listener on a leaf that outlives its parents (a dialog closing itself from its own button):
// the event stops at the first parent that is gone.
TEST(EventDispatcher, BubblingStopsAtAParentFreedByAListener) {
    Node root, leaf;
    auto* mid = new Node;
    mid->parent = &root;
    leaf.parent = mid;
    std::vector<std::string> seen;
    root.addEventListener("hit", [&](Event&) { seen.push_back("root"); });
    mid->addEventListener("hit", [&](Event&) { seen.push_back("mid"); });
    leaf.addEventListener("hit", [&](Event&) {
        seen.push_back("leaf");
        // leaf.parent still holds the old address afterwards, so the dispatcher cannot learn from
        // that pointer that mid is gone. root, which is linked only through mid, is not reached
        // either.
        delete mid;
    });
    leaf.dispatchEventWith("hit", true);
    EXPECT_EQ(seen, (std::vector<std::string>{"leaf"}));
}
