/*
 * Checks that a list of subscriptions takes back its own registrations and no others, both on the
 * signals of an object and on one that lasts as long as the process. Listeners write down what
 * they hear, and registrations made by hand beside the list show whether clearing it takes too
 * much.
 */
#include "engine/base/subscriptions.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;

struct Bell : Object {
    Signal<int> onRing;
    Signal<> onCrack;
};

struct Listener : Object {
    void Heard(int n) { heard.push_back(n); }
    void Cracked() { ++cracks; }
    std::vector<int> heard;
    int cracks = 0;
    Subscriptions subscriptions;
};

TEST(Subscriptions, ClearEndsOnlyWhatTheListHoldsAndSkipsASourceThatIsGone) {
    Bell bell;
    auto gone = MakeOwned<Bell>();
    Listener listener;
    bell.onRing.Add(&listener, &Listener::Heard);  // by hand, beside the list
    listener.subscriptions.Add(bell, &Bell::onRing, &listener, &Listener::Heard);
    listener.subscriptions.Add(bell, &Bell::onCrack, &listener, &Listener::Cracked);
    listener.subscriptions.Add(*gone, &Bell::onRing, &listener, &Listener::Heard);
    bell.onRing(1);
    bell.onCrack();
    // The source dies before the list is cleared, so Clear must not reach for its signal.
    gone.Reset();

    // Ring 1 was heard twice, by hand and through the list; ring 2 is heard by hand alone.
    listener.subscriptions.Clear();
    bell.onRing(2);
    bell.onCrack();

    EXPECT_TRUE(listener.subscriptions.IsEmpty());
    EXPECT_THAT(listener.heard, ElementsAre(1, 1, 2));
    EXPECT_EQ(listener.cracks, 1);
}

TEST(Subscriptions, EndWithTheListThatHoldsThem) {
    Bell bell;
    Listener listener;
    {
        // The listener outlives this list, so the silence after the block comes from the list's
        // own end.
        Subscriptions held;
        held.Add(bell, &Bell::onRing, &listener, &Listener::Heard);
        bell.onRing(1);
    }
    bell.onRing(2);

    EXPECT_THAT(listener.heard, ElementsAre(1));
    EXPECT_TRUE(bell.onRing.IsEmpty());
}

Signal<int>& Chimes() {
    static Signal<int> chimes;
    return chimes;
}

TEST(Subscriptions, EndOneRegistrationApieceOnAProcessWideSignalLambdasIncluded) {
    Listener listener;
    Chimes().Add(&listener, &Listener::Heard);  // by hand, beside the list
    listener.subscriptions.Add(Chimes, &listener, &Listener::Heard);
    // Negative numbers tell the lambda's calls from those of the member function.
    listener.subscriptions.Add(Chimes, &listener, [&listener](int n) { listener.heard.push_back(-n); });
    Chimes()(1);

    listener.subscriptions.Clear();
    Chimes()(2);

    EXPECT_THAT(listener.heard, ElementsAre(1, 1, -1, 2));
    // The signal outlives the test, so the registration made by hand must not stay behind with a
    // pointer to a dead listener.
    Chimes().RemoveAll(&listener);
    EXPECT_TRUE(Chimes().IsEmpty());
}

}  // namespace
}  // namespace engine
