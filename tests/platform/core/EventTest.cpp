// Events: raising without listeners, adding and removing, changes while raised, a throwing
// listener.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Event.h"

using namespace Engine;

namespace {

// Raises events and records who was called, with what and in which order. Listeners are member
// functions, which append to the object they belong to, or lambdas, which write to locals of the
// test. The later tests change the list of listeners, or throw, in the middle of a raise and then
// raise again to see what state the event was left in.
struct Listener {
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

TEST(EventTest, RaisingWithoutListenersDoesNothing) {
    Event<int> e;
    EXPECT_FALSE(e.HasListeners());
    e.Invoke(1);
}

TEST(EventTest, AddAndRemoveByIdAndByMember) {
    Event<int> e;
    Listener a, b;
    std::vector<int> lambda;
    // A callable is removed by the id that Add returns, a member by the same object and member
    // pair. a and b share the member, so removing a must leave b.
    ListenerId id = e.Add([&](int v) { lambda.push_back(v); });
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Invoke(1);
    e.Remove(id);
    e.Remove(&a, &Listener::On);
    e.Invoke(2);
    EXPECT_EQ(lambda, std::vector<int>{1});
    EXPECT_EQ(a.got, std::vector<int>{1});
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(e.ListenerCount(), 1u);
}

TEST(EventTest, ListenersMayChangeTheListWhileRaised) {
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead because the lambdas capture them by reference: "later" is still 0 when the
    // second lambda is made and has its real id by the first raise.
    ListenerId self = 0, later = 0;
    self = e.Add([&] {
        calls.push_back("self");
        // The body goes on using its captures after this call, so the event has to keep the
        // callable alive until it returns.
        e.Remove(self);  // removes itself
        e.Add([&] { calls.push_back("added"); });
    });
    e.Add([&] {
        calls.push_back("second");
        e.Remove(later);  // removes one that has not run yet
    });
    later = e.Add([&] { calls.push_back("later"); });
    e.Invoke();
    // A listener added during a raise waits for the next one, and one removed before its turn is
    // not called.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "second"}));
    calls.clear();
    // The second listener removes "later" again here, so an id that is already gone must be
    // harmless.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "added"}));
}

}  // namespace

namespace {

TEST(EventTest, AThrowingListenerLeavesTheEventUsable) {
    Engine::Event<> e;
    int calls = 0;
    ListenerId thrower = e.Add([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(e.Invoke(), std::runtime_error);
    // Were the event still marked as being raised after the exception, this removal or the Add
    // below might not take effect.
    e.Remove(thrower);
    e.Add([&] { ++calls; });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 1u);
}

}  // namespace
