/*
 * Follows a noise from its source to the listeners in reach, to the small map and into an AI
 * machine. A source plays with a radius; enabled listeners within it are called, and a mark of
 * matching size is queued for the map. On a creature, the machine stores the source in its data
 * and informs its current state before a transition may switch. The expected journals depend on
 * that order.
 */
#include <gmock/gmock.h>

#include "ai/noise.h"
#include "ai/transitions.h"
#include "ai_test.h"
#include "hud/input_smallmap.h"

namespace {

using testing::ElementsAre;
using Noise = AITest;

engine::Node& Place(std::string_view szName, engine::Vec2 v2Pos) {
    engine::Node& node = engine::Node::Create(std::string(szName));
    node.SetPosition({v2Pos.x, v2Pos.y, 0});
    return node;
}

TEST_F(Noise, ReachesEnabledListenersWithinItsRadiusDataFirst) {
    CNoiseSource& source = Place("Player", {2, 3}).Add<CNoiseSource>();
    CNoiseListener& listener = Place("Ear", {12, 3}).Add<CNoiseListener>();
    std::vector<std::string> heard;
    listener.onReceiveEvent.Add([&] { heard.push_back("data"); });
    listener.onReceiveNoise.Add(
        [&](engine::Node* pSource) { heard.push_back(pSource == &source.GetNode() ? "code" : "a stranger"); });
    game.Step();

    // Source and listener stand exactly 10 apart, so 9.99 falls just short.
    source.PlayOneShot(9.99f);
    EXPECT_TRUE(heard.empty());
    // Exactly at the radius it is heard.
    source.PlayOneShot(10);
    EXPECT_THAT(heard, ElementsAre("data", "code"));

    listener.SetEnabled(false);
    source.PlayOneShot(100);
    // The disabled listener adds nothing even at radius 100; the two entries are those of the
    // earlier shot.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Noise, FlashesARingAsWideAsItCarriesOnTheSmallMap) {
    CNoiseSource& source = Place("Player", {2, 3}).Add<CNoiseSource>();
    source.PlayOneShot(3);
    const auto listMark = CUIInputSmallmap::PendingMarks();
    ASSERT_EQ(listMark.size(), 1u);
    EXPECT_EQ(listMark[0].pTemplateGO->Name(), "ui_xiaoditu_shengyinonce");
    EXPECT_EQ(listMark[0].v2WorldPos, (engine::Vec2{2, 3}));
    // The mark takes the full width, so a radius of 3 gives a square of 6 by 6.
    EXPECT_EQ(listMark[0].v2WorldSize, (engine::Vec2{6, 6}));
    EXPECT_FLOAT_EQ(listMark[0].fDestroyTime, 1);
}

// Each test starts a game of its own: the list of listeners does not carry over.
TEST_F(Noise, NoListenerIsLeftFromAnEarlierGame) {
    // The list is reached without an object, so listeners left by the tests above would show up
    // here.
    EXPECT_TRUE(CNoiseSource::onNoisePlay().IsEmpty());
}

TEST_F(Noise, TheMachineKeepsTheSourceAndTellsItsStateBeforeATransitionSwitches) {
    CNoiseListener* pListener = nullptr;
    std::string szSeen;
    CTestFSM& fsm = Creature(
        [&](CTestFSM& m) {
            auto* pCalm = AddNewState<CJournalState>(m, 1, -1, m.journal, "calm");
            auto* pAlert = AddNewState<CJournalState>(m, 2, -1, m.journal, "alert");
            // The node callback at the end of this call sets pListener, so it has to run before
            // the graph is built, or the transition would get a null listener.
            pCalm->AddTransition(NewTransition<CAITransition_ReceiveNoise>(m, 2, pListener));
            pAlert->onActive = [&m, &szSeen] {
                // Read during the activation of "alert", which shows that the source was stored
                // before the switch and not after it.
                const engine::Node* pSource = m.GetData()->CheckNoise_pTargetObject.Get();
                szSeen = pSource ? pSource->Name() : "nothing";
            };
            m.SetInitializeState(pCalm);
        },
        false, [&](engine::Node& node) { pListener = &node.Add<CNoiseListener>(); });
    CNoiseSource& source = Place("Player", {1, 0}).Add<CNoiseSource>();
    game.Step();

    // Not running yet: the state hears it, but no transition listens.
    source.PlayOneShot(5);
    EXPECT_THAT(fsm.journal, ElementsAre("calm.noise"));
    EXPECT_EQ(fsm.GetCurState(), fsm.GetState(1));

    fsm.Active();
    fsm.journal.clear();
    source.PlayOneShot(5);
    // The same shot now switches too: "calm" hears the noise first, and only then is it broken
    // off.
    EXPECT_THAT(fsm.journal, ElementsAre("calm.noise", "calm.breakoff", "alert.active"));
    EXPECT_EQ(szSeen, "Player");
}

}  // namespace
