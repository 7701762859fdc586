/*
 * Rides a boar by sending the same joystick inputs the controls would, and checks what the ride
 * costs, how it looks and what ends or refuses it. The fixture gives the player a boar and records
 * its DBID as the chosen mount; a press of the Mount joystick then moves the hero into the Mount
 * state and a release takes him out. Wear is read from the boar's own item, the model from the
 * hero's node tree and refusals from the running list of tips. Inputs act at once, while wear and
 * movement need game time to pass.
 */
#include "player/behaviors/mount/mount_behavior.h"

#include "at_home_test.h"

#include "app/game_systems.h"
#include "combat/fight/fight_obj.h"
#include "combat/fight/fight_system.h"
#include "data/language_mgr.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "player/character_system.h"
#include "player/footprints/footprints.h"
#include "player/framework/character_animation_part.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/told_tips.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// The player in the shelter with a tame boar chosen as his mount.
class Riding : public AtHome {
protected:
    Riding() {
        boar = Give(kRidingBoar);
        // The record takes the DBID of this one item and not its kind, so the wear checked through
        // boar belongs to the very animal being ridden.
        Record().SetMountDBID(boar->DBID());
    }

    static CCharacterSystemData& Record() { return *Systems().characterSystem->GetCharacterSystemData(kPlayer); }
    void Send(Joystick eJoystick, Input eInput, engine::Vec2 v2Dir = {1, 0}) {
        hero->OnInputCallback({.nJoystickID = static_cast<int>(eJoystick), .eInput = eInput, .v2Dir = v2Dir});
    }
    /// The boar under the rider, by its saddle; null once it is gone.
    engine::Node* Model() const {
        // The saddle is looked up below the hero and its parent is taken as the boar. A node that
        // is doomed but still in the tree counts as gone.
        engine::Node* pSaddle = hero->GetNode().Find("Saddle");
        return pSaddle && !pSaddle->IsDoomed() ? pSaddle->Parent() : nullptr;
    }
    CFootPrintCreater& Footprints() const { return *hero->GetNode().GetInChildren<CFootPrintCreater>(); }
    static std::string PrintSprite(const engine::Node& print) {
        return print.Get<engine::SpriteRenderer>()->GetSprite()->key;
    }
    /// Goes that way for that many frames: down through the gate and up the lane again are clear.
    void Ride(int nFrames, engine::Vec2 v2Dir = {0, -1}) {
        // A move is a press, one update before each frame, and a release. No frame is stepped
        // after the release, so checks that follow see the hero as the release left him.
        Send(Joystick::Move, Input::PointerDown, v2Dir);
        for (int n = 0; n < nFrames; ++n) {
            Send(Joystick::Move, Input::PointerUpdate, v2Dir);
            game.Step();
        }
        Send(Joystick::Move, Input::PointerUp, v2Dir);
    }

    CMaterial* boar = nullptr;
};

TEST_F(Riding, TheRiderSitsOnTheBoarGoesAtItsSpeedAndWearsItASecondAtATime) {
    Send(Joystick::Mount, Input::PointerDown);
    EXPECT_EQ(State(), static_cast<int>(State::Mount));
    ASSERT_NE(Model(), nullptr);
    EXPECT_EQ(boar->nEndurance(), 299);
    EXPECT_EQ(hero->animationPart->GetCurAnimation(), eCharacterAnimationEnum::mount_xiaoyezhu_idle);

    const float fFrom = hero->GetNode().Position().y;
    // 62 frames are 62/60, or about 1.03, seconds: at 6.5 units a second that is some 6.7 units,
    // and just long enough for the second point of wear, 299 to 298. The Mount joystick is never
    // released meanwhile, so the ride goes on after the move ends.
    Ride(62);
    EXPECT_NEAR(fFrom - hero->GetNode().Position().y, 6.5f * 62 / 60, 0.2f);
    EXPECT_EQ(boar->nEndurance(), 298);
    EXPECT_EQ(hero->animationPart->GetCurAnimation(), eCharacterAnimationEnum::mount_xiaoyezhu_idle);
    ASSERT_FALSE(Footprints().Prints(true).empty());
    EXPECT_EQ(PrintSprite(*Footprints().Prints(true).front()), "footprint_hoof_mark.png");
    game.Screenshot("player/riding");

    Send(Joystick::Mount, Input::PointerUp);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    game.Step();
    EXPECT_EQ(Model(), nullptr);
    Ride(40, {0, 1});
    // Hoof marks from the ride may still lie about, so the newest print is looked at here, where
    // the ride's check took the first.
    ASSERT_FALSE(Footprints().Prints(false).empty());
    EXPECT_EQ(PrintSprite(*Footprints().Prints(false).back()), "footprint_boot.png");
    EXPECT_EQ(boar->nEndurance(), 298);
}

// The first point of wear is taken before the boar comes under the rider; the ride is the Mount state's behaviour
// without an id of its own.
TEST_F(Riding, TheBoarIsWornBeforeItComesUnderTheRider) {
    // The list is declared before the log, so it outlives the callback that writes into it. Each
    // change of endurance notes whether the model was there at that moment.
    std::vector<bool> listModelAtWear;
    CEventLog wear({eMSG::Material_ChangeEndurance});
    wear.onEvent = [&] { listModelAtWear.push_back(Model() != nullptr); };
    Send(Joystick::Mount, Input::PointerDown);
    ASSERT_EQ(State(), static_cast<int>(State::Mount));
    // One entry means one point taken by the press itself; its false means no boar was under the
    // rider yet.
    EXPECT_THAT(listModelAtWear, ElementsAre(false));
    EXPECT_NE(Model(), nullptr);
    EXPECT_EQ(hero->GetState(static_cast<int>(State::Mount))->GetBehaviorID(), 0);
}

TEST_F(Riding, ARideEndsWhenTheMountIsWornOutOrAnotherIsChosen) {
    boar->SetEndurance(1, false);
    Send(Joystick::Mount, Input::PointerDown);
    EXPECT_EQ(boar->nEndurance(), 0);
    // The last point was spent on mounting, yet it pays for its whole second: he still rides at
    // 0.9 and is put down by 1.1, when the next point is due and there is none.
    game.Pass(0.9f);
    EXPECT_EQ(State(), static_cast<int>(State::Mount));
    game.Pass(0.2f);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));

    boar->SetEndurance(100, false);
    // The press from before was never released, and an update of the held joystick is enough to
    // start a new ride once the boar has endurance again.
    Send(Joystick::Mount, Input::PointerUpdate);
    EXPECT_EQ(State(), static_cast<int>(State::Mount));
    // The same DBID is set again, so it is the act of choosing that ends the ride, not a
    // difference in id. The ride cost one point, 100 to 99.
    Record().SetMountDBID(boar->DBID());
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_EQ(boar->nEndurance(), 99);
}

TEST_F(Riding, TheRiderIsRefusedAWornOutMountAndOneInAFightAndNothingWithoutAMount) {
    boar->SetEndurance(0, false);
    Send(Joystick::Mount, Input::PointerDown);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_THAT(
        CToldTips::Running().listTip,
        ElementsAre(CToldTips::sTip{eTipsUrgentType::Error, Tr(CMainCharacterBehavior_Mount_Base::kTextMountWornOut)}));

    // Released between the attempts, so that each refusal answers a press of its own.
    Send(Joystick::Mount, Input::PointerUp);
    boar->SetEndurance(100, false);
    // A hostile creature watches his side.
    FindFightObjSystem()->AddGroupObserver(1, hero->entity()->UID);
    // Without a real fight the next press would simply mount, and the refusal below would test
    // nothing.
    ASSERT_TRUE(hero->entity()->fightObj->IsFighting());
    Send(Joystick::Mount, Input::PointerDown);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_EQ(CToldTips::Running().listTip.back(),
              (CToldTips::sTip{eTipsUrgentType::Error, Tr(CMainCharacterBehavior_Mount_Base::kTextMountInFight)}));

    Send(Joystick::Mount, Input::PointerUp);
    // Nothing has taken the observer away, so the missing mount is met while the fight still
    // stands, and even then no tip is added to the two before.
    Record().RemoveMountDBID();
    Send(Joystick::Mount, Input::PointerDown);
    EXPECT_EQ(State(), static_cast<int>(State::Idle));
    EXPECT_EQ(CToldTips::Running().listTip.size(), 2u);  // no mount: no word
}

}  // namespace
