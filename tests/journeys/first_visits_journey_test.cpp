// What a newcomer meets in the world once the first hour is behind her: Dashu's hire in town, and the first walk up
// the old quarry with only what the first hour gave her.

#include "story_journey.h"

namespace {

class FirstVisits : public StoryChapter {
protected:
    /// The lowest her hit points went, and whether she fell, while she walked there and turned on what came at her.
    void FightTheWayUpTo(engine::Vec2 v2To) {
        try {
            WalkTo(v2To);
        } catch (const std::exception&) {
            // Something stood in her way: she turns on it where she is.
        }
        for (int nTurn = 0; nTurn < 6; ++nTurn) {
            Watch();
            engine::Node* pFoe = NearestComingAtHer(5, nullptr);
            if (!pFoe || Fell()) return;
            for (int nSwing = 0; nSwing < 40 && !Falls(pFoe) && !Fell(); ++nSwing) {
                if (PlanarDistance(hero->GetNode().Position(), pFoe->Position()) > 1.1f) {
                    try {
                        WalkTo(engine::Vec2(pFoe->Position()), 0.9f);
                    } catch (const std::exception&) {
                        // It moved on while she walked; she turns to where it is now.
                    }
                }
                if (!Falls(pFoe)) StrikeWithStick(game, hero->GetNode(), *pFoe, 0.8f);
                Watch();
            }
        }
    }
    void Watch() {
        if (!Fell()) nLowest = std::min(nLowest, static_cast<int>(hero->fightObj->GetCurHP()));
        for (const engine::Any& fall : falls->listPayload)
            if (const auto* pDead = fall.Get<eMSG::sFight_Dead>(); pDead && pDead->CustomID_Dead == hero->nCustomID)
                bFell = true;
        falls->listPayload.clear();
    }
    bool Fell() const { return bFell || hero->fightObj->IsDead(); }

    int nLowest = 1000;
    bool bFell = false;
};

}  // namespace

TEST_F(FirstVisits, DashuAsksForTheAxeInHisHandAndTheQuarrysFirstBeetlesLeaveHerStanding) {
    ComeBackFrom("after_the_tent");
    GoToTown();
    game.StepUntil([] { return StoryState(kWelcome) == 40; }, 3);
    WalkTo({7.8f, 8.8f});
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 2);
    game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ListenToTheEnd();
    ListenToTheEnd();
    ASSERT_TRUE(Tasks().IsAcceptTask(kQuarryTask));
    // He asked for the axe in his hand, and the window that comes up after his words has his hand to put it in.
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Worker));
    game.Screenshot("journeys/first_visits_1_dashu");
    game.Click("UI_Game_Worker/Slot_Shortcut");
    game.Step(3);
    for (auto* pRow : game.Shown("ScrollList_Change").GetAllInChildren<CUIWorkerChangeItem>()) {
        if (!pRow->GetNode().IsActiveInHierarchy()) continue;
        game.Click(pRow->GetNode());
        break;
    }
    game.Step(3);
    EXPECT_EQ(Bag(kStoneAxe), 0) << "the axe is in Dashu's hand";
    game.Screenshot("journeys/first_visits_2_dashu_has_the_axe");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Worker); });

    // Straight to the quarry with the club, up the floor to the nest that the marker points at, turning on whatever
    // comes at her and never stopping to bind her wounds; and then at the nest itself.
    BackHome();
    SetOutFrom(kQuarry, "老采石场");
    TakeInHand(kClub);
    CloseTheBag();
    game.Screenshot("journeys/first_visits_3_quarry");
    for (const engine::Vec2& v2To :
         {engine::Vec2{18, 14}, engine::Vec2{18.6f, 19}, engine::Vec2{20, 23}, engine::Vec2{21.4f, 26.2f}}) {
        if (!Fell()) FightTheWayUpTo(v2To);
    }
    const engine::Ref<engine::Node> nest = engine::Scenes::FindNode("Mound");
    for (int nTurn = 0; nTurn < 12 && !Falls(nest) && !Fell(); ++nTurn) FightTheWayUpTo({21.4f, 28.4f});
    game.Screenshot("journeys/first_visits_4_the_nest");
    EXPECT_FALSE(Fell()) << "she fell on her first walk up the quarry";
    // The quarry still hurts.
    EXPECT_LT(nLowest, 60);
}
