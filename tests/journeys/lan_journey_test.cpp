#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

#include "ai/creatures/hire_system.h"
#include "combat/buffs/buff_system.h"
#include "combat/displays/lightning.h"
#include "combat/entity.h"
#include "combat/fight/indicators.h"
#include "combat/properties/prop_value.h"
#include "combat/talents/talent_system.h"
#include "core/game_system.h"
#include "core/navmesh_util.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/equipment_config.h"
#include "data/tables/scene_config.h"
#include "data/tables/unit_config.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/preferences.h"
#include "engine/canvas/text.h"
#include "engine/net/discovery.h"
#include "engine/net/identity.h"
#include "engine/net/spawning.h"
#include "engine/net/transport.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/input_smallmap.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "journeys/setting_out.h"
#include "journeys/story_saves.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/creatures/boars.h"
#include "lan/ai/creatures/fa_dian_ji.h"
#include "lan/ai/creatures/gu_yong_dog.h"
#include "lan/ai/creatures/lie_gou.h"
#include "lan/ai/creatures/shan_dian_quan.h"
#include "lan/ai/creatures/shi_yuan.h"
#include "lan/ai/creatures/xiang_wei_xie.h"
#include "lan/ai/creatures/ye_ji.h"
#include "lan/ai/dog/gu_yong_dog_out.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/ammo.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/property_part.h"
#include "lan/lan_save_system.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/ui/lan_endings.h"
#include "player/character_system.h"
#include "player/footprints/footprints.h"
#include "player/input/input_record.h"
#include "player/main/main_character.h"
#include "save/db_game_world.h"
#include "support/game/bag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_creatures.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/game/save_round_trip.h"
#include "support/game/tutorials.h"
#include "support/game/walking.h"
#include "support/two_machines.h"
#include "ui/dialogs/guide_windows.h"
#include "ui/masks.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/map/small_map_element.h"

namespace {

using LAN::CNetworkLobbyManager;
using LanPlayers::Work;

/// Where the friend waits once it has lifted its end of the hen run's bar.
constexpr engine::Vec2 kBackFromTheGate{29.2f, 13};
/// The custom ids of the orchard's store crates.
constexpr int kStoreWest = 19001;
constexpr int kStoreEast = 19002;

/// Straw sandals: quicker feet, and no more hit points, which would grow back out of a fight over a poisoning.
constexpr int kSandals = 2201;
/// The pack worn on the back, and the buff that it gives its wearer while worn: more stamina.
constexpr int kPack = 2401;
constexpr int kPackBuff = 401;

class Lan : public TwoMachines {
protected:
    /// Home, and the lobby for the scorpion waste, by its note on the board by the lane.
    void AskToTheWaste(Game& game) { OpenLobby(game, true, LanLobby::kScorpionWaste); }
    /// Arriving home when `bArrive`, else already there.
    void OpenLobby(Game& game, bool bArrive = true, std::string_view szNote = LanLobby::kOrchard) {
        LanLobby::OpenTheLobby(game, Port(0), Port(1), BroadcastAddress(), szNote, bArrive);
    }
    /// At home, up to the window that asks how to go.
    static void ReadTheNoticeBoard(Game& game, bool bArrive = true) {
        LanLobby::ReadTheNotice(game, LanLobby::kOrchard, bArrive);
    }
    /// The client's side of meeting: it finds the host's room and readies up.
    static void JoinTheRoom(Game& client) {
        LanLobby::JoinARoomFor(client, kSharedPlace);
        client.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
    }
    static void StartTheRoom(Game& host) {
        LanLobby::CreateARoomAndSetOut(host);
        host.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
    }
    static LAN::CLanEntity& OtherPlayer(Game& game) {
        game.StepUntil([] { return LAN::CLanMainCharacter::listPlayers().size() == 2; }, 10);
        for (const auto& pPlayer : LAN::CLanMainCharacter::listPlayers()) {
            if (pPlayer.Get() != LAN::CLanMainCharacter::localPlayer()) return *pPlayer;
        }
        throw std::runtime_error("no other player");
    }
    static void StepUntilItStandsAt(Game& game, LAN::CLanEntity& entity, engine::Vec2 v2At) {
        LanPlayers::StepUntilItStandsAt(game, entity, v2At);
    }
    /// Runs this machine's character to the place with the arrow keys, as its player would, round what stands in the
    /// way.
    static void RunTo(Game& game, LAN::CLanEntity& entity, engine::Vec2 v2To) {
        WalkRoundWithKeys(game, entity.GetNode(), v2To, {.fReach = 0.3f});
    }
    /// Where each player's character goes a few steps up from where it came in, once its player has seen all that
    /// the other must still be there for: a friend who leaves the orchard takes the host home with it, and a host who
    /// packs up takes the friend.
    static constexpr engine::Vec2 kHostSeenAll{15.2f, 4.0f};
    static constexpr engine::Vec2 kFriendSeenAll{16.8f, 4.0f};
    static bool IsHost() { return TwoMachines::ThisMachine() == "host"; }
    static void SeenAll(Game& game) {
        RunTo(game, *LAN::CLanMainCharacter::localPlayer(), IsHost() ? kHostSeenAll : kFriendSeenAll);
    }
    /// Until the other player's character stands there.
    static void UntilTheOtherHasSeenAll(Game& game) {
        StepUntilItStandsAt(game, OtherPlayer(game), IsHost() ? kFriendSeenAll : kHostSeenAll);
    }
    /// Runs the character with the arrow keys toward whatever stands where `at` says, to `fGap` from it, aiming afresh
    /// about every second, until the condition holds or it is there; a tree in the way is walked round.
    static void Approach(Game& game, LAN::CLanEntity& entity, const std::function<engine::Vec2()>& at, float fGap,
                         const std::function<bool()>& until) {
        const engine::Node& me = entity.GetNode();
        for (int nTry = 0; nTry < 30 && !until(); ++nTry) {
            const engine::Vec2 v2There = at();
            const engine::Vec2 v2Me(me.Position());
            if (glm::distance(v2Me, v2There) < fGap + 0.35f) return;
            const engine::Vec2 v2To = v2There + glm::normalize(v2Me - v2There) * fGap;
            // Each step of the walk holds a key for about an eighth of a second.
            int nSteps = 0;
            WalkRoundWithKeys(game, me, v2To, {.fReach = 0.3f, .stop = [&] { return ++nSteps > 8 || until(); }});
        }
    }
    /// The ids of the buffs that this machine's save keeps for its own player.
    static std::vector<int> SavedBuffs() {
        std::vector<int> listID;
        for (const auto& node : ReadTheSave().list_Buff) {
            if (node.nCustomID == kPlayer) listID.push_back(node.nBuffID);
        }
        return listID;
    }
    static std::vector<DDBContent::sDBNode_Talent> SavedTalents() { return ReadTheSave().list_Talent; }
    /// The items that this machine's save keeps on its own player, by row.
    static std::vector<int> SavedEquipment() {
        const sDBGameWorld save = ReadTheSave();
        std::vector<int> listID;
        for (const auto& container : save.list_Container) {
            if (container.nCustomID != kPlayer ||
                container.eContainerType != static_cast<int>(eContainerTypeEnum::Equipment))
                continue;
            for (const std::uint64_t nDBID : container.listDBID) {
                const auto it = std::ranges::find(save.list_Material, nDBID, &DDBContent::sDBNode_Material::DBID);
                if (it != save.list_Material.end()) listID.push_back(it->nConfigID);
            }
        }
        return listID;
    }
    static void GiveToBag(int nItemID, int nNumber) {
        Containers().AddMaterialToContainer(kPlayer, eContainerTypeEnum::Bag, nItemID, nNumber, true);
    }
    /// At home, before the board's notes: the items go into the bag, and from the bag onto this machine's player.
    static void ArriveAndWear(Game& game, std::initializer_list<int> listItemID) {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        // A first weapon in the hand would bring up its guide.
        SkipTutorials();
        for (const int nItemID : listItemID) {
            GiveToBag(nItemID, 1);
            UseFromTheBag(game, kPlayer, "Tab_Gear", nItemID, "Bt_Equip");
            EXPECT_THAT(WornNow(), testing::Contains(nItemID));
        }
    }
    /// What this machine's own player wears and holds now, by row.
    static std::vector<int> WornNow() {
        std::vector<int> listID;
        for (const engine::Uid UID :
             Systems().containerSystem->GetContainerMaterialList(kPlayer, eContainerTypeEnum::Equipment)) {
            if (const CMaterial* pItem = Systems().materialSystem->GetMaterialByUID(UID))
                listID.push_back(pItem->nConfigID());
        }
        return listID;
    }
    /// Until this machine has saved its own player for the shared game, which then ends.
    static void WaitForTheSave(Game& game) {
        const engine::Ref<LAN::CLanMainCharacter> pOwn =
            LAN::CLanMainCharacter::localPlayer()->GetNode().Get<LAN::CLanMainCharacter>();
        game.StepUntil([&] { return !pOwn || pOwn->IsSaveFinish(); }, 20);
    }
    static bool ShowsIcon(const LAN::CLanEntity& entity, int nBuffID) {
        const LAN::CLanBuffWorldUI* pBar = entity.buffPart ? entity.buffPart->BuffWorldUI() : nullptr;
        return pBar && pBar->Item(nBuffID) != nullptr;
    }
    static engine::Node& InThePlace(std::string_view szPath) { return LanPlayers::InThePlace(szPath); }
    /// This machine's player walks to the signpost by the lane and packs up, and both go home.
    static void GoHomeFromTheSignpost(Game& game) {
        const engine::Vec3 v3Post = InThePlace("Signpost").Position();
        Work(game, {{16.0f, Own2D().y}, {16.0f, 3.0f}, {v3Post.x, v3Post.y + 0.8f}}, "Signpost/WayHome");
        SetsOffAtOnce(game);
        WaitForTheSave(game);
        BackHome(game);
    }
    /// The way home sets off the save as it is taken: no question stands between, and the game is saving within the
    /// second.
    static void SetsOffAtOnce(Game& game) {
        const engine::Ref<LAN::CLanMainCharacter> pOwn =
            LAN::CLanMainCharacter::localPlayer()->GetNode().Get<LAN::CLanMainCharacter>();
        game.StepUntil([&] { return !pOwn || pOwn->IsSaving() || pOwn->IsSaveFinish(); }, 1);
        ASSERT_TRUE(pOwn);
        EXPECT_TRUE(pOwn->IsSaving() || pOwn->IsSaveFinish()) << "the way home saves at once";
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "nothing asks first";
        game.Screenshot("lan/go_home_saving");
    }
    /// The other player took the way home: this one is told before its game is saved.
    static void ToldTheFriendEndsTheTrip(Game& game) {
        game.StepUntil([&] { return game.Sees(Tr(LAN::kTextFriendEndsTheTrip)); }, 120);
        game.Screenshot("lan/friend_ends_the_trip");
    }
    static engine::Vec2 Own2D() { return engine::Vec2(LAN::CLanMainCharacter::localPlayer()->GetNode().Position()); }
    /// The shared game has ended with both saves: this machine goes home by itself.
    static void BackHome(Game& game) {
        game.StepUntil(
            [] {
                return engine::Scenes::IsLoaded("scene_bihusuo") && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
            },
            60);
    }
    /// The crates of the orchard's store that this machine shows.
    static std::vector<bool> CratesShown() {
        return {InThePlace("StoreWest").IsActiveSelf(), InThePlace("StoreEast").IsActiveSelf()};
    }
    static LAN::CLanFSMPart& MachineOf(std::string_view szPath) { return *InThePlace(szPath).Get<LAN::CLanFSMPart>(); }
    static int Berries() {
        return Systems().containerSystem->GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kBerries);
    }
    static void ExpectInTheSharedPlace(Game& game) {
        EXPECT_TRUE(engine::Scenes::IsLoaded(kSharedPlaceScene));
        EXPECT_FALSE(engine::Scenes::IsLoaded("Lobby"));
        EXPECT_FALSE(engine::Scenes::IsLoaded("Room"));
        EXPECT_TRUE(LAN::IsClientReady());
        EXPECT_TRUE(CNetworkLobbyManager::State().WasActiveLAN);
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Room));
        // The black cover fades, and the place is there to see.
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
        // Home has gone with its player, and the single-player controls and panels with them: only the shared place's
        // own are on the screen.
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter));
        EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Input));
    }
};

/// What one machine sees of the other player's character while that player walks and runs.
struct sSeen {
    bool bRan = false;
    float fFastestAnimation = 0;
    engine::Vec3 v3Start{};
};

class LanWalk : public Lan {
protected:
    /// Late in the evening, on this machine's clock.
    static void MakeItNight() {
        IClockSystem& clock = *Systems().clockSystem;
        clock.AddGameTime(clock.GetNextDayGameTimeSeconds() - 4 * 3600);
    }
    static bool LampLit(LAN::CLanEntity& entity) {
        return entity.GetNode().Find("NightDisplayMask_spot")->IsActiveSelf();
    }
    static LAN::CLanEntity& Own() { return *LAN::CLanMainCharacter::localPlayer(); }
    static LAN::CLanEntity& Other() {
        for (const auto& pPlayer : LAN::CLanMainCharacter::listPlayers()) {
            if (pPlayer && pPlayer.Get() != LAN::CLanMainCharacter::localPlayer()) return *pPlayer;
        }
        throw std::runtime_error("no other player");
    }
    static bool BothActive() {
        if (LAN::CLanMainCharacter::listPlayers().size() != 2 || !LAN::CLanMainCharacter::localPlayer()) return false;
        return std::ranges::all_of(LAN::CLanMainCharacter::listPlayers(), [](const auto& pPlayer) {
            return pPlayer && pPlayer->GetNode().template Get<LAN::CLanMainCharacter>()->IsActive();
        });
    }
    static std::string SpriteOf(LAN::CLanEntity& entity, std::string_view szNode) {
        const auto* pRenderer = entity.GetNode().Find(szNode)->Get<engine::SpriteRenderer>();
        return pRenderer && pRenderer->GetSprite() ? pRenderer->GetSprite()->key : "";
    }
    static engine::Animator& BodyOf(LAN::CLanEntity& entity) {
        return *entity.GetNode().Find("Body")->Get<engine::Animator>();
    }
    static LAN::CLanCharacterAnimationPart& AnimationOf(LAN::CLanEntity& entity) {
        return *entity.GetNode().Find("Body")->Get<LAN::CLanCharacterAnimationPart>();
    }
    /// Watches the other player's character until it has gone that far from where it stood.
    static sSeen WatchTheOtherWalk(Game& game, float fDistance) {
        sSeen seen{.v3Start = Other().GetNode().Position()};
        game.StepUntil(
            [&] {
                engine::Animator& body = BodyOf(Other());
                seen.bRan = seen.bRan || body.StateName() == "paobu";
                seen.fFastestAnimation = std::max(seen.fFastestAnimation, body.speed);
                return glm::length(Other().GetNode().Position() - seen.v3Start) > fDistance;
            },
            40);
        // Until its last steps have come in and it stands, watching for this machine's player's walk in turn.
        LanPlayers::StepUntilItStandsStill(game, Other());
        return seen;
    }
    /// The small map of this screen marks both players, each in its own colour: this machine's at the middle of the
    /// view, the other where it stands, facing its way.
    static void ExpectBothOnTheSmallMap() {
        const auto markOf = [](LAN::CLanEntity& entity, std::string_view szNode) -> const CSmallMapElement* {
            const auto* pMark = entity.GetNode().Find(szNode)->Get<CSmallMapElement>();
            const auto listShown = CUIInputSmallmap::GetElements();
            return std::ranges::find(listShown, pMark) != listShown.end() ? pMark : nullptr;
        };
        const CSmallMapElement* pOwn = markOf(Own(), "LocalPlayer");
        const CSmallMapElement* pOther = markOf(Other(), "NotLocalPlayer");
        ASSERT_TRUE(pOwn && pOther);
        EXPECT_FALSE(markOf(Own(), "NotLocalPlayer") || markOf(Other(), "LocalPlayer")) << "one mark each";
        EXPECT_TRUE(pOwn->focusCenter);
        EXPECT_FALSE(pOther->focusCenter);
        ASSERT_TRUE(pOwn->UIIcon && pOther->UIIcon);
        EXPECT_EQ(pOwn->UIIcon->key, "hud_map_player.png");
        EXPECT_EQ(pOther->UIIcon->key, "hud_map_partner.png");
    }
    /// Walks this machine's character with the key, then runs on with the fast-run control held.
    static void WalkThenRun(Game& game, engine::Key key) {
        game.HoldFor(key, 1.2f);
        game.PressPointer("Joystick_FastRun");
        game.HoldFor(key, 1.2f);
        game.ReleasePointer();
        game.Pass(0.5f);
    }
    /// What this machine shows of the other's walk: the run's animation at the speed the walk asked for, faster on
    /// the run, facing the way it went, and prints on the ground.
    static void ExpectTheOtherWalked(Game& game, const sSeen& seen, engine::Vec2 v2Way) {
        const auto facing = [] { return engine::Vec2{Other().GetNode().Right().x, Other().GetNode().Right().y}; };
        game.StepUntil([&] { return glm::dot(facing(), v2Way) > 0.99f; }, 2);
        EXPECT_TRUE(seen.bRan) << "the other's body played the run";
        EXPECT_GT(seen.fFastestAnimation, LAN::CLanCharacterAnimationPart::GetAnimationSpeed(0.5f))
            << "the run's animation went faster than the walk's";
        const engine::Vec3 v3Moved = Other().GetNode().Position() - seen.v3Start;
        EXPECT_GT(glm::dot(engine::Vec2{v3Moved.x, v3Moved.y}, v2Way), 1.2f);
        EXPECT_GT(glm::dot(engine::Vec2{Other().GetNode().Right().x, Other().GetNode().Right().y}, v2Way), 0.9f)
            << "it faces the way it went";
        const auto* pPrints = Other().GetNode().GetInChildren<CFootPrintCreater>(engine::Inactive::Include);
        ASSERT_TRUE(pPrints);
        EXPECT_FALSE(pPrints->Prints(true).empty() && pPrints->Prints(false).empty()) << "its prints are on the ground";
    }
};

TEST_F(Lan, MeetAndSetOut) {
    limitSeconds = 240;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        client.Click("Bt_JoinRoom");
        LanLobby::WaitForARoom(client);
        client.Screenshot("lan/room_list");
        client.Click(client.Labelled(FindConfig<sSceneConfig>(kSharedPlace)->szStringName));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        client.Screenshot("lan/room");
        client.Click("Bt_Ready");
        client.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
        ExpectInTheSharedPlace(client);
        client.Screenshot("lan/shared_place");
        UntilTheOtherHasSeenAll(client);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    host.Click("Bt_CreateRoom");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    host.Screenshot("lan/room");
    EXPECT_EQ(CNetworkLobbyManager::Instance()->RoomPlayers().size(), 2u);
    host.Click("Bt_Confirm");
    host.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
    ExpectInTheSharedPlace(host);
    host.Screenshot("lan/shared_place");
    SeenAll(host);
    StepUntilTheClientEnds(host);
}

TEST_F(Lan, TheWindfallsPoisonWhoeverCrossesThemOnBothScreensAndEachSaveKeepsOnlyItsOwnPlayer) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        ArriveAndWear(client, {kSandals, kPack});
        OpenLobby(client, false);
        const std::vector<int> listBuffBefore = SavedBuffs();
        ASSERT_THAT(listBuffBefore, testing::Not(testing::Contains(kPoisoned)));
        ASSERT_THAT(listBuffBefore, testing::Not(testing::Contains(kPackBuff)));
        ASSERT_NE(Systems().buffSystem->GetBuff(kPlayer, kPackBuff), nullptr) << "the pack's buff is this player's";
        const std::vector<int> listWornBefore = WornNow();
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
        const int nHP = me.fightObj->GetCurHP();
        client.Step(2);
        EXPECT_TRUE(me.buffPart->HaveBuff(kPackBuff)) << "its own copy wears the pack's buff";
        EXPECT_EQ(OtherPlayer(client).propertyPart->GetValue(ePropValueType::Percent, DPropertyKey::s_yisu_paobu, 0), 0)
            << "the host's talent is not this machine's";
        // Through the gap in the fence and across the yard, which names itself, to the windfalls by the west rows.
        RunTo(client, me, {16.0f, 4.0f});
        RunTo(client, me, {16.0f, 14.2f});
        client.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Territory); }, 2);
        client.Screenshot("lan/farmyard");
        RunTo(client, me, {7.4f, 14.2f});
        RunTo(client, me, {7.4f, 18.4f});
        client.StepUntil([&] { return me.buffPart->HaveBuff(kPoisoned) && ShowsIcon(me, kPoisoned); }, 5);
        client.StepUntil([&] { return me.fightObj->GetCurHP() < nHP; }, 6);
        client.Screenshot("lan/poisoned");
        // This player's machine keeps the record of its own player's poisoning.
        EXPECT_NE(Systems().buffSystem->GetBuff(kPlayer, kPoisoned), nullptr);
        EXPECT_FALSE(ShowsIcon(OtherPlayer(client), kPoisoned));

        // The host ends the game with a save: this machine keeps what its own player had, the buff of the pack worn
        // since the last save at home and the poison it caught, but nothing of the host's player's talent.
        WaitForTheSave(client);
        std::vector<int> listBuffAfter = listBuffBefore;
        listBuffAfter.push_back(kPackBuff);
        listBuffAfter.push_back(kPoisoned);
        EXPECT_THAT(SavedBuffs(), testing::UnorderedElementsAreArray(listBuffAfter));
        EXPECT_THAT(
            SavedTalents(),
            testing::Not(testing::Contains(testing::Field(&DDBContent::sDBNode_Talent::nTalentID, kFleetTalent))));
        EXPECT_THAT(SavedEquipment(), testing::UnorderedElementsAreArray(listWornBefore))
            << "its own sandals and pack, and nothing of the host's lamp";
        client.StepUntil([] { return !LAN::IsClientReady(); }, 20);
    });
    Game host(Seed());
    ArriveAndWear(host, {kLampHelmet});
    OpenLobby(host, false);
    const std::vector<int> listBuffBefore = SavedBuffs();
    Systems().talentSystem->UpgradeToLevel(kPlayer, kFleetTalent, 1);
    const std::vector<int> listWornBefore = WornNow();
    ASSERT_THAT(listWornBefore, testing::Not(testing::Contains(kSandals)));
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    LAN::CLanEntity& friendOf = OtherPlayer(host);
    host.Step(2);
    // This machine's talents reach every copy of its custom id, the other player's too, but only its own player's
    // copy writes into the records, and the records are the host's own player's alone.
    EXPECT_EQ(LAN::CLanMainCharacter::localPlayer()->propertyPart->GetValue(ePropValueType::Percent,
                                                                            DPropertyKey::s_yisu_paobu, 0),
              4);
    EXPECT_EQ(friendOf.propertyPart->GetValue(ePropValueType::Percent, DPropertyKey::s_yisu_paobu, 0), 4);
    // The friend's pack gives its buff to the friend's own copy on the friend's machine, and nothing here.
    EXPECT_FALSE(friendOf.buffPart->HaveBuff(kPackBuff)) << "the other player's buffs are its machine's";
    EXPECT_EQ(Systems().buffSystem->GetBuff(kPlayer, kPackBuff), nullptr);
    // The host's player follows as far as the edge of the windfalls, to watch.
    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
    RunTo(host, me, {16.0f, 4.0f});
    RunTo(host, me, {16.0f, 14.2f});
    RunTo(host, me, {11.2f, 14.2f});
    RunTo(host, me, {11.2f, 17.0f});
    host.StepUntil([&] { return ShowsIcon(friendOf, kPoisoned); }, 90);
    host.Step(10);
    host.Screenshot("lan/poisoned");
    // The host runs nothing of the client's buffs, and keeps none of them in its own player's records.
    EXPECT_FALSE(friendOf.buffPart->HaveBuff(kPoisoned));
    EXPECT_EQ(Systems().buffSystem->GetBuff(kPlayer, kPoisoned), nullptr);
    EXPECT_FALSE(ShowsIcon(me, kPoisoned));

    // The client's machine has seen the poison bite once its player's head bar tells this one, and then looks round.
    host.StepUntil([&] { return friendOf.fightObj->GetCurHPPercent() < 1; }, 20);
    host.Pass(2);
    // The host packs up by the signpost: each saves its own game.
    const engine::Vec3 v3Post = InThePlace("Signpost").Position();
    Work(host, {{11.2f, 14.2f}, {16.0f, 14.2f}, {16.0f, 3.0f}, {v3Post.x, v3Post.y + 0.8f}}, "Signpost/WayHome");
    SetsOffAtOnce(host);
    WaitForTheSave(host);
    EXPECT_THAT(SavedBuffs(), testing::UnorderedElementsAreArray(listBuffBefore)) << "the client's poison stays there";
    EXPECT_THAT(SavedTalents(), testing::Contains(DDBContent::sDBNode_Talent{kPlayer, kFleetTalent, 1}));
    EXPECT_THAT(SavedEquipment(), testing::UnorderedElementsAreArray(listWornBefore))
        << "its own lamp, and nothing of the client's sandals or pack";
    StepUntilTheClientEnds(host);
}

TEST_F(Lan, LootAndOpenAGate) {
    limitSeconds = 420;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        // This player's crate: what it holds goes into this player's bag, and the crate is empty on both machines.
        const int nBefore = Berries();
        Work(client, {{16.8f, 4.0f}, {16.8f, 14.2f}, {18.8f, 14.6f}}, "StoreEast/Search");
        // A search takes a moment, shown on this player's bar with the search's words.
        const engine::Node& bar =
            *LAN::CLanMainCharacter::localPlayer()->GetNode().Get<LAN::CLanMainCharacter>()->operateBar;
        client.Pass(0.7f);
        EXPECT_TRUE(bar.IsActiveSelf());
        EXPECT_EQ(Berries(), nBefore);
        client.Screenshot("lan/searching_a_crate");
        client.StepUntil([&] { return Berries() > nBefore; }, 5);
        EXPECT_FALSE(bar.IsActiveSelf());
        client.StepUntil([] { return MachineOf("StoreEast").GetCurrentStateID() == 10; }, 5);
        EXPECT_FALSE(InThePlace("StoreEast/Search").IsActiveSelf());
        // The bar is too heavy alone: the gate waits for the other player.
        Work(client, {{22.6f, 14.2f}, {28.0f, 14.2f}, {28.0f, 15.0f}}, "HenRun/Gate/Lift");
        client.Pass(2);
        EXPECT_EQ(MachineOf("HenRun/Gate").GetCurrentStateID(), 0);
        EXPECT_TRUE(InThePlace("HenRun/Gate/Shut").IsActiveSelf());
        // Stepping back from the gate tells the host that it may lift its end of the bar.
        WalkRoundWithKeys(client, LAN::CLanMainCharacter::localPlayer()->GetNode(), kBackFromTheGate, {.fReach = 0.3f});
        client.StepUntil([] { return MachineOf("HenRun/Gate").GetCurrentStateID() == 10; }, 60);
        EXPECT_TRUE(InThePlace("HenRun/Gate/Open").IsActiveSelf());
        EXPECT_FALSE(InThePlace("HenRun/Gate/Shut").IsActiveSelf());
        client.Pass(1);
        client.Screenshot("lan/gate_open");

        // The host takes both home; on the next visit the same day both crates are still gone.
        ToldTheFriendEndsTheTrip(client);
        WaitForTheSave(client);
        BackHome(client);
        OpenLobby(client, false);
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil([] { return CratesShown() == std::vector{false, false}; }, 10);
        client.Screenshot("lan/orchard_same_day");
        SeenAll(client);
        WaitForTheSave(client);
        BackHome(client);

        // A day later they are back.
        OpenLobby(client, false);
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.Pass(2);
        EXPECT_EQ(CratesShown(), (std::vector{true, true}));
        EXPECT_EQ(MachineOf("StoreWest").GetCurrentStateID(), 0);
        client.Screenshot("lan/orchard_next_day");
        UntilTheOtherHasSeenAll(client);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    LAN::CLanEntity& friendOf = OtherPlayer(host);
    const int nBefore = Berries();
    Work(host, {{15.2f, 4.0f}, {15.2f, 14.2f}, {13.2f, 14.6f}}, "StoreWest/Search");
    host.StepUntil([&] { return Berries() > nBefore; }, 5);
    host.StepUntil([] { return MachineOf("StoreWest").GetCurrentStateID() == 10; }, 5);
    // The friend's crate went to the friend.
    host.StepUntil([] { return MachineOf("StoreEast").GetCurrentStateID() == 10; }, 60);
    const int nMine = Berries();

    LAN::CLanFSMPart& gate = MachineOf("HenRun/Gate");
    host.StepUntil([&] { return glm::distance(engine::Vec2(friendOf.GetNode().Position()), kBackFromTheGate) < 0.4f; },
                   90);
    EXPECT_EQ(gate.TriggerPlayers(1), std::vector{friendOf.NetId()}) << "the friend's lift is counted";
    EXPECT_EQ(gate.GetCurrentStateID(), 0) << "one player's lift is not enough";
    Work(host, {{15.2f, 13.8f}, {26.6f, 13.8f}, {27.6f, 15.0f}}, "HenRun/Gate/Lift");
    host.StepUntil([&] { return gate.GetCurrentStateID() == 10; }, 5);
    EXPECT_TRUE(gate.TriggerPlayers(1).empty());
    EXPECT_EQ(Berries(), nMine);
    host.Pass(1);
    host.Screenshot("lan/gate_open");

    // Home from the signpost by the lane: each machine saves its own player, and the host keeps what was used up.
    GoHomeFromTheSignpost(host);
    EXPECT_TRUE(Systems().lanSaveSystem->IsRecordID(kStoreWest));
    EXPECT_TRUE(Systems().lanSaveSystem->IsRecordID(kStoreEast));
    EXPECT_FALSE(Systems().lanSaveSystem->IsRefreshValid());

    // The same day, the crates are still gone, here and there.
    OpenLobby(host, false);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    host.StepUntil([] { return CratesShown() == std::vector{false, false}; }, 5);
    host.Screenshot("lan/orchard_same_day");
    // Until the friend's machine has shown it too.
    UntilTheOtherHasSeenAll(host);
    GoHomeFromTheSignpost(host);

    // At the next day's dawn the records are let go on the next visit, and both crates are full again.
    // Through the night at home, napping in the hay, to the next morning.
    NapInTheHayTillTheNextMorning(host, CGameSceneMgr::GetCurrentCharacterEntity()->GetNode());
    EXPECT_TRUE(Systems().lanSaveSystem->IsRefreshValid());
    OpenLobby(host, false);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    host.Pass(2);
    EXPECT_EQ(CratesShown(), (std::vector{true, true}));
    EXPECT_FALSE(Systems().lanSaveSystem->IsRecordID(kStoreWest));
    host.Screenshot("lan/orchard_next_day");
    SeenAll(host);
    StepUntilTheClientEnds(host);
}

// At night the host walks north and runs on; then the friend walks east and runs on. Each machine shows the other's
// character going, with the other's own gear, doll, prints and lamp, and a ring of its own colour under each.
TEST_F(LanWalk, WalkTogether) {
    limitSeconds = 300;
    constexpr engine::Vec2 kNorth{0, 1};
    constexpr engine::Vec2 kEast{1, 0};
    Client([&] {
        Game client(Seed());
        ArriveAndWear(client, {kLeatherCoat, kMachete});
        OpenLobby(client, false);
        MakeItNight();
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil(BothActive, 20);
        // The host's helmet lamp, lit on this screen too.
        client.StepUntil([] { return LampLit(Other()); });
        EXPECT_FALSE(LampLit(Own()));
        client.Pass(0.5f);
        ExpectBothOnTheSmallMap();
        client.Screenshot("lan/walk_together_met");
        const sSeen seen = WatchTheOtherWalk(client, 1.5f);
        ExpectTheOtherWalked(client, seen, kNorth);
        EXPECT_EQ(SpriteOf(Other(), "head"), "doll_hat_lamp.png") << "the host's own helmet";
        EXPECT_EQ(SpriteOf(Own(), "stand_l_body"), "doll_leather_half.png");
        EXPECT_FALSE(AnimationOf(Other()).GetWeapon()) << "the host holds nothing";

        WalkThenRun(client, engine::Key::D);
        client.Screenshot("lan/walk_together");
        UntilTheOtherHasSeenAll(client);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    ArriveAndWear(host, {kLampHelmet});
    OpenLobby(host, false);
    MakeItNight();
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    host.StepUntil(BothActive, 20);
    EXPECT_TRUE(LampLit(Own()));
    EXPECT_FALSE(LampLit(Other()));
    host.Pass(0.5f);
    ExpectBothOnTheSmallMap();
    host.Screenshot("lan/walk_together_met");
    // The friend's machine watches from its first frame in the place.
    host.Pass(2);
    WalkThenRun(host, engine::Key::W);
    const sSeen seen = WatchTheOtherWalk(host, 1.5f);
    ExpectTheOtherWalked(host, seen, kEast);
    EXPECT_EQ(SpriteOf(Other(), "stand_l_body"), "doll_leather_half.png") << "the friend's own coat";
    EXPECT_EQ(SpriteOf(Own(), "head"), "doll_hat_lamp.png");
    const engine::Node* pWeapon = AnimationOf(Other()).GetWeapon();
    ASSERT_TRUE(pWeapon) << "the friend's machete is in the friend's hand";
    EXPECT_EQ(pWeapon->Parent()->Name(), "Bone_Weapon");
    EXPECT_FALSE(AnimationOf(Own()).GetWeapon());
    EXPECT_TRUE(Own().GetNode().Find("LocalPlayer")->IsActiveInHierarchy());
    EXPECT_TRUE(Other().GetNode().Find("NotLocalPlayer")->IsActiveInHierarchy());
    host.Screenshot("lan/walk_together");
    SeenAll(host);
    StepUntilTheClientEnds(host);
}

TEST_F(Lan, GoAlone) {
    Game game(Seed());
    ReadTheNoticeBoard(game);
    // Tests run side by side: this host takes connections on a port of its own.
    engine::Node& watcher = engine::Node::Create("PortWatcher");
    engine::Scenes::OnLoaded().Add(&watcher, [this](const std::string& szName) {
        CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
        if (szName != "Lobby" || !pLobby) return;
        pLobby->ActiveTransport()->port = Port(0);
        pLobby->Discovery()->serverBroadcastListenPort = Port(1);
    });
    game.Click("Bt_Single");
    game.StepUntil([] { return engine::Scenes::IsLoaded(kSharedPlaceScene) && LAN::IsClientReady(); }, 60);
    ExpectInTheSharedPlace(game);
    const CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
    EXPECT_EQ(CNetworkLobbyManager::State().NetworkMode, LAN::eNetworkMode::Single);
    EXPECT_TRUE(lobby.IsServerActive());
    EXPECT_EQ(lobby.RoomPlayersPresent(), 1);
    game.StepUntil([] { return LAN::CLanMainCharacter::listPlayers().size() == 1; }, 5);

    // Played alone, the game is this player's own: a window pauses it, and closing it lets time run again.
    game.Click("Bt_Bag");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Character); }, 2);
    game.Step(2);
    EXPECT_EQ(engine::Time::Scale(), 0);
    game.Screenshot("lan/alone_bag");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Character); }, 2);
    game.Step(2);
    EXPECT_EQ(engine::Time::Scale(), 1);

    // The notice by the lane tells of the pheasants, all three still about.
    Work(game, {{11.6f, 2.6f}}, "Notice/Read");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_SceneDetail950); }, 2);
    game.Pass(0.5f);
    game.Screenshot("lan/orchard_notice");
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_SceneDetail950); }, 2);

    // The hen run's bar waits for every player, and so lifts at one press.
    Work(game, {{15.2f, 2.6f}, {15.2f, 4.0f}, {15.2f, 13.8f}, {26.6f, 13.8f}, {27.6f, 15.0f}}, "HenRun/Gate/Lift");
    game.StepUntil([] { return MachineOf("HenRun/Gate").GetCurrentStateID() == 10; }, 2);
    game.Pass(1);
    game.Screenshot("lan/alone_gate_open");

    // A sulphur beetle by the rubbish fire: a charged blow tumbles it into the fire, where it bursts and is gone; the
    // ash heap brings it out again a while later.
    const engine::Node& me = LAN::CLanMainCharacter::localPlayer()->GetNode();
    const engine::Node& beetle = InThePlace("Beetle1");
    WalkRoundWithKeys(game, me, {21.6f, 17.9f}, {.fReach = 0.2f});
    const int nHP = LAN::CLanMainCharacter::localPlayer()->fightObj->GetCurHP();
    // The attack stick pressed, dragged up towards the beetle, held to charge the blow, and let go.
    const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
    game.PressPointer("Joystick_Attack");
    game.Step(10);
    game.MovePointer(v2Stick + engine::Vec2{0, 60});
    game.Pass(1.2f);
    game.ReleasePointer();
    game.Pass(0.2f);
    game.StepUntil([] { return MachineOf("Beetle1").GetCurrentStateID() == 10; }, 3);
    EXPECT_LT(beetle.Get<LAN::CLanFightObj>()->GetCurHP(), 500) << "the blow landed";
    EXPECT_GT(beetle.Position().y, 20.0f) << "and tumbled it into the fire";
    game.Screenshot("lan/beetle_burst");
    game.StepUntil([&] { return !beetle.IsActiveSelf(); }, 3);
    EXPECT_EQ(LAN::CLanMainCharacter::localPlayer()->fightObj->GetCurHP(), nHP) << "out of the burst's reach";
    game.StepUntil([&] { return beetle.IsActiveSelf(); }, 30);
    EXPECT_EQ(MachineOf("Beetle1").GetCurrentStateID(), 0);
    game.Pass(0.5f);
    game.Screenshot("lan/beetle_back");
}

/// Things a player sets, throws, eats and rides in the shared place, seen from both machines. What a player's game
/// does not give, the harness puts in the bag; each player takes it from there with the pointer, and uses it with the
/// pointer and the keys.
class LanTraps : public LanWalk {
protected:
    /// This machine's game, from the story's save once the rot mother is beaten: the machete in the hand, the lamp
    /// helmet and the leather coat on, a slingshot, pebbles, powder charges and raw meat in the bag, and a little
    /// hungry.
    static void FromTheStory() {
        PutAsTheSave(
            ReadKeptSave(std::filesystem::path(SHELTER_STORY_SAVES_FOLDER) / "after_the_rotmother.json").world);
    }
    /// The orchard's straw post by the lane, north-west of the way in.
    static constexpr engine::Vec2 kPostAt{14.0f, 4.6f};
    /// The orchard's south edge, the wall that a charge thrown south from the lane comes up against.
    static constexpr float kSouthWall = 0.4f;

    static const CEquipment* Held() {
        return Systems().equipmentSystem->GetEquipmentByType(sEquipmentConfig::eEquipPart::Shortcut, kPlayer);
    }
    /// Takes those in the bag into the hand from the bag, the whole stack, unless the hand holds them already.
    static void Hand(Game& game, int nItemID) {
        if (Held() && Held()->nConfigID() == nItemID) return;
        TakeInHandFromTheBag(game, kPlayer, nItemID);
        ASSERT_TRUE(Held() && Held()->nConfigID() == nItemID) << "in the hand: " << nItemID;
    }
    /// Saddles the mount in the bag from the bag.
    static void Saddle(Game& game, int nMountID) {
        UseFromTheBag(game, kPlayer, "Tab_Gear", nMountID, "Bt_Mount");
        const CCharacterSystemData* pData = Systems().characterSystem->GetCharacterSystemData(kPlayer);
        ASSERT_TRUE(pData && pData->nMountDBID() != 0) << "saddled";
    }
    /// Presses the attack stick, drags it that many pixels, up being north, holds it long enough to aim, and lets go.
    static void AimAndLetGo(Game& game, engine::Vec2 v2Drag) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        game.PressPointer("Joystick_Attack");
        game.Step(10);
        game.MovePointer(v2Stick + v2Drag);
        // The stick must be held off its middle a moment before the attack begins.
        game.Pass(0.3f);
        game.ReleasePointer();
        game.Step();
    }
    static void UntilIdle(Game& game) {
        game.StepUntil([] { return Own().GetNode().Get<LAN::CLanMainCharacter>()->GetStateID() == 1; }, 5);
    }
    /// Holds the mount stick, rides a few steps with the key, sits a while for the other to see, and gets off.
    static void Ride(Game& game, engine::Key key) {
        // The ride's button keeps away while a fight holds the player, as the friend's blasts at the post may.
        game.StepUntil([&] { return game.IsShown("Joystick_Mount"); }, 30);
        game.PressPointer("Joystick_Mount");
        game.Step(3);
        game.HoldFor(key, 0.4f);
        game.Pass(2.5f);
        game.ReleasePointer();
        game.Step(3);
    }
    static LAN::CLanEntity* Post() {
        for (LAN::CLanEntity* pEntity : engine::Scenes::FindAll<LAN::CLanEntity>()) {
            if (pEntity->nConfigID == 503) return pEntity;
        }
        return nullptr;
    }
    static std::vector<LAN::CLanPlaceObj*> Made(std::string_view szTemplate) {
        std::vector<LAN::CLanPlaceObj*> listMade;
        for (LAN::CLanPlaceObj* pObject : engine::Scenes::FindAll<LAN::CLanPlaceObj>()) {
            if (pObject->GetNode().Get<engine::NetIdentity>()->TemplateKey() == szTemplate) listMade.push_back(pObject);
        }
        return listMade;
    }
    static LAN::CLanPlaceObj* AtTheWall() {
        for (LAN::CLanPlaceObj* pObject : Made("lan_thrown_bomb.prefab")) {
            if (pObject->GetNode().Position().y < kSouthWall + 0.1f) return pObject;
        }
        return nullptr;
    }
    static engine::Node* MountOf(LAN::CLanEntity& entity) {
        return entity.GetNode().Get<LAN::CLanMainCharacter>()->MountPrefab();
    }
};

// The friend comes from the story's save, with powder charges and raw meat in the bag. Each saddles a boar from the
// bag. The friend sets a jaw trap, throws a powder charge over the host's head by the orchard's straw post, whose
// sweeps of spikes strike it on both screens, and a second one south against the orchard's edge, where it lands; then
// eats raw meat from the bag. The host rides its boar a few steps west, and the friend a few steps east after: each
// sees the other ride.
TEST_F(LanTraps, TrapsAndSurvival) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        FromTheStory();
        OpenLobby(client);
        SkipTutorials();
        // The story gives no jaw trap and no mount.
        GiveToBag(kJawTrap, 1);
        GiveToBag(kRidingBoar, 1);
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil([] { return BothActive() && Post() != nullptr; }, 20);
        Saddle(client, kRidingBoar);

        Hand(client, kJawTrap);
        AimAndLetGo(client, {0, 60});
        client.StepUntil([] { return !Made("lan_placed_jaw_trap.prefab").empty(); }, 5);
        UntilIdle(client);

        // Over the host's head, by the post.
        Hand(client, kBomb);
        AimAndLetGo(client, glm::normalize(kPostAt - Own2D()) * 120.0f);
        client.StepUntil([] { return Post()->fightObj->GetCurHPPercent() < 1; }, 10);
        client.Screenshot("lan/traps_spikes");
        UntilIdle(client);
        // South, at the orchard's edge.
        Hand(client, kBomb);
        AimAndLetGo(client, {0, -120});
        client.StepUntil([] { return AtTheWall() != nullptr; }, 5);
        EXPECT_GT(AtTheWall()->GetNode().Position().y, kSouthWall - 0.05f) << "it stops at the wall";
        UntilIdle(client);

        // Raw meat from the bag, as hungry people eat.
        LAN::CLanLifePart& life = *Own().lifePart;
        const int nHunger = life.GetCurHungry();
        ASSERT_LT(nHunger, life.GetMaxHungry()) << "a little hungry";
        const int nMeat = Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat);
        UseFromTheBag(client, kPlayer, "Tab_Food", kRawMeat, "Bt_Use");
        EXPECT_GT(life.GetCurHungry(), nHunger);
        EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kRawMeat), nMeat - 1);
        client.Screenshot("lan/traps_eaten");

        // The host's ride, then this player's own.
        client.StepUntil([] { return MountOf(Other()) != nullptr; }, 30);
        client.Pass(1);
        client.Screenshot("lan/ride_seen");
        client.StepUntil([] { return MountOf(Other()) == nullptr; }, 10);
        Ride(client, engine::Key::D);
        client.StepUntil([] { return MountOf(Own()) == nullptr; }, 5);
        UntilTheOtherHasSeenAll(client);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    SkipTutorials();
    GiveToBag(kRidingBoar, 1);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    host.StepUntil([] { return BothActive() && Post() != nullptr; }, 20);
    Saddle(host, kRidingBoar);

    host.StepUntil([] { return !Made("lan_placed_jaw_trap.prefab").empty(); }, 30);
    EXPECT_EQ(Made("lan_placed_jaw_trap.prefab").front()->FightData().UID, Other().UID());
    host.StepUntil(
        [] { return Post()->propertyPart->GetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, 0) < kPostHP; },
        20);
    host.Screenshot("lan/traps_spikes");
    host.StepUntil([] { return AtTheWall() != nullptr; }, 20);
    host.Pass(1);
    host.Screenshot("lan/traps_at_the_wall");

    // Once the friend has eaten, the host rides a few steps west.
    host.Pass(4);
    Ride(host, engine::Key::A);
    host.StepUntil([] { return MountOf(Own()) == nullptr; }, 5);
    host.StepUntil([] { return MountOf(Other()) != nullptr; }, 30);
    host.Pass(1);
    host.Screenshot("lan/ride_seen");
    SeenAll(host);
    StepUntilTheClientEnds(host);
}

class LanFight : public LanTraps {
protected:
    /// How many floating fight texts on this machine's screen read so.
    static int FlyTextsReading(const std::string& szText) {
        int nCount = 0;
        for (const CUIFightFlyText* pText : FindFightUISystem()->FlyTexts()) {
            const auto* pLabel = pText->GetNode().Find<engine::Text>("Lb_Text");
            if (pLabel && engine::StripMarkup(pLabel->GetText()) == szText) ++nCount;
        }
        return nCount;
    }
    static float PostHPPercent() { return Post()->fightObj->GetCurHPPercent(); }
    /// Runs up to `fGap` from whatever stands where `at` says and swings what is in hand at it by the attack stick,
    /// again after each swing is over, until the condition holds; whether it came to hold.
    static bool SwingAtUntil(Game& game, LAN::CLanEntity& me, const std::function<engine::Vec2()>& at, float fGap,
                             const std::function<bool()>& until, int nSwings = 12) {
        for (int nTry = 0; nTry < nSwings && !until(); ++nTry) {
            Approach(game, me, at, fGap, until);
            AimAndLetGo(game, glm::normalize(at() - engine::Vec2(me.GetNode().Position())) * 80.0f);
            const auto* pCharacter = me.GetNode().Get<LAN::CLanMainCharacter>();
            for (int nStep = 0; nStep < 300 && !until() && pCharacter->GetStateID() != 1; ++nStep) game.Step();
        }
        return until();
    }
    static std::vector<LAN::CLanDisplayAmmo*> ShownShots() { return engine::Scenes::FindAll<LAN::CLanDisplayAmmo>(); }
    static float FightMusic(LAN::CLanEntity& entity) {
        return entity.GetNode().Get<LAN::CLanMainCharacter>()->m_pAudioSource_Fight->volume;
    }
    static engine::Vec2 PostAt() { return engine::Vec2(Post()->GetNode().Position()); }
    /// Runs this machine's player along the lane's south end, east toward the rows, and up to the orchard's dog until
    /// it warns: it watches only those who come into its corner, so where it roams near the corner's edge, the player
    /// steps closer.
    static void UpToTheHoundUntilItWarns(Game& game, LAN::CLanEntity& me);
    /// Takes the club in hand, steps in and swings it at the dog by the attack stick until the condition holds;
    /// whether it came to hold.
    static bool StrikeTheHound(Game& game, LAN::CLanEntity& me, const std::function<bool()>& until);
};

// Both come from the story's save, the host with its worn machete in hand. The host swings at the orchard's straw post
// by the attack stick; the post takes the blow once, each screen shows its number once, and the post holds the host
// in its fight, so that both hear the fight's music. The friend takes the slingshot from the bag and shoots: the pebble
// is the friend's to fly, and the host sees it fly to the post and stick there. The host swings on: a cut leaves the
// post bleeding, its icon over the post on both screens, and at last the machete breaks in the host's hand, on both
// screens.
TEST_F(LanFight, FightTogether) {
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        FromTheStory();
        OpenLobby(client);
        SkipTutorials();
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil([] { return BothActive() && Post() != nullptr; }, 20);
        ASSERT_TRUE(AnimationOf(Other()).GetWeapon()) << "the host's machete is in its hand here";

        // The host's blow, told here.
        client.StepUntil([] { return PostHPPercent() < 1; }, 30);
        const int nDamage = static_cast<int>(std::lround((1 - PostHPPercent()) * kPostHP));
        const std::string szDamage = std::to_string(nDamage);
        client.StepUntil([&] { return FlyTextsReading(szDamage) == 1; }, 5);
        client.Pass(0.3f);
        EXPECT_EQ(FlyTextsReading(szDamage), 1) << "the blow's number once";
        client.StepUntil([] { return FightMusic(Own()) > 0; }, 5);
        EXPECT_EQ(FightMusic(Other()), 0) << "only this machine's own player plays it";
        client.Screenshot("lan/fight_swing");

        Hand(client, kSlingshot);
        const int nPebbles = Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kPebble);
        AimAndLetGo(client, glm::normalize(PostAt() - Own2D()) * 80.0f);
        client.StepUntil(
            [&] {
                return Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kPebble) ==
                       nPebbles - 1;
            },
            5);
        EXPECT_TRUE(ShownShots().empty()) << "the shooter flies the real pebble";
        client.Pass(0.5f);
        client.Screenshot("lan/fight_shot");
        UntilIdle(client);

        // The bleeding post, and the machete that breaks in the host's hand.
        client.StepUntil([] { return ShowsIcon(*Post(), kBleeding); }, 120);
        client.Pass(0.5f);
        client.Screenshot("lan/fight_bleeding");
        client.StepUntil([] { return !AnimationOf(Other()).GetWeapon(); }, 240);
        client.Pass(0.5f);
        client.Screenshot("lan/fight_broken");
        // The host looks at its own broken machete after this screen has seen it go.
        StepUntilTheHostHasDone(client);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    // The machete in the hand has 44 blows left in it.
    FromTheStory();
    OpenLobby(host);
    SkipTutorials();
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    host.StepUntil([] { return BothActive() && Post() != nullptr; }, 20);
    ASSERT_TRUE(Held() && Held()->nConfigID() == kMachete);
    const engine::Uid machete = Held()->UID();
    const int nBlows = Held()->nEndurance();
    ASSERT_EQ(nBlows, 44);
    host.Pass(1);

    ASSERT_TRUE(SwingAtUntil(host, Own(), PostAt, 1.3f, [] { return PostHPPercent() < 1; }));
    const int nDamage =
        kPostHP - Post()->propertyPart->GetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, 0);
    EXPECT_GT(nDamage, 0);
    const std::string szDamage = std::to_string(nDamage);
    host.StepUntil([&] { return FlyTextsReading(szDamage) == 1; }, 5);
    host.Pass(0.3f);
    EXPECT_EQ(FlyTextsReading(szDamage), 1) << "the blow's number once";
    host.StepUntil([] { return FightMusic(Own()) > 0; }, 5);
    EXPECT_EQ(FightMusic(Other()), 0) << "only this machine's own player plays it";
    host.Screenshot("lan/fight_swing");
    UntilIdle(host);
    EXPECT_EQ(Held()->nEndurance(), nBlows - 1) << "the blow wore the machete";

    // The friend's pebble, shown here from the friend's side to the post.
    host.StepUntil([] { return !ShownShots().empty(); }, 30);
    LAN::CLanDisplayAmmo& shot = *ShownShots().front();
    host.StepUntil([&] { return !shot.IsFlying(); }, 5);
    EXPECT_LT(glm::distance(engine::Vec2(shot.GetNode().Position()), PostAt()), 0.6f) << "it sticks in the post";
    host.Screenshot("lan/fight_shot");

    // Blow after blow, until a cut leaves the post bleeding, and until the machete breaks.
    ASSERT_TRUE(SwingAtUntil(host, Own(), PostAt, 1.3f, [] { return ShowsIcon(*Post(), kBleeding); }, nBlows));
    host.Pass(0.5f);
    host.Screenshot("lan/fight_bleeding");
    const auto broken = [&] { return !Held() || Held()->UID() != machete; };
    ASSERT_TRUE(SwingAtUntil(host, Own(), PostAt, 1.3f, broken, 3 * nBlows));
    EXPECT_FALSE(AnimationOf(Own()).GetWeapon()) << "nothing left in the hand";
    const CMaterial* pMachete = Systems().materialSystem->GetMaterialByUID(machete);
    ASSERT_TRUE(pMachete);
    EXPECT_EQ(pMachete->nEndurance(), 0);
    EXPECT_EQ(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kMachete), 1)
        << "broken, it is back in the bag for mending";
    EXPECT_FALSE(Post()->fightObj->IsDead()) << "the post stood up to all of it";
    host.Pass(0.5f);
    host.Screenshot("lan/fight_broken");
    StepUntilTheClientEnds(host);
}

/// The orchard's hunting dog, and what each machine sees of it.
struct sHound {
    static engine::Node& Node(Game& game) {
        game.StepUntil([] { return engine::Scenes::FindNode("LieGou") != nullptr; }, 10);
        return *engine::Scenes::FindNode("LieGou");
    }
    static LAN::CLanAIFSM_LieGou& Mind(Game& game) { return *Node(game).Get<LAN::CLanAIFSM_LieGou>(); }
    static int State(const LAN::CLanAIFSM_LieGou& mind) {
        const LAN::ILanAIState* pState = mind.GetCurState();
        return pState ? pState->GetStateID() : -1;
    }
    static std::string Label(Game& game) { return Node(game).Find<engine::WorldText>("Lb_Name")->GetText(); }
    /// The hit points that its name shows, or -1 before the host has sent any.
    static int HP(Game& game) { return HPOnTheLabel(Label(game)); }
    static bool Warns() { return !engine::Scenes::FindAll<CIndicatorSector>().empty(); }
    static bool InItsRound(Game& game) {
        const engine::Vec3 v3At = Node(game).Position();
        return v3At.x >= 24.4f && v3At.x <= 30.6f && v3At.y >= 2.4f && v3At.y <= 7.6f;
    }
};

void LanFight::UpToTheHoundUntilItWarns(Game& game, LAN::CLanEntity& me) {
    const LAN::CLanAIFSM_LieGou& mind = sHound::Mind(game);
    const auto approach = [&](float fGap, const std::function<bool()>& until) {
        Approach(game, me, [&] { return engine::Vec2(sHound::Node(game).Position()); }, fGap, until);
    };
    RunTo(game, me, {21.5f, 3.2f});
    const auto warns = [&] {
        return sHound::State(mind) == static_cast<int>(LAN::CLanAIFSM_LieGou::eAIState::Warning);
    };
    approach(3.4f, warns);
    if (!warns()) approach(2.2f, warns);
    game.StepUntil(warns, 5);
}

bool LanFight::StrikeTheHound(Game& game, LAN::CLanEntity& me, const std::function<bool()>& until) {
    Hand(game, kClub);
    return SwingAtUntil(game, me, [&] { return engine::Vec2(sHound::Node(game).Position()); }, 0.9f, until);
}

// The dog of the orchard roams its corner. The host's player runs up with the move stick: the dog growls, then goes
// for the player, crouches behind its warning sector on both screens and bites; both players strike back and both
// see its bar and name fall while it circles. Left alone, it lopes back into its corner.
TEST_F(LanFight, TheOrchardHoundWarnsChasesBitesAndCirclesAndGoesHomeWhenLeftAlone) {
    using eHound = LAN::CLanAIFSM_LieGou::eAIState;
    static constexpr engine::Vec2 kHostDone{14.0f, 2.0f};
    limitSeconds = 420;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        LAN::CLanAIFSM_LieGou& mind = sHound::Mind(client);
        EXPECT_EQ(mind.GetCurState(), nullptr) << "its mind runs on the host alone";
        // This player follows to the south end of the east rows, to watch from just outside the dog's corner, where it
        // neither warns nor fights this player.
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        RunTo(client, *LAN::CLanMainCharacter::localPlayer(), {20.8f, 4.4f});
        EXPECT_TRUE(sHound::Label(client).starts_with(FindConfig<sUnitConfig>(108)->szStringName));
        client.StepUntil(sHound::Warns, 180);
        // Halfway through its fade-in, as the dog crouches.
        client.Step(15);
        client.Screenshot("lan/hound_warns_client");
        client.StepUntil([&] { return sHound::HP(client) < 45; }, 60);
        client.Screenshot("lan/hound_hurt_client");
        // The host's player goes back down the lane once its dog is home, and then this player leaves.
        LAN::CLanEntity& host = OtherPlayer(client);
        StepUntilItStandsAt(client, host, kHostDone);
        EXPECT_TRUE(sHound::InItsRound(client));
        client.Pass(2);
        client.Screenshot("lan/hound_home_client");
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    SkipTutorials();
    GiveToBag(kClub, 1);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    LAN::CLanAIFSM_LieGou& mind = sHound::Mind(host);
    LAN::CLanFightObj& hound = *mind.entity()->fightObj;
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    EXPECT_EQ(sHound::State(mind), static_cast<int>(eHound::Partrol));
    const engine::Vec3 v3Start = sHound::Node(host).Position();
    host.StepUntil([&] { return glm::distance(sHound::Node(host).Position(), v3Start) > 0.5f; }, 15);

    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
    const int nMyHP = me.fightObj->GetCurHP();
    UpToTheHoundUntilItWarns(host, me);
    host.Screenshot("lan/hound_warns");
    // The dog only warns until it is struck: the dog goes for the player, crouches behind its warning sector on both
    // screens and bites.
    const auto hurt = [&] { return hound.GetCurHP() < 45; };
    ASSERT_TRUE(StrikeTheHound(host, me, hurt));
    host.StepUntil(hurt, 5);
    host.StepUntil([&] { return sHound::State(mind) == static_cast<int>(eHound::H_Attack); }, 5);
    host.StepUntil([&] { return sHound::HP(host) == hound.GetCurHP(); }, 5);
    host.StepUntil(sHound::Warns, 30);
    host.Step(15);
    host.Screenshot("lan/hound_bites");
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 30);
    auto* pGroup = dynamic_cast<LAN::CLanAIHState*>(mind.GetCurState());
    ASSERT_NE(pGroup, nullptr);
    host.StepUntil(
        [&] {
            const LAN::ILanAIState* pSub = pGroup->GetCurState();
            return pSub && pSub->GetStateID() == static_cast<int>(eHound::Attack_Confront);
        },
        30);
    host.Screenshot("lan/hound_circles");
    // Back down the lane and up it, out of its ground: it gives up, walks back and roams its corner again.
    RunTo(host, me, {16.0f, 3.0f});
    RunTo(host, me, {16.0f, 7.0f});
    host.StepUntil([&] { return sHound::State(mind) == static_cast<int>(eHound::Partrol); }, 60);
    host.StepUntil([&] { return sHound::InItsRound(host); }, 30);
    host.Screenshot("lan/hound_home");
    RunTo(host, me, kHostDone);
    StepUntilTheClientEnds(host);
}

/// A trip as both players see it, from the title to home again; each stage is shot on both machines.
class LanStages : public LanFight {
protected:
    /// The title on the first start: the player picks how hard the game is, and comes home.
    static void FromTheTitle(Game& game, const char* szDifficulty) {
        game.ResizeScreen(1280, 720);
        game.Launch();
        game.StepUntil([&] { return game.IsShown("Panel_Difficulty"); }, 10);
        Shot(game, "1_title");
        game.Click(szDifficulty);
        game.StepUntil([] { return FindWnd<CUI_Common_Loading>() && !IsWndVisible(eUIWnd::UI_Common_Loading); }, 60);
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); }, 10);
        game.Pass(1);
        Shot(game, "2_home");
    }
    /// The board's note for the orchard, the choice between going together or alone, and the lobby.
    void ToTheLobby(Game& game) const {
        engine::Settings::Shared().Override(engine::kBroadcastAddressSetting, std::string(BroadcastAddress()));
        LanLobby::ReadTheNotice(game, LanLobby::kOrchard, false);
        Shot(game, "3_network_mode");
        game.Click("Bt_LAN");
        game.StepUntil([] { return CNetworkLobbyManager::Instance() && IsWndVisible(eUIWnd::UI_Lan_Main); });
        CNetworkLobbyManager::Instance()->ActiveTransport()->port = Port(0);
        CNetworkLobbyManager::Instance()->Discovery()->serverBroadcastListenPort = Port(1);
        game.Pass(0.5f);
        Shot(game, "4_lobby");
    }
    /// Shoots the screen, and sees that only one game's controls are on it: the shared place's there, the
    /// single-player game's anywhere else.
    static void Shot(Game& game, const std::string& szStage) {
        game.Screenshot("lan/stages/" + szStage);
        const bool bInThePlace = LAN::CLanMainCharacter::localPlayer() != nullptr;
        EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Input) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter))
            << szStage;
        if (bInThePlace) EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter)) << szStage;
        if (!bInThePlace) EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Input)) << szStage;
    }
};

// Two friends start the game for the first time, each on a machine of their own, pick how hard it is on the title and
// come home; each reads the orchard's note on the board and opens the lobby. The host makes a room, the friend finds
// it and joins, and they set out together. In the orchard the host strikes the hunting dog, which bites back, while
// the friend watches; the host runs off, packs up at the signpost, and both come home. Each screen shows at every
// stage only the controls of the game that it is in.
TEST_F(LanStages, FromTheTitleToAFightInTheOrchardAndHomeAgainEachScreenShowsOneGamesControls) {
    limitSeconds = 420;
    Client([&] {
        Game client(Seed());
        FromTheTitle(client, "Bt_Easy");
        ToTheLobby(client);
        client.Click("Bt_JoinRoom");
        LanLobby::WaitForARoom(client);
        client.Pass(0.5f);
        Shot(client, "5_room_list");
        client.Click(client.Labelled(FindConfig<sSceneConfig>(kSharedPlace)->szStringName));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        Shot(client, "6_room");
        client.Click("Bt_Ready");
        LanLobby::ArriveTogether(client, kSharedPlaceScene);
        Shot(client, "7_shared_place");
        // Near the dog's corner, to watch.
        RunTo(client, *LAN::CLanMainCharacter::localPlayer(), {20.8f, 4.4f});
        client.StepUntil([&] { return sHound::HP(client) > 0 && sHound::HP(client) < 45; }, 240);
        client.StepUntil(sHound::Warns, 60);
        client.Step(15);
        Shot(client, "8_fight");
        WaitForTheSave(client);
        BackHome(client);
        client.Pass(1);
        Shot(client, "9_home_again");
    });
    Game host(Seed());
    FromTheTitle(host, "Bt_Normal");
    SkipTutorials();
    GiveToBag(kClub, 1);
    ToTheLobby(host);
    host.Click("Bt_CreateRoom");
    host.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Room); }, 30);
    host.Pass(0.5f);
    Shot(host, "5_room_alone");
    host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
    Shot(host, "6_room");
    host.Click("Bt_Confirm");
    LanLobby::ArriveTogether(host, kSharedPlaceScene);
    Shot(host, "7_shared_place");

    // Up to the dog until it warns, and blows of the club by the attack stick: it bites back.
    using eHound = LAN::CLanAIFSM_LieGou::eAIState;
    LAN::CLanAIFSM_LieGou& mind = sHound::Mind(host);
    LAN::CLanFightObj& hound = *mind.entity()->fightObj;
    LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    UpToTheHoundUntilItWarns(host, me);
    ASSERT_TRUE(StrikeTheHound(host, me, [&] { return hound.GetCurHP() < 45; }));
    host.StepUntil(sHound::Warns, 30);
    host.Step(15);
    Shot(host, "8_fight");
    // Off down the lane, out of its ground, until it gives up; then home from the signpost.
    RunTo(host, me, {16.0f, 3.0f});
    RunTo(host, me, {16.0f, 7.0f});
    host.StepUntil([&] { return sHound::State(mind) == static_cast<int>(eHound::Partrol); }, 60);
    GoHomeFromTheSignpost(host);
    host.Pass(1);
    Shot(host, "9_home_again");
    StepUntilTheClientEnds(host);
}

/// The scorpion waste, its eastern scorpion, and what each machine sees of it.
struct sWaste {
    static constexpr int kPlace = 193;
    static constexpr const char* kScene = "scene_scorpion_waste";
    static engine::Node& Scorpion(Game& game) {
        game.StepUntil([] { return engine::Scenes::FindNode("XiangWeiXie_East") != nullptr; }, 10);
        return *engine::Scenes::FindNode("XiangWeiXie_East");
    }
    static LAN::CLanAIFSM_XiangWeiXie& Mind(Game& game) { return *Scorpion(game).Get<LAN::CLanAIFSM_XiangWeiXie>(); }
    static float Alpha(Game& game) { return Scorpion(game).Find<engine::SpriteRenderer>("Torso")->GetColor().a; }
    static bool Faded(Game& game) { return Mind(game).IsHidden() && Alpha(game) == 0; }
    static bool Shown(Game& game) { return !Mind(game).IsHidden() && Alpha(game) == 1; }
    static bool InfoShown(Game& game) { return Scorpion(game).FindChild("Info")->IsActiveSelf(); }
    static int State(const LAN::CLanAIFSM_XiangWeiXie& mind) {
        const LAN::ILanAIState* pState = mind.GetCurState();
        return pState ? pState->GetStateID() : -1;
    }
};

// The host opens a room for the scorpion waste and the friend joins it. Both walk up the waste toward the hardpan,
// where a scorpion lies faded: neither sees it, nor its name. It stalks the host's player unseen; struck, it shows on
// both screens with its bar fallen, chases and stings, and fades again between its stings, while the waste's other
// scorpion comes over to help and stings the friend. The host's player goes back down to the way in.
TEST_F(LanFight, AFadedScorpionStalksStrikesAndFadesAndAHitShowsItOnBothScreens) {
    using eScorpion = LAN::CLanAIFSM_XiangWeiXie::eAIState;
    static constexpr engine::Vec2 kHostDone{14.0f, 3.0f};
    limitSeconds = 360;
    Client([&] {
        Game client(Seed());
        AskToTheWaste(client);
        LanLobby::JoinARoomFor(client, sWaste::kPlace);
        client.StepUntil([] { return engine::Scenes::IsLoaded(sWaste::kScene) && LAN::IsClientReady(); }, 60);
        client.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
        LAN::CLanAIFSM_XiangWeiXie& mind = sWaste::Mind(client);
        EXPECT_EQ(mind.GetCurState(), nullptr) << "its mind runs on the host alone";
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        // This player comes up behind, to watch from the path below the hardpan.
        RunTo(client, *LAN::CLanMainCharacter::localPlayer(), {15.2f, 6.0f});
        RunTo(client, *LAN::CLanMainCharacter::localPlayer(), {16.0f, 7.6f});
        client.StepUntil([&] { return sWaste::Faded(client); }, 30);
        EXPECT_FALSE(sWaste::InfoShown(client));
        client.Screenshot("lan/scorpion_unseen_client");
        client.StepUntil([&] { return sWaste::Shown(client); }, 120);
        EXPECT_TRUE(sWaste::InfoShown(client));
        client.Step(10);
        client.Screenshot("lan/scorpion_struck_client");
        client.StepUntil([&] { return sWaste::Faded(client); }, 60);
        client.Screenshot("lan/scorpion_fades_client");
        LAN::CLanEntity& host = OtherPlayer(client);
        StepUntilItStandsAt(client, host, kHostDone);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    AskToTheWaste(host);
    SkipTutorials();
    GiveToBag(kClub, 1);
    LanLobby::CreateARoomAndSetOut(host);
    host.StepUntil([] { return engine::Scenes::IsLoaded(sWaste::kScene) && LAN::IsClientReady(); }, 60);
    host.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
    LAN::CLanAIFSM_XiangWeiXie& mind = sWaste::Mind(host);
    LAN::CLanFightObj& scorpion = *mind.entity()->fightObj;
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    host.StepUntil([&] { return sWaste::Faded(host); }, 5);

    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
    const int nMyHP = me.fightObj->GetCurHP();
    // Up the path past the boulder, then across toward the hardpan, to the edge of the scorpion's stones.
    RunTo(host, me, {15.2f, 6.0f});
    RunTo(host, me, {17.4f, 8.6f});
    host.Screenshot("lan/scorpion_unseen");
    // It lies where it is until it is struck, unseen. The player takes the club in hand, steps up to it from this
    // side, wherever its roaming has left it, and swings at it by the attack stick: a spot on its other side can lie
    // within the room that the friend keeps about it below the hardpan, where no other player can stand.
    EXPECT_TRUE(sWaste::Faded(host));
    Hand(host, kClub);
    ASSERT_TRUE(SwingAtUntil(
        host, me, [&] { return engine::Vec2(sWaste::Scorpion(host).Position()); }, 0.8f,
        [&] { return scorpion.GetCurHP() < kScorpionHP; }));
    host.StepUntil([&] { return scorpion.GetCurHP() < kScorpionHP; }, 5);
    host.StepUntil([&] { return sWaste::Shown(host); }, 2);
    host.StepUntil([&] { return sWaste::State(mind) == static_cast<int>(eScorpion::H_Attack); }, 5);
    host.Screenshot("lan/scorpion_struck");
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP; }, 30);
    EXPECT_TRUE(sWaste::Shown(host)) << "it shows itself to sting";
    host.Screenshot("lan/scorpion_stings");
    host.StepUntil([&] { return sWaste::Faded(host); }, 20);
    host.Screenshot("lan/scorpion_fades");
    // Back down to the way in, out of its reach.
    RunTo(host, me, {15.2f, 6.0f});
    RunTo(host, me, kHostDone);
    StepUntilTheClientEnds(host);
}

/// The sulphur pit, its stone ape and the worms that it calls.
struct sPit {
    static constexpr int kPlace = 195;
    static constexpr const char* kScene = "scene_sulphur_pit";
    static engine::Node& Ape(Game& game) {
        game.StepUntil([] { return engine::Scenes::FindNode("ShiYuan") != nullptr; }, 10);
        return *engine::Scenes::FindNode("ShiYuan");
    }
    static int WormsUp() {
        const engine::Node* pWorms = engine::Scenes::FindNode("Worms");
        int nUp = 0;
        for (const engine::Node* pWorm : pWorms ? pWorms->Children() : std::vector<engine::Node*>{}) {
            nUp += pWorm->IsActiveSelf() ? 1 : 0;
        }
        return nUp;
    }
};

// The host opens a room for the sulphur pit and the friend joins it. The host walks up to the stained hollow, where
// the stone ape sits on its heap: it heaves itself up, sweeps its arms round and calls two sulphur worms up out of the
// ground, which both screens see. The friend comes up and lands a blow on the ape, which falls on the host's copy,
// and both go back down to the way in.
TEST_F(LanFight, TheStoneApeCallsItsWormsUpOnBothScreensAndTheFriendsBlowHurtsItOnTheHost) {
    using eApe = LAN::CLanAIFSM_ShiYuan::eAIState;
    static constexpr engine::Vec2 kHostWatch{11.0f, 9.6f};
    static constexpr engine::Vec2 kHostDone{14.0f, 3.0f};
    static constexpr engine::Vec2 kClientDone{15.8f, 3.0f};
    limitSeconds = 360;
    Client([&] {
        Game client(Seed());
        OpenLobby(client, true, LanLobby::kSulphurPit);
        SkipTutorials();
        GiveToBag(kClub, 1);
        LanLobby::JoinARoomFor(client, sPit::kPlace);
        client.StepUntil([] { return engine::Scenes::IsLoaded(sPit::kScene) && LAN::IsClientReady(); }, 60);
        client.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
        EXPECT_EQ(sPit::Ape(client).Get<LAN::CLanAIFSM_ShiYuan>()->GetCurState(), nullptr)
            << "its mind runs on the host alone";
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
        RunTo(client, me, {15.6f, 6.0f});
        // The worms come up here as the host calls them.
        client.StepUntil([] { return sPit::WormsUp() >= 2; }, 90);
        client.Step(20);
        client.Screenshot("lan/stone_ape_calls_client");
        // Up to the ape with the club in hand, swung at it by the attack stick: the host applies the blow.
        const LAN::CLanFightObj& ape = *sPit::Ape(client).Get<LAN::CLanFightObj>();
        const float fBefore = ape.GetCurHPPercent();
        Hand(client, kClub);
        SwingAtUntil(
            client, me, [&] { return engine::Vec2(sPit::Ape(client).Position()); }, 1.0f,
            [&] { return ape.GetCurHPPercent() < fBefore; });
        // Its bar falls here once the host has taken the blow.
        client.StepUntil([&] { return ape.GetCurHPPercent() < fBefore; }, 10);
        client.Screenshot("lan/stone_ape_struck_client");
        RunTo(client, me, {15.6f, 6.0f});
        RunTo(client, me, kClientDone);
        StepUntilItStandsAt(client, OtherPlayer(client), kHostDone);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host, true, LanLobby::kSulphurPit);
    LanLobby::CreateARoomAndSetOut(host);
    host.StepUntil([] { return engine::Scenes::IsLoaded(sPit::kScene) && LAN::IsClientReady(); }, 60);
    host.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
    auto& mind = *sPit::Ape(host).Get<LAN::CLanAIFSM_ShiYuan>();
    LAN::CLanFightObj& ape = *mind.entity()->fightObj;
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    EXPECT_EQ(sPit::WormsUp(), 0) << "the worms lie in the ground until it calls";

    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
    RunTo(host, me, {14.0f, 6.0f});
    RunTo(host, me, kHostWatch);
    // Up toward it wherever it roams in the hollow: seen, it opens the fight with its call.
    const auto Calls = [&] {
        return mind.GetCurState() && mind.GetCurState()->GetStateID() == static_cast<int>(eApe::Call);
    };
    Approach(host, me, [&] { return engine::Vec2(sPit::Ape(host).Position()); }, 3.0f, Calls);
    host.StepUntil(Calls, 30);
    host.StepUntil([] { return sPit::WormsUp() >= 2; }, 10);
    host.Step(20);
    host.Screenshot("lan/stone_ape_calls");
    // Back out of its ground before its fists come down; the friend's blow lands here.
    const int nApeHP = ape.GetCurHP();
    RunTo(host, me, {14.0f, 6.0f});
    RunTo(host, me, kHostDone);
    host.StepUntil([&] { return ape.GetCurHP() < nApeHP; }, 90);
    host.Screenshot("lan/stone_ape_struck");
    StepUntilTheClientEnds(host);
}

/// The boar wood, its porcupine king and the porcupines of the brush by his wallow.
struct sWood {
    static constexpr int kPlace = 191;
    static constexpr const char* kScene = "scene_boar_wood";
    static engine::Node& King(Game& game) {
        game.StepUntil([] { return engine::Scenes::FindNode("HaoZhuWang") != nullptr; }, 10);
        return *engine::Scenes::FindNode("HaoZhuWang");
    }
    static engine::Vec2 KingAt(Game& game) { return engine::Vec2(King(game).Position()); }
    static int PorcupinesOut() {
        const engine::Node* pBrush = engine::Scenes::FindNode("Brush");
        int nOut = 0;
        for (const engine::Node* pOne : pBrush ? pBrush->Children() : std::vector<engine::Node*>{}) {
            nOut += pOne->IsActiveSelf() ? 1 : 0;
        }
        return nOut;
    }
    /// The long quills in flight: the king's, which the host makes on both machines.
    static int QuillsFlying() {
        int nCount = 0;
        for (const LAN::CLanAmmo* pShot : engine::Scenes::FindAll<LAN::CLanAmmo>()) {
            nCount += pShot->GetNode().Name() == "lan_ammo_haozhuwang" ? 1 : 0;
        }
        return nCount;
    }
    /// The state inside the king's fight, or -1 outside it.
    static int InFight(const LAN::CLanAIFSM_HaoZhuWang& mind) {
        const auto* pGroup = dynamic_cast<const LAN::CLanAIHState*>(mind.GetCurState());
        const LAN::ILanAIState* pInner = pGroup ? pGroup->GetCurState() : nullptr;
        return pInner ? pInner->GetStateID() : -1;
    }
};

// The host opens a room for the boar wood and the friend joins it. Both walk up the path toward the wallow, where the
// porcupine king shuffles about, watching them. The friend draws a bow and shoots at him: the arrows hurt him on the
// host's copy, and he throws up his head and calls, and a porcupine comes out of the brush on each side, which both
// screens see. He goes for the friend, bites and circles, until he hunches and spins, a spray of long quills flying
// out on both screens; then both go back down to the way in.
TEST_F(LanFight, ThePorcupineKingCallsHisPorcupinesOutSpinsOutQuillsAndTheFriendsArrowsHurtHimOnTheHost) {
    using eKing = LAN::CLanAIFSM_HaoZhuWang::eAIState;
    static constexpr engine::Vec2 kHostWatch{15.6f, 11.6f};
    static constexpr engine::Vec2 kClientShoot{18.4f, 13.4f};
    static constexpr engine::Vec2 kHostDone{14.0f, 2.6f};
    static constexpr engine::Vec2 kClientDone{15.8f, 2.6f};
    limitSeconds = 420;
    Client([&] {
        Game client(Seed());
        OpenLobby(client, true, LanLobby::kBoarWood);
        SkipTutorials();
        GiveToBag(kBow, 1);
        GiveToBag(kArrow, 40);
        LanLobby::JoinARoomFor(client, sWood::kPlace);
        client.StepUntil([] { return engine::Scenes::IsLoaded(sWood::kScene) && LAN::IsClientReady(); }, 60);
        client.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
        EXPECT_EQ(sWood::King(client).Get<LAN::CLanAIFSM_HaoZhuWang>()->GetCurState(), nullptr)
            << "his mind runs on the host alone";
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
        RunTo(client, me, {15.2f, 6.0f});
        RunTo(client, me, kClientShoot);
        // Bow in hand, arrows at the king until his bar shows the wound that the host gave him for them.
        Hand(client, kBow);
        engine::Node& king = sWood::King(client);
        client.StepUntil([&] { return ShownHP(king) > 0; }, 10);
        const int nShownBefore = ShownHP(king);
        const auto shoot = [&] {
            const engine::Vec2 v2Gap = sWood::KingAt(client) - engine::Vec2(me.GetNode().Position());
            AimAndLetGo(client, glm::normalize(v2Gap) * 80.0f);
            UntilIdle(client);
        };
        for (int nTry = 0; nTry < 12 && ShownHP(king) >= nShownBefore; ++nTry) {
            shoot();
            client.Pass(0.5f);
        }
        EXPECT_LT(ShownHP(king), nShownBefore) << "the host took the arrows";
        client.Screenshot("lan/porcupine_king_shot_client");
        // The porcupines come out here as the host's king calls them.
        client.StepUntil([] { return sWood::PorcupinesOut() == 2; }, 20);
        client.Step(20);
        client.Screenshot("lan/porcupine_king_calls_client");
        // His spin's quills fly here too.
        client.StepUntil([] { return sWood::QuillsFlying() >= 4; }, 60);
        client.Pass(0.4f);
        client.Screenshot("lan/porcupine_king_spins_client");
        RunTo(client, me, {15.2f, 6.0f});
        RunTo(client, me, kClientDone);
        StepUntilItStandsAt(client, OtherPlayer(client), kHostDone);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host, true, LanLobby::kBoarWood);
    SkipTutorials();
    LanLobby::CreateARoomAndSetOut(host);
    host.StepUntil([] { return engine::Scenes::IsLoaded(sWood::kScene) && LAN::IsClientReady(); }, 60);
    host.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
    auto& mind = *sWood::King(host).Get<LAN::CLanAIFSM_HaoZhuWang>();
    LAN::CLanFightObj& king = *mind.entity()->fightObj;
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    EXPECT_EQ(sWood::PorcupinesOut(), 0) << "the porcupines keep to the brush until he calls";

    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    LAN::CLanEntity& me = *LAN::CLanMainCharacter::localPlayer();
    RunTo(host, me, {14.0f, 6.0f});
    RunTo(host, me, kHostWatch);
    // The friend's arrows, the only blows he takes, land on him here, and he opens the fight with his call.
    host.StepUntil([&] { return king.GetCurHP() < king.GetMaxHP(); }, 120);
    host.Screenshot("lan/porcupine_king_shot");
    host.StepUntil([&] { return sWood::InFight(mind) == static_cast<int>(eKing::Attack_Call); }, 10);
    host.StepUntil([] { return sWood::PorcupinesOut() == 2; }, 10);
    host.Step(20);
    host.Screenshot("lan/porcupine_king_calls");
    // One for each place of the room, at the two edges of the wallow.
    EXPECT_EQ(sWood::PorcupinesOut(), 2);

    // He bites and circles until his time comes round, and spins.
    host.StepUntil([&] { return sWood::InFight(mind) == static_cast<int>(eKing::Attack_RotateAttack); }, 40);
    host.StepUntil([] { return sWood::QuillsFlying() >= 4; }, 5);
    host.Pass(0.4f);
    host.Screenshot("lan/porcupine_king_spins");
    RunTo(host, me, {14.0f, 6.0f});
    RunTo(host, me, kHostDone);
    StepUntilTheClientEnds(host);
}

/// The pheasant of the orchard's long grass, and what each machine sees of it.
struct sPheasant {
    static constexpr engine::Vec2 kHome{6.8f, 3.0f};
    static constexpr float kTerritory = 3.5f;
    static constexpr int kMaxHP = 40;
    static engine::Node& Node(Game& game) {
        game.StepUntil([] { return engine::Scenes::FindNode("YeJi") != nullptr; }, 10);
        return *engine::Scenes::FindNode("YeJi");
    }
    static engine::Vec2 At(Game& game) { return engine::Vec2(Node(game).Position()); }
    static LAN::CLanAIFSM_YeJi& Mind(Game& game) { return *Node(game).Get<LAN::CLanAIFSM_YeJi>(); }
    /// The outer state and the one inside it.
    static std::pair<int, int> State(const LAN::CLanAIFSM_YeJi& mind) {
        const LAN::ILanAIState* pState = mind.GetCurState();
        const auto* pGroup = dynamic_cast<const LAN::CLanAIHState*>(pState);
        const LAN::ILanAIState* pInner = pGroup ? pGroup->GetCurState() : nullptr;
        return {pState ? pState->GetStateID() : -1, pInner ? pInner->GetStateID() : -1};
    }
    static int HP(Game& game) { return HPOnTheLabel(Node(game).Find<engine::WorldText>("Lb_Name")->GetText()); }
};

// A pheasant pecks about the long grass south of the orchard's west rows. The host's player walks over with the arrow
// keys: watched, the bird freezes, and when the player comes close it walks off. The player runs after it and swings a
// club by the attack stick: struck, it runs. Every move keeps inside its ground, and the friend, come over to watch,
// sees it all and the bird's bar fall.
TEST_F(LanFight, ThePheasantWalksOffWhenApproachedAndRunsWhenStruckInsideItsGround) {
    using eYeJi = LAN::CLanAIFSM_YeJi::eAIState;
    static constexpr engine::Vec2 kHostDone{14.0f, 2.6f};
    static constexpr engine::Vec2 kFriendWatches{11.2f, 3.8f};
    // Where the friend watches the fight from: far enough east that no corner of the bird's ground comes within its
    // walking-off distance. Nearer, a bird that ran to the east edge would take the friend for its target and walk
    // back and forth between the two players, never to stand still.
    static constexpr engine::Vec2 kFriendStandsBack{13.6f, 3.2f};
    limitSeconds = 360;
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        SkipTutorials();
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        EXPECT_EQ(sPheasant::Mind(client).GetCurState(), nullptr) << "its mind runs on the host alone";
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        // This player walks west along the south edge to watch, stopping short of the bird's ground.
        const engine::Node& me = LAN::CLanMainCharacter::localPlayer()->GetNode();
        WalkRoundWithKeys(client, me, kFriendWatches, {.fReach = 0.4f});
        const engine::Vec2 v2Start = sPheasant::At(client);
        client.StepUntil([&] { return glm::distance(sPheasant::At(client), v2Start) > 1.0f; }, 120);
        client.Pass(0.4f);
        client.Screenshot("lan/pheasant_walks_off_client");
        WalkRoundWithKeys(client, me, kFriendStandsBack, {.fReach = 0.4f});
        client.StepUntil([&] { return sPheasant::HP(client) >= 0 && sPheasant::HP(client) < sPheasant::kMaxHP; }, 120);
        client.Pass(0.3f);
        client.Screenshot("lan/pheasant_runs_client");
        EXPECT_LT(glm::distance(sPheasant::At(client), sPheasant::kHome), sPheasant::kTerritory);
        LAN::CLanEntity& host = OtherPlayer(client);
        StepUntilItStandsAt(client, host, kHostDone);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    OpenLobby(host);
    SkipTutorials();
    GiveToBag(kClub, 1);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    LAN::CLanAIFSM_YeJi& mind = sPheasant::Mind(host);
    host.StepUntil([&] { return mind.IsActive(); }, 20);
    EXPECT_EQ(sPheasant::State(mind), std::make_pair(static_cast<int>(eYeJi::H_Normal), 1));
    // Wherever it goes, it stays inside its ground: checked at every step from here on.
    float fFarthest = 0;
    const auto steps = [&](const std::function<bool()>& until) {
        return [&, until] {
            fFarthest = std::max(fFarthest, glm::distance(sPheasant::At(host), sPheasant::kHome));
            return until();
        };
    };
    const auto in = [&](eYeJi eOuter, int nInner) {
        return steps([&, eOuter, nInner] {
            const auto state = sPheasant::State(mind);
            return state.first == static_cast<int>(eOuter) && (nInner < 0 || state.second == nInner);
        });
    };

    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    LAN::CLanEntity& me = Own();
    WalkRoundWithKeys(host, me.GetNode(), {12.0f, 2.4f}, {.fReach = 0.4f});
    // Into the bird's ground only once the friend stands where it watches from: a friend still on the way, held up by
    // a busy machine, would take its first sight of the bird after the bird had already walked off.
    StepUntilItStandsAt(host, OtherPlayer(host), kFriendWatches);
    WalkRoundWithKeys(host, me.GetNode(), {9.6f, 2.4f}, {.fReach = 0.3f});
    // Inside its ground, it freezes and watches, and walks off only from one who comes close.
    host.StepUntil(in(eYeJi::H_Hide, static_cast<int>(eYeJi::Hide_Idle)), 20);
    host.Screenshot("lan/pheasant_watches");
    const auto approach = [&](float fGap, const std::function<bool()>& until) {
        Approach(host, me, [&] { return sPheasant::At(host); }, fGap, until);
    };
    const engine::Vec2 v2Before = sPheasant::At(host);
    const auto walksAway = in(eYeJi::H_Hide, static_cast<int>(eYeJi::Hide_WalkAway));
    const auto apart = [&] { return glm::distance(sPheasant::At(host), engine::Vec2(me.GetNode().Position())); };
    // The player comes on to a step and a half from it, and stands. Stopped where the bird first starts off, the player
    // would stand just inside its walking-off distance, and a first leg that ends just outside it would be a short one.
    approach(1.6f, steps([] { return false; }));
    const float fApartBefore = apart();
    host.StepUntil(walksAway, 10);
    // It walks off to a place farther from the player, once or again while the player stays close.
    host.StepUntil(
        steps([&] { return glm::distance(sPheasant::At(host), v2Before) > 0.5f && apart() > fApartBefore + 0.5f; }),
        10);
    host.Screenshot("lan/pheasant_walks_off");
    host.StepUntil(in(eYeJi::H_Hide, static_cast<int>(eYeJi::Hide_Idle)), 10);
    StepUntilItStandsAt(host, OtherPlayer(host), kFriendStandsBack);

    // Club in hand, the player runs up and swings at it. The first blow that lands starts the fight, and the bird,
    // its attacker close, walks off; a blow after that sends it running.
    Hand(host, kClub);
    LAN::CLanFightObj& bird = *mind.entity()->fightObj;
    const auto running = in(eYeJi::H_Flee, static_cast<int>(eYeJi::Flee_RunAway));
    // A bird that has walked off behind the sapling at the edge of its ground can be neither seen nor struck through
    // the trunk: the player steps round to where the way to it is clear before swinging.
    const auto intoSight = [&] {
        const engine::Vec2 v2Bird = sPheasant::At(host);
        const engine::Vec2 v2Me(me.GetNode().Position());
        if (CNavmeshUtil::CheckLOS(v2Me, v2Bird)) return;
        std::optional<engine::Vec2> v2Best;
        for (int nWay = 0; nWay < 16; ++nWay) {
            const float fAngle = static_cast<float>(nWay) * engine::kPi / 8.0f;
            const engine::Vec2 v2Spot = v2Bird + engine::Vec2(std::cos(fAngle), std::sin(fAngle));
            if (!CNavmeshUtil::PointIsOnNavmesh(v2Spot) || !CNavmeshUtil::CheckLOS(v2Spot, v2Bird)) continue;
            if (!v2Best || glm::distance(v2Spot, v2Me) < glm::distance(*v2Best, v2Me)) v2Best = v2Spot;
        }
        ASSERT_TRUE(v2Best) << "somewhere to swing at the bird from";
        WalkRoundWithKeys(host, me.GetNode(), *v2Best, {.fReach = 0.3f, .stop = running});
    };
    bool bRan = false;
    for (int nTry = 0; nTry < 16 && !bRan; ++nTry) {
        const auto gap = [&] { return sPheasant::At(host) - engine::Vec2(me.GetNode().Position()); };
        approach(1.0f, running);
        intoSight();
        AimAndLetGo(host, glm::normalize(gap()) * 80.0f);
        bRan = running();
        for (int nStep = 0; nStep < 40 && !bRan; ++nStep) {
            host.Step();
            bRan = running();
        }
    }
    ASSERT_TRUE(bRan);
    EXPECT_LT(bird.GetCurHP(), sPheasant::kMaxHP);
    host.Pass(0.2f);
    host.Screenshot("lan/pheasant_runs");
    // Its run ends standing; but a player still within its walking-off distance sends it off again at once, across
    // its ground, so where the run took it is read as the run ends.
    host.StepUntil(steps([&] { return !running(); }), 10);
    EXPECT_THAT(sPheasant::State(mind),
                testing::AnyOf(std::make_pair(static_cast<int>(eYeJi::H_Flee), static_cast<int>(eYeJi::Flee_Idle)),
                               std::make_pair(static_cast<int>(eYeJi::H_Flee), static_cast<int>(eYeJi::Flee_WalkAway))))
        << "the run ends standing, or walking off from one who is still close";
    EXPECT_GT(glm::distance(sPheasant::At(host), engine::Vec2(me.GetNode().Position())), 2.0f) << "it got away";
    UntilIdle(host);
    EXPECT_LT(fFarthest, sPheasant::kTerritory) << "it never left its ground";
    EXPECT_EQ(sPheasant::HP(host), bird.GetCurHP());
    WalkRoundWithKeys(host, me.GetNode(), kHostDone, {.fReach = 0.4f});
    StepUntilTheClientEnds(host);
}

/// The old workshop, its dynamo with the hounds asleep about it, and its hired dog; what each machine sees of them.
class LanWorkshop : public LanFight {
protected:
    static constexpr int kPlace = 194;
    static constexpr const char* kScene = "scene_workshop";
    /// The hire of the dog for the road, which the plain dog of the orchard asks for.
    static constexpr int kDogHire = 2006;

    static const std::string& Name() { return FindConfig<sSceneConfig>(kPlace)->szStringName; }
    /// Home, and the lobby for the workshop, by its note on the board by the lane.
    void AskToTheWorkshop(Game& game) { OpenLobby(game, true, LanLobby::kWorkshop); }
    static void HostTheWorkshop(Game& host) {
        host.Click("Bt_CreateRoom");
        host.StepUntil([&] { return host.IsShown("Bt_Confirm"); }, 120);
        host.Click("Bt_Confirm");
        host.StepUntil([] { return engine::Scenes::IsLoaded(kScene) && LAN::IsClientReady(); }, 60);
        host.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
        host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    }
    static void JoinTheWorkshop(Game& client) {
        client.Click("Bt_JoinRoom");
        client.StepUntil([&] { return client.Sees(Name()); }, 120);
        client.Click(client.Labelled(Name()));
        client.StepUntil([&] { return client.IsShown("Bt_Ready"); }, 60);
        client.Click("Bt_Ready");
        client.StepUntil([] { return engine::Scenes::IsLoaded(kScene) && LAN::IsClientReady(); }, 60);
        client.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Loading); }, 10);
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    }
    static LAN::CLanAIFSM_FaDianJi& Dynamo() { return *InThePlace("FaDianJi").Get<LAN::CLanAIFSM_FaDianJi>(); }
    static float BarWidth() { return InThePlace("FaDianJi").Find<engine::SpriteRenderer>("Fill")->Size().x; }
    static float HumPitch() { return Dynamo().m_pAudioSourceRotate->pitch; }
    static int HoundsAwake() {
        int nAwake = 0;
        for (const engine::Node* pHound : InThePlace("Sleepers").Children()) nAwake += pHound->IsActiveSelf() ? 1 : 0;
        return nAwake;
    }
    static bool BoltShown() { return !engine::Scenes::FindAll<CUVChainLightning>().empty(); }
    static bool HeapEmptied() { return InThePlace("ScrapHeap").FindChild("Empty")->IsActiveSelf(); }
    /// The friend's last step: once the host stands at its last place, the friend leaves the shared game.
    static void LeaveOnceTheHostStandsAt(Game& client, engine::Vec2 v2At) {
        StepUntilItStandsAt(client, OtherPlayer(client), v2At);
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    }
};

// In the old workshop the host walks into the hall with the arrow keys and swings a club at the dynamo by the attack
// stick. Each blow charges it: its bar fills and its hum climbs on both screens, while the charge drains between the
// blows. Full, it empties at once, crackles on both machines and wakes the three lightning hounds asleep behind it,
// which both screens show; roaming the hall floor, they strike the host's player with lightning, and both screens
// draw the bolt. The friend watches from the west end of the hall.
TEST_F(LanWorkshop, TheDynamoFillsAsItIsStruckEmptiesAndWakesItsHoundsWhoseLightningShowsOnBothScreens) {
    static constexpr engine::Vec2 kDoorway{13.8f, 10.4f};
    static constexpr engine::Vec2 kInTheGap{13.6f, 11.7f};
    static constexpr engine::Vec2 kHallCorner{10.8f, 12.6f};
    limitSeconds = 360;
    Client([&] {
        Game client(Seed());
        AskToTheWorkshop(client);
        JoinTheWorkshop(client);
        client.StepUntil([] { return engine::Scenes::FindNode("FaDianJi") != nullptr; }, 20);
        EXPECT_EQ(Dynamo().GetCurState(), nullptr) << "its mind runs on the host alone";
        const engine::Node& me = Own().GetNode();
        // Aside in the yard, out of the host's way up to the hall.
        WalkRoundWithKeys(client, me, {12.4f, 5.8f}, {.fReach = 0.4f});
        // Through the narrow gap into the hall only once the host has gone through it, rather than into the host.
        const LAN::CLanEntity& host = OtherPlayer(client);
        client.StepUntil([&] { return host.GetNode().Position().y > 12.8f; }, 60);
        WalkRoundWithKeys(client, me, kDoorway, {.fReach = 0.4f});
        // Straight through the gap and only then west along the hall, rather than round the ruined walls outside.
        WalkRoundWithKeys(client, me, kInTheGap, {.fReach = 0.4f});
        WalkRoundWithKeys(client, me, kHallCorner, {.fReach = 0.4f});
        EXPECT_EQ(HoundsAwake(), 0);
        client.StepUntil([] { return Dynamo().GetEnergyPercent() >= 0.5f; }, 120);
        EXPECT_NEAR(BarWidth(), Dynamo().GetEnergyPercent() * 4.015f, 0.05f);
        EXPECT_GE(HumPitch(), 0.8f) << "the hum climbs with the charge";
        client.Screenshot("lan/dynamo_charging_client");
        client.StepUntil([] { return HoundsAwake() == 3; }, 60);
        EXPECT_LT(Dynamo().GetEnergyPercent(), 0.2f) << "it emptied as it called";
        client.Pass(0.5f);
        client.Screenshot("lan/dynamo_wakes_client");
        client.StepUntil([] { return BoltShown(); }, 60);
        client.Step(2);
        client.Screenshot("lan/hound_lightning_client");
        LeaveOnceTheHostStandsAt(client, {14.0f, 5.0f});
    });
    Game host(Seed());
    AskToTheWorkshop(host);
    SkipTutorials();
    GiveToBag(kClub, 1);
    HostTheWorkshop(host);
    LAN::CLanAIFSM_FaDianJi& dynamo = Dynamo();
    host.StepUntil([&] { return dynamo.IsActive(); }, 20);
    EXPECT_EQ(HoundsAwake(), 0) << "waking the dynamo sends its hounds to sleep";
    EXPECT_EQ(HumPitch(), 0) << "silent while it is empty";

    LAN::CLanEntity& me = Own();
    // Through the gap in the south wall, up the yard and through the gap between the hall's ruined walls.
    WalkRoundWithKeys(host, me.GetNode(), {14.0f, 5.4f}, {.fReach = 0.4f});
    WalkRoundWithKeys(host, me.GetNode(), {14.0f, 10.4f}, {.fReach = 0.3f});
    WalkRoundWithKeys(host, me.GetNode(), {14.0f, 13.3f}, {.fReach = 0.2f});
    // The first blow waits for the friend to stand at the west end of the hall: a friend still on the way when the
    // hounds wake would meet them in the gap.
    StepUntilItStandsAt(host, Other(), kHallCorner);
    Hand(host, kClub);
    const engine::Vec2 v2Dynamo(dynamo.GetNode().Position());
    float fHighest = 0;
    bool bSeenRising = false;
    for (int nSwing = 0; nSwing < 20 && HoundsAwake() == 0; ++nSwing) {
        const engine::Vec2 v2Gap = v2Dynamo - engine::Vec2(me.GetNode().Position());
        AimAndLetGo(host, glm::normalize(v2Gap) * 80.0f);
        UntilIdle(host);
        const float fNow = dynamo.GetEnergyPercent();
        bSeenRising |= fNow > fHighest && fHighest > 0;
        fHighest = std::max(fHighest, fNow);
        if (fNow >= 0.5f && fNow < 0.7f) host.Screenshot("lan/dynamo_charging");
        if (dynamo.GetCurState()->GetStateID() == static_cast<int>(LAN::CLanAIFSM_FaDianJi::eAIState::Call)) break;
    }
    EXPECT_TRUE(bSeenRising) << "each blow adds to the charge";
    host.StepUntil([] { return HoundsAwake() == 3; }, 10);
    const int nMyHP = me.fightObj->GetCurHP();
    const int nFriendHP = Other().fightObj->GetCurHP();
    EXPECT_LT(dynamo.GetEnergyPercent(), 0.2f);
    host.Pass(0.5f);
    host.Screenshot("lan/dynamo_wakes");
    // The hounds roam the floor before the dynamo, where both players stand: their lightning finds one or both.
    host.StepUntil([] { return BoltShown(); }, 30);
    host.Step(2);
    host.Screenshot("lan/hound_lightning");
    host.StepUntil([&] { return me.fightObj->GetCurHP() < nMyHP || Other().fightObj->GetCurHP() < nFriendHP; }, 30);
    // Out of the hall and down to the way in, away from the hounds.
    WalkRoundWithKeys(host, me.GetNode(), {14.0f, 10.4f}, {.fReach = 0.4f});
    WalkRoundWithKeys(host, me.GetNode(), {14.0f, 5.0f}, {.fReach = 0.4f});
    StepUntilTheClientEnds(host);
}

// The host comes into the workshop with the hired dog at its heels; walking west along the yard, the dog runs ahead
// to the scrap heap by the west wall, noses through it for the host, who gets what it held, and both screens show
// the heap searched; then it points at the loose grate beside it. The host walks back east: the dog follows.
TEST_F(LanWorkshop, TheNetworkedDogTrailsTheHostFetchesATaggedDropAndPointsOutAHint) {
    using eDog = LAN::CLanAIFSM_GuYong_Dog_Out::eAIState;
    limitSeconds = 300;
    Client([&] {
        Game client(Seed());
        AskToTheWorkshop(client);
        JoinTheWorkshop(client);
        client.StepUntil([] { return HeapEmptied(); }, 120);
        client.Screenshot("lan/dog_fetched_client");
        LAN::CLanEntity& host = OtherPlayer(client);
        StepUntilItStandsAt(client, host, {13.0f, 5.6f});
        client.Screenshot("lan/dog_follows_client");
        CNetworkLobbyManager::Instance()->StopClient(false);
        client.Step(5);
    });
    Game host(Seed());
    AskToTheWorkshop(host);
    SkipTutorials();
    HostTheWorkshop(host);
    auto& dog = *InThePlace("HiredDog/Dog").Get<LAN::CLanAIFSM_GuYong_Dog_Out>();
    host.StepUntil([&] { return dog.IsActive(); }, 20);
    const auto dogIn = [&](eDog eState) {
        return
            [&dog, eState] { return dog.GetCurState() && dog.GetCurState()->GetStateID() == static_cast<int>(eState); };
    };
    const auto dogNear = [&](engine::Vec2 v2At, float fDist) {
        return glm::distance(engine::Vec2(dog.GetNode().Position()), v2At) < fDist;
    };
    LAN::CLanEntity& me = Own();
    WalkRoundWithKeys(host, me.GetNode(), {14.0f, 5.6f}, {.fReach = 0.4f});
    host.Pass(2);
    EXPECT_TRUE(dogNear(engine::Vec2(me.GetNode().Position()), 3.5f)) << "it keeps about the player";
    host.Screenshot("lan/dog_trails");
    const int nBefore = Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kBerries);
    WalkRoundWithKeys(host, me.GetNode(), {10.0f, 5.8f}, {.fReach = 0.4f});
    host.StepUntil(dogIn(eDog::Collect), 10);
    host.StepUntil([] { return HeapEmptied(); }, 20);
    EXPECT_GT(Containers().GetMaterialNumInContainer(kPlayer, eContainerTypeEnum::Bag, kBerries), nBefore)
        << "what the heap held is the host's";
    host.Screenshot("lan/dog_fetched");
    host.StepUntil(dogIn(eDog::Tips), 10);
    const engine::Vec2 v2Grate(InThePlace("LooseGrate").Position());
    host.StepUntil(
        [&] { return dogNear(v2Grate, 0.9f) && dog.entity()->behaviorPart->GetCurrentBehaviorName() == "tips"; }, 15);
    host.Screenshot("lan/dog_points");
    // Off east again: too far from the grate, it follows, and once close it keeps about the player as before. The
    // friend, who watches for the host to stand at the last place, leaves then.
    WalkRoundWithKeys(host, me.GetNode(), {14.6f, 5.6f}, {.fReach = 0.4f});
    host.StepUntil(dogIn(eDog::Partrol), 20);
    host.Pass(1);
    host.Screenshot("lan/dog_follows");
    WalkRoundWithKeys(host, me.GetNode(), {13.0f, 5.6f}, {.fReach = 0.4f});
    StepUntilTheClientEnds(host);
}

// Both players have hired the dog for the road, and in the old orchard each machine has its own plain dog, which keeps
// about that machine's player: each walks off its own way with the arrow keys, and its dog goes along.
TEST_F(LanWorkshop, ThePlainDogOfTheOrchardServesEachPlayer) {
    limitSeconds = 300;
    const auto walkWithTheDog = [](Game& game, engine::Vec2 v2To) {
        const engine::Node& dog = InThePlace("FarmDog");
        EXPECT_TRUE(dog.IsActiveInHierarchy()) << "shown to a player who has hired the dog";
        const engine::Node& me = Own().GetNode();
        WalkRoundWithKeys(game, me, v2To, {.fReach = 0.4f});
        // It keeps within its largest keep distance and patrol radius of the player: 2.5 and 1.2.
        game.StepUntil([&] { return glm::distance(engine::Vec2(dog.Position()), engine::Vec2(me.Position())) < 3.8f; },
                       20);
        game.Pass(1);
        EXPECT_EQ(dog.Get<CLanAI_GuYong_Dog_Out>()->CurAIState(), CLanAI_GuYong_Dog_Out::eAIState::Partrol);
    };
    Client([&] {
        Game client(Seed());
        OpenLobby(client);
        SkipTutorials();
        Systems().hireSystem->AddHire(kDogHire);
        JoinTheRoom(client);
        ExpectInTheSharedPlace(client);
        client.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
        walkWithTheDog(client, {21.0f, 4.6f});
        client.Screenshot("lan/plain_dog_client");
        LeaveOnceTheHostStandsAt(client, {9.6f, 3.0f});
    });
    Game host(Seed());
    OpenLobby(host);
    SkipTutorials();
    Systems().hireSystem->AddHire(kDogHire);
    StartTheRoom(host);
    ExpectInTheSharedPlace(host);
    host.StepUntil([] { return LAN::CLanMainCharacter::localPlayer() != nullptr; }, 10);
    walkWithTheDog(host, {10.6f, 3.0f});
    host.Screenshot("lan/plain_dog");
    // The last place, at which the friend, who watches for it, leaves.
    WalkRoundWithKeys(host, Own().GetNode(), {9.6f, 3.0f}, {.fReach = 0.4f});
    StepUntilTheClientEnds(host);
}

}  // namespace
