/*
 * Checks how engine objects live and die and how calls reach them, through owners, weak handles,
 * signals, callbacks and Any. Resetting an owner ends the object for its handles at once, while
 * its memory stays until FreeRetired, so the tests read through a raw pointer only before that
 * call. Signals and callbacks are bound to an owner object and must pass over one that has died.
 * The bites of an Apple record which calls arrived, and in what order.
 */
#include "engine/base/object.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/any.h"
#include "engine/base/signal.h"

namespace engine {
namespace {

using testing::ElementsAre;

struct Edible {
    virtual ~Edible() = default;
};

// Edible does not derive from Object, so a Ref<Edible> has to learn of the object's death through
// an interface whose type says nothing of Object.
struct Apple : Edible, Object {
    void Bite(int size) { bites.push_back(size); }
    std::vector<int> bites;
};

TEST(Lifetime, LettingGoKillsHandlesAtOnceButKeepsTheMemoryForTheFrame) {
    auto apple = MakeOwned<Apple>();
    Apple* raw = apple.Get();
    const Ref<Apple> ref = raw;
    const Ref<Edible> asInterface = static_cast<Edible*>(raw);

    apple.Reset();

    EXPECT_FALSE(ref);
    EXPECT_FALSE(asInterface);
    EXPECT_FALSE(Ref<Apple>(raw));
    EXPECT_THROW(ref->Bite(1), std::logic_error);
    // Code that is still running inside a dead object may go on using its members until the frame
    // ends, so this write must land in memory that is still held.
    raw->Bite(1);
    FreeRetired();

    // The new apple may be given the address that was just freed. The old handle must neither come
    // back to life nor equal a handle to the newcomer.
    const auto successor = MakeOwned<Apple>();
    EXPECT_FALSE(ref);
    EXPECT_NE(ref, Ref<Apple>(successor.Get()));
}

TEST(Lifetime, ObjectsOfEverySizeAndAlignmentKeepTheirOwnMemory) {
    struct alignas(64) Aligned : Object {
        int value = 1;
    };
    struct Large : Object {
        char bytes[10000] = {};
    };
    std::vector<Owned<Apple>> apples;
    // Each apple records its own number, so two that shared memory would show a wrong bite below.
    for (int i = 0; i < 3000; ++i) {
        apples.push_back(MakeOwned<Apple>());
        apples.back()->Bite(i);
    }
    const auto aligned = MakeOwned<Aligned>();
    const auto large = MakeOwned<Large>();
    large->bytes[9999] = 7;

    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned.Get()) % 64, 0u);
    for (int i = 0; i < 3000; ++i) EXPECT_THAT(apples[static_cast<std::size_t>(i)]->bites, ElementsAre(i));
    EXPECT_EQ(large->bytes[9999], 7);
    apples.clear();
    FreeRetired();
    // Memory that is used again must come back newly constructed, without the bites of an earlier
    // apple.
    const auto again = MakeOwned<Apple>();
    EXPECT_TRUE(again->bites.empty());
}

TEST(Lifetime, ObjectsOverManyMegabytesKeepWhatIsWrittenInThem) {
    struct Crate : Object {
        unsigned char bytes[4000];
    };
    constexpr int kCrates = 8000;  // Some thirty megabytes: the memory for objects grows by many steps.
    // Frames that make some five megabytes each, between frames that make less than half a megabyte.
    constexpr int kLargeFrame = 1200;
    constexpr int kSmallFrame = 100;
    std::vector<Owned<Crate>> crates;
    for (int i = 0; i < kCrates; ++i) {
        // A round is 1300 crates, so this runs at 0, 1200, 1300, 2500 and so on. All crates are
        // still owned, so none of them may be freed here.
        if (const int at = i % (kLargeFrame + kSmallFrame); at == 0 || at == kLargeFrame) FreeRetired();
        crates.push_back(MakeOwned<Crate>());
        // The mark is the low byte of the index: crate 256 gets 0 again, but neighbours always
        // differ, so an overlap between them shows.
        std::fill(std::begin(crates.back()->bytes), std::end(crates.back()->bytes), static_cast<unsigned char>(i));
    }

    int spoiled = 0;
    for (int i = 0; i < kCrates; ++i) {
        const auto& bytes = crates[static_cast<std::size_t>(i)]->bytes;
        const auto mark = static_cast<unsigned char>(i);
        // Adds at most one for a crate, however many of its bytes are wrong.
        spoiled += std::count_if(std::begin(bytes), std::end(bytes), [&](unsigned char b) { return b != mark; }) > 0;
    }
    EXPECT_EQ(spoiled, 0);
    crates.clear();
    FreeRetired();
}

TEST(Signal, CallsASnapshotSkipsTheDeadAndRemovesOneRegistrationAtATime) {
    Apple twice;
    Apple late;
    auto doomed = MakeOwned<Apple>();
    Apple* doomedRaw = doomed.Get();
    Signal<int> signal;
    // During signal(1) one apple dies, one of the two Bite registrations goes and late joins, yet
    // the call still reaches both Bites and leaves out the newcomer. During signal(2) the last
    // Bite is removed but still called from the snapshot, which makes 1, 1, 2. The second
    // registration of late also comes too late for that call, so it hears 2 once.
    signal.Add(&twice, [&](int) {
        doomed.Reset();
        signal.Remove(&twice, &Apple::Bite);
        signal.Add(&late, &Apple::Bite);
    });
    signal.Add(&twice, &Apple::Bite);
    signal.Add(&twice, &Apple::Bite);
    signal.Add(doomedRaw, &Apple::Bite);

    signal(1);
    signal(2);

    EXPECT_THAT(twice.bites, ElementsAre(1, 1, 2));
    EXPECT_THAT(late.bites, ElementsAre(2));
    EXPECT_TRUE(doomedRaw->bites.empty());
}

// A callback that replaces or clears itself while it runs must still finish its call with what it captured, whether
// the captures are held in place or are too large for that.
TEST(Callback, ReplacedOrClearedInsideItsOwnCallFinishesWithItsOwnCaptures) {
    Apple apple;
    Callback<int> callback;
    const auto small = [&callback, target = &apple](int size) {
        callback = nullptr;
        // Reads a capture after the callback has let go of this lambda, which would be a use of
        // destroyed memory if the call did not keep the captures alive.
        target->Bite(size);
    };
    const auto large = [&callback, target = &apple, padding = std::array<int, 16>{}](int size) {
        callback = [](int) {};
        target->Bite(size + padding[0]);
    };

    callback = {&apple, small};
    callback(1);
    EXPECT_FALSE(callback);
    callback = large;
    // This call puts an empty lambda in place, so the next one with 3 leaves no bite.
    callback(2);
    callback(3);

    EXPECT_THAT(apple.bites, ElementsAre(1, 2));
}

TEST(Callback, CopiesShareNoCountOfALambdaThatChangesItsCaptures) {
    std::vector<int> seen;
    const Callback<> small = [&seen, count = 0]() mutable { seen.push_back(++count); };
    const Callback<> large = [&seen, count = 10, padding = std::array<int, 16>{}]() mutable {
        seen.push_back(++count + padding[0]);
    };
    const Callback<> copy = small;

    // Each call starts from the captures as they were first given: the count goes from 0 to 1
    // every time and never reaches 2, and the large one gives 11 twice.
    small();
    small();
    copy();
    large();
    large();

    EXPECT_THAT(seen, ElementsAre(1, 1, 1, 11, 11));
}

TEST(Callback, AMemberFunctionStopsWithItsOwnerAndANullFunctionIsEmpty) {
    auto apple = MakeOwned<Apple>();
    Apple* raw = apple.Get();
    const Callback<int> bite(raw, &Apple::Bite);
    const Callback<int> copy = bite;
    void (*none)(int) = nullptr;

    copy(4);
    apple.Reset();
    bite(5);

    EXPECT_THAT(raw->bites, ElementsAre(4));
    EXPECT_FALSE(bite);
    EXPECT_FALSE(Callback<int>(none));
    EXPECT_FALSE(Callback<int>(std::function<void(int)>()));
    // The identity of the method can still be read after its owner has died.
    EXPECT_EQ(bite.MethodIdentity(), MethodId(&Apple::Bite));
    FreeRetired();
}

TEST(Any, AWrongTypeReadsAsNoneAndARecordAlsoAsItsBase) {
    struct Offer : Record {};
    struct Bargain : Offer {};

    // The test is whether a value is held, not what it is, so a 0 counts as something.
    EXPECT_TRUE(Any(0));
    EXPECT_FALSE(Any());
    EXPECT_EQ(Any(7).GetOr(0), 7);
    EXPECT_EQ(Any(7).Get<float>(), nullptr);
    EXPECT_TRUE(Any(Bargain()).Share<Offer>());
    EXPECT_FALSE(Any(Offer()).Share<Bargain>());
}

}  // namespace
}  // namespace engine
