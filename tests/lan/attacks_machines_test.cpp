#include <limits>

#include "core/client_global.h"
#include "core/events.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/enum_names.h"
#include "engine/canvas/text.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/fight_ui_system.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "lan/combat/ammo.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/property_part.h"
#include "lan/player/aimed_attacks.h"
#include "lan/player/main_character.h"
#include "lan/ui/lan_input.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "presentation/audio_mgr.h"
#include "support/engine_test.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

using enum ePropValueType;
using LAN::CLanDisplayAmmo;
using LAN::CLanEntity;
using LAN::CLanMainCharacter;
using LAN::CLanPropertyPart;
using LAN::sLanFightData;
using State = eCharacterState_MainCharacter;
using Input = sUIInputData::eInputType;
using Joystick = eMainCharacterJoystickID;

/// The jaw trap that a player sets down.
constexpr char kJawTrap[] = "lan_placed_jaw_trap.prefab";
/// The host's player at the origin, the client's two to the right, the post one to the left of the host's.
constexpr engine::Vec3 kHostAt{0, 0, 0};
constexpr engine::Vec3 kClientAt{2, 0, 0};
constexpr engine::Vec3 kPostAt{-1, 0, 0};
constexpr engine::Vec2 kWest{-1, 0};

class LanAttacksOnTwoMachines : public LanAtHomeTest {
protected:
    /// One machine at home, where the fight texts have their display, with the players' network.
    engine::NetworkManager& Open(Game& game) const { return OpenAtHome(game, {kPost}); }

    static void SpawnEveryone(Player& host, engine::NetworkManager& manager) {
        host.StepUntil([&] { return manager.Connections().size() == 2; });
        engine::NetSpawn("lan_player.prefab", kHostAt, {}, manager.Connections().at(0).id, true);
        engine::NetSpawn("lan_player.prefab", kClientAt, {}, manager.Connections().at(1).id, true);
        engine::NetSpawn(kPost, kPostAt, {});
    }
    /// Until both characters are up on this machine and the post's hit points are known here.
    static void WaitForEveryone(Player& player) {
        player.StepUntil([] {
            return CLanMainCharacter::listPlayers().size() == 2 && Post() && CLanMainCharacter::localPlayer() &&
                   Character(Own()).IsActive() && Character(Other()).IsActive();
        });
        Post()->fightObj->Active();
        player.StepUntil([] { return Post()->fightObj->GetCurHPPercent() == 1; });
    }

    static CLanEntity* Post() {
        for (CLanEntity* pEntity : engine::Scenes::FindAll<CLanEntity>()) {
            if (pEntity->nConfigID == 503) return pEntity;
        }
        return nullptr;
    }
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    static CLanMainCharacter& Character(CLanEntity& entity) { return *entity.GetNode().Get<CLanMainCharacter>(); }
    static int HP(const CLanEntity& entity) {
        return entity.propertyPart->GetValue(Original, DPropertyKey::hp_dangqian, 0);
    }

    /// Energy enough to swing with.
    static void RestOwn() {
        CLanPropertyPart& properties = *Own().propertyPart;
        properties.SetValue(Original, DPropertyKey::s_tili_max, 100000, true);
        properties.SetValue(Original, DPropertyKey::s_tili_cur, 100000, true);
    }
    /// Puts the item in this machine's own player's hand, and a stack of ammunition in the bag.
    static void Equip(int nItemID, int nAmmoID = 0) {
        auto& containers = *Systems().containerSystem;
        containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, 1, true);
        if (nAmmoID) containers.AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nAmmoID, 20, true);
        CMaterial* pItem = containers.GetMaterielByConfigID(kPlayer, eContainerTypeEnum::Bag, nItemID).front();
        Systems().equipmentSystem->EquipEquipment(pItem->UID(), kPlayer, kPlayer);
    }
    static void Press(Joystick eJoystick, Input eInput, engine::Vec2 v2Dir = kWest) {
        Character(Own()).OnInputCallback(
            {.nJoystickID = static_cast<int>(eJoystick), .eInput = eInput, .v2Dir = v2Dir});
    }
    template <class TBehavior>
    static TBehavior* AttackBehavior() {
        CCharacterStateBase* pAttack = Character(Own()).GetState(static_cast<int>(State::Attack));
        return pAttack ? dynamic_cast<TBehavior*>(pAttack->behavior()) : nullptr;
    }
    /// A long press of the attack joystick toward the post, held for the charge, and its release. The strike's moment
    /// and its end are the events of the body's release clip.
    template <class TBehavior>
    static void Strike(Player& player) {
        Press(Joystick::Attack, Input::PointerDown);
        EXPECT_NE(Character(Own()).GetStateID(), static_cast<int>(State::Attack)) << "a tap never attacks";
        Press(Joystick::Attack, Input::StartLongPress);
        ASSERT_EQ(Character(Own()).GetStateID(), static_cast<int>(State::Attack));
        TBehavior* pBehavior = AttackBehavior<TBehavior>();
        ASSERT_NE(pBehavior, nullptr);
        player.Pass(1.2f);
        Press(Joystick::Attack, Input::PointerUp);
        ASSERT_TRUE(pBehavior->IsAttacking());
        player.StepUntil([] { return Character(Own()).GetStateID() == static_cast<int>(State::Idle); });
    }

    /// How many floating fight texts on this machine's screen read so.
    static int FlyTextsReading(const std::string& szText) {
        int nCount = 0;
        for (const CUIFightFlyText* pText : FindFightUISystem()->FlyTexts()) {
            const auto* pLabel = pText->GetNode().Find<engine::Text>("Lb_Text");
            if (pLabel && engine::StripMarkup(pLabel->GetText()) == szText) ++nCount;
        }
        return nCount;
    }
    static std::vector<CLanDisplayAmmo*> DisplayShots() { return engine::Scenes::FindAll<CLanDisplayAmmo>(); }
    static float FightMusic(CLanEntity& entity) { return Character(entity).m_pAudioSource_Fight->volume; }
};

// The host's player's swing lands on the host; the client's swing is found on the client and applied on the host; the
// client's arrow flies there and shows here. Each hit is counted once on each screen.
TEST_F(LanAttacksOnTwoMachines, OneSwingsOneShootsAndThePostTakesEachHitOnceOnBothScreensWithTheFightMusic) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryone(client);

        RestOwn();
        // The host's swing, told here; the post's hit points are the host's.
        client.StepUntil([&] { return Post()->fightObj->GetCurHPPercent() < 1; });
        const int nDamage = static_cast<int>(std::lround((1 - Post()->fightObj->GetCurHPPercent()) * kPostHP));
        const std::string szDamage = std::to_string(nDamage);
        client.StepUntil([&] { return FlyTextsReading(szDamage) == 1; });
        EXPECT_EQ(HP(*Post()), kPostHP);

        // This player walks up beside the post and swings at it too.
        Own().GetNode().SetPosition({-0.2f, 0.6f, 0});
        Equip(kClub);
        Strike<LAN::CLanMainCharacterBehavior_Attack_Jinzhan>(client);
        client.StepUntil([&] { return FlyTextsReading(szDamage) == 2; });
        client.Pass(0.5f);
        EXPECT_EQ(FlyTextsReading(szDamage), 2) << "each swing shows its own number once";

        // And then with the bow: the arrow is this machine's alone, and the other machine is told to show it.
        Systems().equipmentSystem->UnEquipEquipment(
            Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer)->UID(),
            kPlayer, kPlayer);
        Own().GetNode().SetPosition(kClientAt);
        Equip(kBow, kArrow);
        // Something worn has brought the draw and the release down to nothing: they play in a thousandth of a second,
        // and the speeds that travel stay numbers.
        for (const int nKey : {DPropertyKey::s_gongji_xulishijian, DPropertyKey::s_gongji_houyaoshijian})
            Own().propertyPart->SetValue(Percent, nKey, -100, true);
        ASSERT_EQ(Own().propertyPart->GetValue(AfterCul, DPropertyKey::s_gongji_xulishijian, 1), 0);
        Strike<LAN::CLanMainCharacterBehavior_Attack_Yuancheng>(client);
        EXPECT_EQ(Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kArrow), 19);
        EXPECT_TRUE(DisplayShots().empty()) << "the shooter flies the real shot";
        // The arrow finds the post here and the host applies the hit: it shows here once, as the swings did.
        const float fBeforeArrow = Post()->fightObj->GetCurHPPercent();
        client.StepUntil([&] { return Post()->fightObj->GetCurHPPercent() < fBeforeArrow; });
        const int nArrowDamage =
            static_cast<int>(std::lround((fBeforeArrow - Post()->fightObj->GetCurHPPercent()) * kPostHP));
        client.StepUntil([&] { return FlyTextsReading(std::to_string(nArrowDamage)) >= 1; });
        client.Pass(0.5f);
        EXPECT_EQ(FlyTextsReading(std::to_string(nArrowDamage)), nArrowDamage == nDamage ? 3 : 1);
        client.Screenshot("lan_fight_together");

        // The post has taken this player's group for its foe: the fight music fades in, on this player's copy.
        client.StepUntil([&] { return FightMusic(Own()) > 0; });
        EXPECT_EQ(FightMusic(Other()), 0) << "only the own copy plays it";
        EXPECT_EQ(Character(Own()).m_pAudioSource_Fight->channel, engine::EnumName(AudioMixerChannel::Sound))
            << "it plays at the sound volume, by which it fades in";
        client.StepUntil([&] { return Other().GetNode().Position().y > 5; });
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);
    // Every trap and thrown thing that the host may make for a player or a creature is there to be made.
    for (const char* szName :
         {"lan_wuqi_xianjing_muci.prefab", "lan_wuqi_touzhi_leiguan.prefab", "lan_wuqi_touzhi_qiyoutong.prefab",
          "lan_wuqi_touzhi_zhaomingdan.prefab", "lan_wuqi_touzhi_huoyan.prefab", "lan_wuqi_touzhi_yedan.prefab",
          "lan_wuqi_xianjing_zhizhuwang.prefab", "lan_wuqi_touzhi_jicixianjing.prefab",
          "lan_wuqi_touzhi_zhizhuwang.prefab", "lan_wuqi_touzhi_zhiliaopenwu.prefab",
          "lan_wuqi_liuhuangchong_duwu.prefab"}) {
        EXPECT_TRUE(engine::IsSpawnable(szName)) << szName;
    }
    RestOwn();
    Own().GetNode().SetPosition({-0.2f, -0.6f, 0});
    Equip(kClub);
    Strike<LAN::CLanMainCharacterBehavior_Attack_Jinzhan>(host);
    host.StepUntil([&] { return HP(*Post()) < kPostHP; });
    const int nDamage = kPostHP - HP(*Post());
    const std::string szDamage = std::to_string(nDamage);
    host.StepUntil([&] { return FlyTextsReading(szDamage) == 1; });

    // The client's swing, with the same club at the same charge, once.
    host.StepUntil([&] { return HP(*Post()) < kPostHP - nDamage; });
    EXPECT_EQ(HP(*Post()), kPostHP - 2 * nDamage);
    host.StepUntil([&] { return FlyTextsReading(szDamage) == 2; });

    // The client's bow was drawn and loosed at the fastest speed there is.
    host.StepUntil([] { return Other().GetNode().Find("Body")->Get<engine::Animator>()->speed > 999; });

    // The client's arrow, shown here flying from the client's player toward the post.
    host.StepUntil([&] { return !DisplayShots().empty(); });
    ASSERT_EQ(DisplayShots().size(), 1U);
    CLanDisplayAmmo& shot = *DisplayShots().front();
    EXPECT_LT(shot.GetNode().Position().x, kClientAt.x) << "it flies west, from the client's player";
    host.StepUntil([&] { return !shot.IsFlying(); });
    EXPECT_LT(shot.GetNode().Position().x, kClientAt.x - 1) << "it stops at the post it flew at";
    // The client's arrow struck the post there; the host applies it once, in the client's player's name.
    host.StepUntil([&] { return HP(*Post()) < kPostHP - 2 * nDamage; });
    const int nArrowDamage = kPostHP - 2 * nDamage - HP(*Post());
    EXPECT_GT(nArrowDamage, 0);
    host.Pass(0.5f);
    EXPECT_EQ(HP(*Post()), kPostHP - 2 * nDamage - nArrowDamage) << "the shown shot adds no harm of its own";
    EXPECT_EQ(FlyTextsReading(std::to_string(nArrowDamage)), nArrowDamage == nDamage ? 3 : 1);
    host.Screenshot("lan_fight_together");

    // The post turns on the client's player, as a struck creature would: the players' group is under attack, and the
    // host tells both machines to play the fight music. A post has no mind to keep the fight up, and the music is soon
    // told to fade out again.
    Post()->fightObj->SetCurTargetStraightly(&Other());
    host.StepUntil([&] { return FightMusic(Own()) > 0; });
    EXPECT_EQ(FightMusic(Other()), 0);
    Own().GetNode().SetPosition({0, 6, 0});
    StepUntilTheClientEnds(host);
}

// What a client may name in a command is checked before the host acts on it, and each refusal leaves the game as it
// was.
TEST_F(LanAttacksOnTwoMachines, TheHostLogsEachFaultyRecordOfAClientAndGoesOn) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryone(client);
        CLanMainCharacter& own = Character(Own());
        const sLanFightData record{.UID = Own().UID(), .nCampID = 1, .nATK = 40};
        const sLanFightData forged{.UID = Post()->UID(), .nCampID = 5, .nATK = 40};

        // Templates the host must not make for a player: a creature's, the post, a path, and none at all.
        for (const std::string& szPrefab : {std::string("lan_player.prefab"), std::string(kPost),
                                            std::string("../content/lan_wuqi_x.prefab"), std::string()}) {
            own.Send(&CLanMainCharacter::CmdPlace, szPrefab, record, engine::Vec3{1, 1, 0}, engine::Vec3{});
            own.Send(&CLanMainCharacter::CmdThrow, szPrefab, record, engine::Vec3{1, 1, 0}, engine::Vec3{},
                     engine::Vec3{3, 1, 0}, 5.0f);
        }
        // An attack in the post's name, at the host's player.
        own.Send(&CLanMainCharacter::CmdAttack, Other().NetId(), std::string("HitTrigger"), forged);
        // A shot that would never arrive.
        own.Send(&CLanMainCharacter::CmdCreateDisplayAmmo, record, engine::Vec3{0, 0, 180}, engine::Vec2{2, 0}, 10.0f,
                 0.0f, kArrow);
        // A float that is not a number never leaves this machine.
        ExpectErrorLine("not finite");
        sLanFightData broken = record;
        broken.fChargePercent = std::numeric_limits<float>::quiet_NaN();
        own.Send(&CLanMainCharacter::CmdAttack, Post()->NetId(), std::string("Body"), broken);
        // Then an honest trap, in the post's name: it is made, as this player's.
        own.Send(&CLanMainCharacter::CmdPlace, std::string(kJawTrap), forged, engine::Vec3{1, 1, 0}, engine::Vec3{});
        client.StepUntil([] { return !engine::Scenes::FindAll<LAN::CLanPlaceObj>().empty(); });
        client.StepUntil([&] { return Other().GetNode().Position().y > 5; });
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);
    const int nHostPlayerHP = HP(Own());
    host.StepUntil([] { return !engine::Scenes::FindAll<LAN::CLanPlaceObj>().empty(); });

    EXPECT_EQ(CountLogLines("CmdPlace from player"), 4);
    EXPECT_EQ(CountLogLines("CmdThrow from player"), 4);
    EXPECT_EQ(CountLogLines("refused: it may not hit its own side or itself"), 1);
    const auto listPlaced = engine::Scenes::FindAll<LAN::CLanPlaceObj>();
    ASSERT_EQ(listPlaced.size(), 1U) << "only the trap";
    EXPECT_EQ(listPlaced[0]->FightData().UID, Other().UID()) << "the trap is the client's player's";
    EXPECT_EQ(listPlaced[0]->FightData().nCampID, 1);
    EXPECT_EQ(HP(Own()), nHostPlayerHP) << "the forged attack on the host's player";
    EXPECT_EQ(HP(*Post()), kPostHP) << "the record that could not be read changed nothing";

    // The shot of speed 0 ended where it started, at once, and goes as any other.
    host.StepUntil([] { return !DisplayShots().empty(); });
    ASSERT_EQ(DisplayShots().size(), 1U);
    EXPECT_FALSE(DisplayShots()[0]->IsFlying());
    host.Pass(5.5f);
    EXPECT_TRUE(DisplayShots().empty());
    Own().GetNode().SetPosition({0, 6, 0});
    StepUntilTheClientEnds(host);
}

// The sticks pick the character's states on its own machine: an attack that may not start says why once, on the long
// press, and the character runs instead; a change of its own gear ends an attack; a hit of no strength still flinches;
// the shortcut may change only while it stands or runs.
TEST_F(LanAttacksOnTwoMachines, TheSticksPickTheStatesAndTheGearEndsAnAttack) {
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = Open(client);
        manager.StartClient();
        WaitForEveryone(client);
        RestOwn();
        CLanMainCharacter& own = Character(Own());
        const auto StateIs = [&](State eState) { return own.GetStateID() == static_cast<int>(eState); };
        const auto TipsReading = [&](const std::string& szText) { return std::ranges::count(client.Texts(), szText); };

        // A bow without arrows.
        Equip(kBow);
        const std::string szNoAmmo = Tr(4100);
        Press(Joystick::Move, Input::PointerDown);
        Press(Joystick::Attack, Input::PointerDown);
        Press(Joystick::Attack, Input::StartLongPress);
        Press(Joystick::Attack, Input::PointerUpdate);
        EXPECT_TRUE(StateIs(State::Run));
        client.Step(3);
        EXPECT_EQ(TipsReading(szNoAmmo), 1) << "once, on the long press";
        Press(Joystick::Attack, Input::PointerUp);
        Press(Joystick::Move, Input::PointerUp);
        EXPECT_TRUE(StateIs(State::Idle));

        // With arrows it aims, and the shortcut may not change meanwhile; a change of its own gear ends the attack.
        Systems().containerSystem->AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, kArrow, 5, true);
        Press(Joystick::Attack, Input::StartLongPress);
        ASSERT_TRUE(StateIs(State::Attack));
        EXPECT_FALSE(Events::Vote(eMSG::Vote_ChangeShortcut));
        EXPECT_TRUE(Events::Vote(eMSG::Vote_ClickOperate));
        Events::Fire(eMSG::Equipment_Change, eMSG::sEquipment_Change{.nCustomID = kPlayer});
        EXPECT_TRUE(StateIs(State::Idle));
        EXPECT_TRUE(Events::Vote(eMSG::Vote_ChangeShortcut));
        Press(Joystick::Attack, Input::PointerUp);

        // A hit of no strength shows nothing but still flinches, and the flinch is over at once.
        ASSERT_TRUE(StateIs(State::Idle));
        const int nFlinches = CountLogLines("goes from state 1 to 5");
        own.OnHitSuccCallback({.eStrength = eFightStrength::Null}, {});
        EXPECT_EQ(CountLogLines("goes from state 1 to 5"), nFlinches + 1);
        EXPECT_TRUE(StateIs(State::Idle));

        // A timed operation fills the bar over its time with its words on it, goes on when the button is let go, and
        // reports its point once the bar is full. Moving breaks one off, a hit passes through the flinch to Idle, and
        // neither reports.
        engine::Node& bar = *own.operateBar;
        int nFinished = 0;
        const LAN::sLanUIInputOperateData request{
            .fOperateTime = 1, .szTips = "Searching", .onFinishCallback = {&Own(), [&](LAN::CLanOperatePoint*) {
                                                                               ++nFinished;
                                                                           }}};
        const auto Operate = [&](Input eInput) {
            own.OnOperateCallback({.nJoystickID = static_cast<int>(Joystick::Operate), .eInput = eInput},
                                  eInput == Input::PointerDown ? request : LAN::sLanUIInputOperateData{});
        };
        Operate(Input::PointerDown);
        ASSERT_TRUE(StateIs(State::Operate));
        EXPECT_TRUE(bar.IsActiveSelf());
        EXPECT_EQ(bar.Find<engine::Text>("Lb_Tips")->GetText(), "Searching");
        Operate(Input::PointerUp);
        client.Pass(0.5f);
        EXPECT_TRUE(StateIs(State::Operate)) << "letting go keeps it going";
        EXPECT_EQ(nFinished, 0);
        client.Pass(0.7f);
        EXPECT_EQ(nFinished, 1);
        EXPECT_TRUE(StateIs(State::Idle));
        EXPECT_FALSE(bar.IsActiveSelf());

        Operate(Input::PointerDown);
        Operate(Input::PointerUp);
        Press(Joystick::Move, Input::PointerDown);
        EXPECT_TRUE(StateIs(State::Run));
        EXPECT_FALSE(bar.IsActiveSelf());
        Press(Joystick::Move, Input::PointerUp);
        Operate(Input::PointerDown);
        Operate(Input::PointerUp);
        ASSERT_TRUE(StateIs(State::Operate));
        own.OnHitSuccCallback({.eStrength = eFightStrength::Null}, {});
        EXPECT_TRUE(StateIs(State::Idle));
        EXPECT_FALSE(bar.IsActiveSelf());
        client.Pass(1.2f);
        EXPECT_EQ(nFinished, 1) << "a broken-off operation reports nothing";

        Own().GetNode().SetPosition({0, 6, 0});
        client.StepUntil([&] { return Other().GetNode().Position().y > 5; });
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = Open(host);
    manager.StartHost();
    SpawnEveryone(host, manager);
    WaitForEveryone(host);
    host.StepUntil([] { return Other().GetNode().Position().y > 5; }, 30);
    Own().GetNode().SetPosition({0, 6, 0});
    StepUntilTheClientEnds(host);
}

}  // namespace
