#include <algorithm>

#include <fmt/format.h>
#include "combat/buffs/buff_system.h"
#include "combat/properties/prop_value.h"
#include "core/events.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "core/string_format.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/animation/animator.h"
#include "engine/base/enum_names.h"
#include "engine/base/preferences.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/text.h"
#include "engine/net/discovery.h"
#include "engine/net/network_session.h"
#include "engine/net/transport.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "hud/hud_part_path.h"
#include "hud/input/joystick.h"
#include "hud/input/see_through_hud.h"
#include "hud/world/label_stacking.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/entities/property_part.h"
#include "lan/lobby/network_discovery.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/main_character.h"
#include "lan/scene/fsm_part.h"
#include "lan/scene/operate_point.h"
#include "lan/ui/lan_chat.h"
#include "lan/ui/lan_hud.h"
#include "lan/ui/lan_input.h"
#include "lan/ui/lan_loading.h"
#include "lan/ui/lan_scene_windows.h"
#include "lan/ui/lan_windows.h"
#include "player/character_system.h"
#include "player/main/main_character.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/marker_checks.h"
#include "support/game/table_rows.h"
#include "support/game/window_checks.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/scroll_list.h"
#include "windows/character/character_widgets.h"

namespace LAN {
namespace {

constexpr std::string_view kPlace = "scene_orchard";

/// Tests run side by side: each looks for rooms on a port of its own.
void UseFreeDiscoveryPort(CNetworkLobbyManager& lobby) {
    engine::DiscoverySocket probe;
    probe.Open();
    lobby.Discovery()->serverBroadcastListenPort = probe.Port();
    probe.Close();
}

/// The host alone in the orchard, its player standing there with the controls of a shared place.
class SharedPlace : public GameTest {
protected:
    SharedPlace() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        engine::Scenes::Load("Lobby", engine::LoadMode::Additive);
        game.Step();
        engine::DiscoverySocket probe;
        probe.Open();
        CNetworkLobbyManager& lobby = *CNetworkLobbyManager::Instance();
        lobby.ActiveTransport()->port = probe.Port();
        probe.Close();
        UseFreeDiscoveryPort(lobby);
        lobby.StartHost();
        game.StepUntil([&] { return lobby.IsClientConnected(); }, 10);
        lobby.ServerChangeScene(std::string(kPlace));
        game.StepUntil([] { return IsClientReady() && CLanMainCharacter::localPlayer() && IsWndVisible(kInput); }, 30);
        game.Pass(1);
    }
    ~SharedPlace() override { CNetworkLobbyManager::State() = {}; }

    static constexpr eUIWnd kInput = eUIWnd::UI_Lan_Input;
    static CUI_Lan_Input& Input() { return *FindWnd<CUI_Lan_Input>(); }
    static CUI_Lan_Chat& Chat() { return *FindWnd<CUI_Lan_Chat>(); }
    static engine::Node& InInput(std::string_view szName) { return *Input().GetRootNode()->Find(szName); }
    static CLanEntity& Me() { return *CLanMainCharacter::localPlayer(); }
    static CCharacterSystemData& MyRecord() {
        return *Systems().characterSystem->GetCharacterSystemData(CLanMainCharacter::nCustomID());
    }
    /// Presses the attack stick, drags it to the right and holds it there that long: the character aims east.
    void HoldTheAttackStickEast(float fSeconds) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        game.PressPointer("Joystick_Attack");
        game.Step(10);
        game.MovePointer(v2Stick + engine::Vec2{60, 0});
        game.Pass(fSeconds);
    }
    static CMaterial& Give(int nMaterialID) {
        CMaterial& item = *Systems().materialSystem->CreateMaterial(nMaterialID, 1, true);
        Systems().containerSystem->AddMaterialToContainer(CLanMainCharacter::nCustomID(), eContainerTypeEnum::Bag,
                                                          item.UID(), true);
        return item;
    }
};

TEST_F(SharedPlace, TheControlsComeWithThePlayerTheHostIsToldAndTheFireButtonWaitsForItsWeapon) {
    EXPECT_TRUE(game.IsShown("Joystick_Move"));
    EXPECT_TRUE(game.IsShown("Lb_HostTips")) << "this machine runs the place";
    EXPECT_FALSE(InInput("Joystick_Shoot").IsActiveSelf());
    Input().SetShootJoystickEnable(true);
    EXPECT_TRUE(InInput("Joystick_Shoot").IsActiveSelf());
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Chat)) << "the chat comes with the controls";
    EXPECT_TRUE(Chat().IsPanelVisible()) << "unfolded at first";
    EXPECT_TRUE(game.IsShown("IF_Chat"));

    game.Click("Bt_Bag");
    game.Pass(0.5f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Character));
}

TEST_F(SharedPlace, EveryStickEventReachesTheCharacterAsOneRecordAndTheCancelHasNoDrag) {
    std::vector<sUIInputData> listHeard;
    engine::Object listener;
    Input().onInputCallback.Add(&listener, [&](const sUIInputData& input) { listHeard.push_back(input); });
    game.PressPointer("Joystick_Attack/Back");
    game.Pass(0.3f);
    game.MovePointer(game.PositionOf("Joystick_Attack/Back") + engine::Vec2{60, 0});
    game.Pass(0.3f);
    game.ReleasePointer();
    game.Step();
    using eInputType = sUIInputData::eInputType;
    ASSERT_FALSE(listHeard.empty());
    EXPECT_EQ(listHeard.front().eInput, eInputType::PointerDown);
    EXPECT_EQ(listHeard.front().GetJoystick(), eMainCharacterJoystickID::Attack);
    EXPECT_EQ(listHeard.back().eInput, eInputType::PointerUpLongPress) << "the drag lasted past the long press";

    listHeard.clear();
    game.PressPointer("Joystick_Move/Back");
    game.Pass(0.3f);
    game.MovePointer(game.PositionOf("Joystick_Move/Back") + engine::Vec2{40, 40});
    game.Pass(0.1f);
    HideWnd(kInput);
    ASSERT_FALSE(listHeard.empty());
    EXPECT_EQ(listHeard.back().eInput, eInputType::Cancel) << "hiding the window cancels a held stick";
    EXPECT_EQ(listHeard.back().v2Dir, engine::Vec2(0));
    EXPECT_EQ(listHeard.back().v2Normalized, engine::Vec2(0));
}

TEST_F(SharedPlace, TheOperateButtonFollowsTheOfferedPointAndHandsTheCharacterItsOperation) {
    struct sHeard {
        sUIInputData input;
        sLanUIInputOperateData request;
    };
    std::vector<sHeard> listHeard;
    engine::Object listener;
    Input().onOperatePointCallback.Add(&listener, [&](const sUIInputData& input, const sLanUIInputOperateData& data) {
        listHeard.push_back({input, data});
    });
    const engine::Vec3 v3Me = Me().GetNode().Position();
    engine::Node& spot = Spawn(R"(
CircleCollider: {radius: 0.6, trigger: true}
CLanOperatePoint: {OperateTime: 2, StringTipsID: 9146})");
    spot.SetPosition(v3Me);
    game.StepUntil([&] { return Input().GetCurOperatePoint() == spot.Get<CLanOperatePoint>(); }, 2);
    EXPECT_TRUE(game.IsShown("Joystick_Operate"));
    EXPECT_TRUE(game.IsShown("Line_Operate"));

    // The button takes presses a moment after it is shown.
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.Step(2);
    ASSERT_EQ(listHeard.size(), 2u);
    EXPECT_EQ(listHeard[0].input.eInput, sUIInputData::eInputType::PointerDown);
    EXPECT_EQ(listHeard[0].input.GetJoystick(), eMainCharacterJoystickID::Operate);
    EXPECT_EQ(listHeard[0].request.fOperateTime, 2);
    EXPECT_EQ(listHeard[0].request.szTips, Tr(9146));
    EXPECT_EQ(listHeard[0].request.pTargetOperatePoint.Get(), spot.Get<CLanOperatePoint>());
    EXPECT_TRUE(listHeard[0].request.onFinishCallback);
    EXPECT_EQ(listHeard[1].input.eInput, sUIInputData::eInputType::PointerUp);
    EXPECT_FALSE(listHeard[1].request.pTargetOperatePoint) << "a release carries an empty operation";

    // A point without a time is clicked at once: the character hears only the release.
    listHeard.clear();
    spot.Get<CLanOperatePoint>()->OperateTime = 0;
    game.Click("Joystick_Operate");
    game.Step(2);
    ASSERT_EQ(listHeard.size(), 1u);
    EXPECT_EQ(listHeard[0].input.eInput, sUIInputData::eInputType::PointerUp);

    spot.Destroy();
    game.Step(3);
    EXPECT_FALSE(game.IsShown("Joystick_Operate")) << "nothing on offer";
    EXPECT_EQ(Input().GetCurOperatePoint(), nullptr);
}

TEST_F(SharedPlace, TheWeaponAndMountWidgetsShowOnlyThisPlayersThings) {
    auto& ammo = *InInput("Panel_Ammo").Get<CUILanInputAmmo>();
    auto* pCount = InInput("Panel_Ammo").Find<engine::Text>("Lb_Num");
    // Another owner's bag, or another container of this player, leaves the count alone.
    pCount->SetText("unchanged");
    Events::Fire(eMSG::Container_Change, eMSG::sContainer_Change{.nCustomID = CLanMainCharacter::nCustomID() + 1,
                                                                 .eContainer = eContainerTypeEnum::Bag});
    Events::Fire(eMSG::Container_Change, eMSG::sContainer_Change{.nCustomID = CLanMainCharacter::nCustomID(),
                                                                 .eContainer = eContainerTypeEnum::Wallet});
    EXPECT_EQ(pCount->GetText(), "unchanged");
    ammo.UpdateView();

    // A mount shows with its wear; one that has no wear to count shows an empty gauge rather than dividing by it.
    auto& mount = *InInput("Joystick_Mount").Get<CUILanInputMount>();
    EXPECT_FALSE(InInput("Joystick_Mount").IsActiveSelf());
    CMaterial& boar = Give(kRidingBoar);
    MyRecord().SetMountDBID(boar.DBID());
    ASSERT_TRUE(InInput("Joystick_Mount").IsActiveSelf());
    boar.SetEndurance(boar.pConfig()->nEndurance / 5 - 1, true);
    EXPECT_EQ(mount.m_pSlider_Endurance->fill->Get<engine::Image>()->GetColor(), CUIDefine::sImgProp::endurance_red);
    AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Icon\n9931,木马,7,icon_riding_boar.png");
    CMaterial& toy = Give(9931);
    MyRecord().SetMountDBID(toy.DBID());
    EXPECT_EQ(mount.m_pSlider_Endurance->GetValue(), 0);

    // It steps aside in a fight and is back when the fight is over.
    CLanFightObj& fight = *Me().fightObj;
    engine::Node& enemy = Spawn(R"(
NetIdentity: {}
CLanEntity: {}
CLanPropertyPart: {m_listEditorValue: [{nKey: 1, nEditorValue: 50}, {nKey: 2, nEditorValue: 50}]}
CLanFightObj: {campID: 3})");
    enemy.SetPosition(Me().GetNode().Position() + engine::Vec3{1, 0, 0});
    game.Step();
    fight.SetCurTargetStraightly(enemy.Get<CLanEntity>());
    game.Step(2);
    ASSERT_TRUE(fight.IsFighting());
    EXPECT_FALSE(InInput("Joystick_Mount").IsActiveSelf());
    enemy.Destroy();
    fight.ForceQuitFight();
    game.Step(2);
    EXPECT_TRUE(InInput("Joystick_Mount").IsActiveSelf());
}

class SharedPlaceOnScreen : public SharedPlace, public testing::WithParamInterface<sScreen> {};

// The host's badge, the small map, the weapon panel, every round control, both sticks and the opened chat's buttons
// and field each stand whole on the screen and apart from the others, with a mount and the fire button out, on a
// screen of that size from the start or on a desktop's window widened to it, where the interface keeps the fit of the
// screen that the game started on.
TEST_P(SharedPlaceOnScreen, KeepsEveryControlOnTheScreenAndApartFromTheOthers) {
    ShapeTheScreen(game, GetParam());
    MyRecord().SetMountDBID(Give(kRidingBoar).DBID());
    Input().SetShootJoystickEnable(true);
    game.Pass(0.5f);

    std::vector<const engine::Node*> listControl;
    for (const char* szName : {"Lb_HostTips", "Panel_SmallMap", "Panel_Weapon", "Bt_Bag", "Joystick_Shoot",
                               "Joystick_FastRun", "Joystick_Mount"}) {
        listControl.push_back(&InInput(szName));
    }
    // A stick is its ring, not the whole corner that it takes presses in.
    for (const char* szStick : {"Joystick_Move", "Joystick_Attack"})
        listControl.push_back(InInput(szStick).Find("Back"));
    // The chat, opened: its fold button, field and send button.
    for (const char* szName : {"Bt_Visible", "IF_Chat", "Bt_Send"})
        listControl.push_back(Chat().GetRootNode()->Find(szName));
    game.Screenshot("lan/controls_" + sScreen::Name(GetParam()));
    for (const engine::Node* pControl : listControl) ASSERT_TRUE(pControl->IsActiveInHierarchy()) << pControl->Name();
    ExpectWholeAndApart(listControl, GetParam());
}

INSTANTIATE_TEST_SUITE_P(, SharedPlaceOnScreen,
                         testing::Values(sScreen{1280, 720}, sScreen{1024, 768}, sScreen{2400, 1080},
                                         sScreen{2560, 1080}, sScreen{3440, 1440}, sScreen{2400, 1080, true},
                                         sScreen{2560, 1080, true}, sScreen{3440, 1440, true}),
                         [](const auto& each) { return sScreen::Name(each.param); });

// The arrow at the screen's edge that points the way to someone out of sight keeps clear of a shared place's controls
// as it does of the single-player game's: toward the top right it comes in past the small map, toward the left past
// the host's badge and the chat's button.
TEST_F(SharedPlace, AMarkerAtTheEdgeStandsClearOfTheControls) {
    engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    for (const engine::Vec2& v2Way : {engine::Vec2{3000, 1300}, engine::Vec2{-3000, 1400}, engine::Vec2{-3000, 900}}) {
        const engine::Vec2 v2At = camera.ScreenToWorld(v2Middle + v2Way);
        engine::Node& tracked =
            Spawn(fmt::format("at: [{}, {}]\nCTrackPosition_Base: {{m_pSprite: ui_icon_person.png, m_pSprite_Arrow: "
                              "hud_track_arrow.png}}",
                              v2At.x, v2At.y));
        game.Step(2);
        const CUITrackPosition* pMarker =
            FindWnd<CUI_Game_TrackPosition>()->MarkerOf(tracked.Get<CTrackPosition_Base>());
        ASSERT_TRUE(pMarker && pMarker->GetNode().IsActiveInHierarchy());
        const engine::Rect drawn = pMarker->GetNode().GetRect().WorldRect();
        for (const engine::Node* pPart : {&InInput("Panel_SmallMap"), &InInput("Panel_Weapon"), &InInput("Lb_HostTips"),
                                          &InInput("Bt_Bag"), Chat().GetRootNode()->Find("Bt_Visible")}) {
            EXPECT_FALSE(pPart->FindRect()->WorldRect().Overlaps(drawn)) << pPart->Name() << " " << v2Way.x;
        }
        if (v2Way.x > 0) game.Screenshot("lan/partner_marker_clear_of_the_map");
        tracked.Destroy();
        game.Step();
    }
}

// Two friends saw the tag of a point of work drawn over the running button of a shared place: the marker that a point
// puts up as this machine's player comes near goes under the controls as in the single-player game, and comes back
// with its own look once it is clear.
TEST_F(SharedPlace, AMarkerOverAPointOfWorkGoesUnderTheControls) {
    // A point's tag rises only within the player's reach; one set to rise further out stands where the button is not
    // its own.
    const sMarkerLooks looks = MarkerBesideAndOnTheRunningButton(
        game, Me().GetNode(),
        "from: lan/points/lan_operate_point\nchildren: {Marker: {CLanOperatePointDisplay: {m_fOut: 3}}}",
        "lan/marker_under_the_running_button");
    ASSERT_EQ(looks.listClear.size(), 2u) << "the tag and its icon";
    ASSERT_THAT(looks.listClear, testing::Each(1.0f)) << "the marker is up";
    EXPECT_THAT(looks.listUnder, testing::Each(0.0f)) << "seen over the button";
    EXPECT_THAT(looks.listClearAgain, testing::Each(1.0f)) << "clear of the button";
}

// Two friends lost a beast that fought one of them under the bag button and the sticks of the shared screen, which
// did not fade at all: as on the screen of the game alone, the buttons, the sticks and the map let a body beneath be
// seen through them, and a foe that fights this machine's player almost wholly.
TEST_F(SharedPlace, AFoeOfThisPlayersIsSeenThroughTheButtonsTheSticksAndTheMapOverIt) {
    const engine::Camera& camera = *engine::Camera::Main();
    CLanFightObj& beast = *engine::Scenes::FindNode("BianYiNiu")->Get<CLanFightObj>();
    // It neither looks for her nor is looked for, so that only what the test says makes it her foe.
    beast.target_searchR = beast.target_searchR_Fight = 0.1f;
    const auto Part = [](const char* szPart) -> engine::Node& { return *FindHudPart(*Input().GetRootNode(), szPart); };
    const auto SeenOf = [&](const char* szPart) {
        const auto* pGroup = Part(szPart).Get<engine::CanvasGroup>();
        return pGroup ? pGroup->alpha : 1.0f;
    };
    for (const char* szPart : {"Bt_Bag", "Joystick_Move/Back", "Joystick_Attack/Back", "Panel_SmallMap"}) {
        SCOPED_TRACE(szPart);
        // What the place has of its own there, as a thing to pick up under the bag, may fade it a little already.
        const float fWithoutIt = SeenOf(szPart);
        const engine::Vec2 v2Under = camera.ScreenToWorld(game.PositionOf(Part(szPart)));
        beast.GetNode().SetPosition({v2Under.x, v2Under.y, 0});
        game.Step(2);
        // The small map, a picture of the ground, lets it be seen as the panels do; the controls stay plain to find.
        const float fOverAnyBody =
            std::string_view(szPart) == "Panel_SmallMap" ? kSeeThroughAlpha : kControlSeeThroughAlpha;
        EXPECT_EQ(SeenOf(szPart), std::min(fWithoutIt, fOverAnyBody))
            << "one that does not fight her is no foe of hers: the part lets it be seen";
        if (std::string_view(szPart) == "Bt_Bag") game.Screenshot("lan/beast_at_peace_under_the_bag");
        beast.SetCurTargetStraightly(&Me());
        beast.GetNode().SetPosition({v2Under.x, v2Under.y, 0});
        game.Step(2);
        ASSERT_EQ(beast.GetCurTarget(), &Me());
        EXPECT_LE(SeenOf(szPart), kMustSeeThroughAlpha) << "the foe that fights her is seen through it";
        if (std::string_view(szPart) == "Bt_Bag") game.Screenshot("lan/foe_under_the_bag");
        beast.ForceQuitFight();
        const engine::Vec2 v2Away = camera.ScreenToWorld(engine::Screen::Size() * engine::Vec2{0.5f, 0.2f});
        beast.GetNode().SetPosition({v2Away.x, v2Away.y, 0});
        game.Step(2);
        EXPECT_EQ(SeenOf(szPart), fWithoutIt) << "clear of it, the part is as it was";
    }
}

/// A name of the world, on its plate, standing over a body of its own, where the screen shows that point.
class NamesInASharedPlace : public SharedPlace {
protected:
    engine::Node& SpawnANameAt(engine::Vec2 v2Screen, float fNameY = 1.2f) {
        const engine::Vec2 v2At = engine::Camera::Main()->ScreenToWorld(v2Screen);
        engine::Node& owner =
            Spawn(fmt::format("at: [{}, {}]\nSpriteRenderer: {{sprite: notice_board_wide.png, size: [1, 1]}}\n"
                              "children: {{Name: {{from: world/place_sign, at: [0, {}]}}}}",
                              v2At.x, v2At.y, fNameY));
        owner.FindChild("Name")->GetInChildren<engine::WorldText>()->SetText("Porcupine king (220)");
        return owner;
    }
};

/// How opaque the words and the plate of the name are, the least of them.
float NameSeen(engine::Node& owner) {
    float fSeen = 1;
    for (const engine::TintedRenderer* pPart : owner.FindChild("Name")->GetAllInChildren<engine::TintedRenderer>()) {
        fSeen = std::min(fSeen, pPart->GetColor().a);
    }
    return fSeen;
}

// Two friends saw a creature's name stand under the small map: the names of the world stay beneath every control of
// a shared place's play screen, the chat's included, and come back once they are clear of it.
TEST_F(NamesInASharedPlace, StayUnderTheControlsAndTheChat) {
    const engine::Vec2 v2Middle = engine::Screen::Size() / 2.0f;
    for (const char* szPart : {"Panel_SmallMap", "Bt_Bag", "Joystick_Attack", "Panel_Chat"}) {
        SCOPED_TRACE(szPart);
        engine::Node& owner = SpawnANameAt(game.PositionOf(szPart), 0);
        game.Step(3);
        EXPECT_EQ(NameSeen(owner), 0);
        owner.SetPosition(engine::Vec3{engine::Camera::Main()->ScreenToWorld(v2Middle), 0});
        game.Step(3);
        EXPECT_EQ(NameSeen(owner), 1) << "back once it is clear";
        owner.Destroy();
        game.Step();
    }
}

// Two friends saw a creature's name cut at the top edge: a name whose owner is on the screen, the middle of him at
// least, stands wholly within the view, and goes back over its owner once it is clear of the edge.
TEST_F(NamesInASharedPlace, AreKeptWithinTheViewWhileTheirOwnerIsOnTheScreen) {
    const engine::Camera& camera = *engine::Camera::Main();
    const engine::Vec2 v2Size = engine::Screen::Size();
    engine::Node& owner = SpawnANameAt({v2Size.x / 2, v2Size.y - 40});
    game.Step(3);
    const engine::Rect view = camera.View();
    const engine::Node& name = *owner.FindChild("Name");
    for (const engine::TintedRenderer* pPart : name.GetAllInChildren<engine::TintedRenderer>()) {
        EXPECT_LE(pPart->WorldBounds().max.y, view.max.y) << pPart->GetNode().Name();
    }
    game.Screenshot("lan/name_kept_within_the_view");
    owner.SetPosition(engine::Vec3{camera.ScreenToWorld(v2Size / 2.0f), 0});
    game.Step(3);
    EXPECT_EQ(name.LocalPosition(), (engine::Vec3{0, 1.2f, 0})) << "back over its owner";
}

TEST_F(SharedPlace, FastRunWaitsForEnergy) {
    auto& stick = *InInput("Joystick_FastRun").Get<CUIJoystick>();
    CLanLifePart& life = *Me().lifePart;
    EXPECT_TRUE(stick.IsEnabled());
    life.ReduceCurEnergy(life.GetCurEnergy());
    game.Step();
    EXPECT_FALSE(stick.IsEnabled());
    life.AddCurEnergy(1);
    game.Step();
    EXPECT_TRUE(stick.IsEnabled());
}

// A worn item that gives no charge or swing time leaves both keys at 0 rather than absent, so that their defaults no
// longer apply: the swing then plays at the shortest time rather than at a speed without end, and is over as any.
TEST_F(SharedPlace, ASwingWhoseTimesAreNothingPlaysAtTheShortestTimeAndEnds) {
    CMaterial& weapon = Give(kClub);
    const int nMe = CLanMainCharacter::nCustomID();
    Systems().equipmentSystem->EquipEquipment(weapon.UID(), nMe, nMe);
    game.Step(2);
    CLanPropertyPart& properties = *Me().propertyPart;
    for (const int nKey : {DPropertyKey::s_gongji_xulishijian, DPropertyKey::s_gongji_houyaoshijian}) {
        properties.SetValue(ePropValueType::Percent, nKey, -100, false);
        ASSERT_EQ(properties.GetValue(ePropValueType::AfterCul, nKey, -1), 0);
    }
    const auto& character = *Me().GetNode().Get<CLanMainCharacter>();
    const engine::Animator& body = *Me().GetNode().Find("Body")->Get<engine::Animator>();
    HoldTheAttackStickEast(0.3f);
    ASSERT_EQ(character.GetStateID(), static_cast<int>(eCharacterState_MainCharacter::Attack));
    EXPECT_FLOAT_EQ(body.speed, 1000) << "the charge at the shortest time";
    game.ReleasePointer();
    game.StepUntil([&] { return body.StateName() == "gongji_do"; }, 2);
    game.Step(2);
    EXPECT_FLOAT_EQ(body.speed, 1000) << "the swing at the shortest time";
    game.StepUntil([&] { return character.GetStateID() == static_cast<int>(eCharacterState_MainCharacter::Idle); }, 3);
    const engine::Vec3 v3At = Me().GetNode().Position();
    EXPECT_TRUE(std::isfinite(v3At.x) && std::isfinite(v3At.y));
}

// A swing of a player whose character has no attack power or reach of its own strikes with a power of one and reaches
// a unit: the beast in the pasture, just over half a unit in front, is hurt.
TEST_F(SharedPlace, ASwingWithoutPowerOrReachOfItsOwnStrikesWithOneAUnitFar) {
    CMaterial& weapon = Give(kClub);
    const int nMe = CLanMainCharacter::nCustomID();
    Systems().equipmentSystem->EquipEquipment(weapon.UID(), nMe, nMe);
    game.Step(2);
    CLanEntity& beast = *engine::Scenes::FindNode("BianYiNiu")->Get<CLanEntity>();
    const auto HP = [&] {
        return beast.propertyPart->GetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, 0);
    };
    const int nBefore = HP();
    Me().GetNode().SetPosition(beast.GetNode().Position() - engine::Vec3{0.6f, 0, 0});
    for (const int nKey : {DPropertyKey::gongji_gongjili_min, DPropertyKey::gongji_gongjili_max,
                           DPropertyKey::s_gongji_juli, DPropertyKey::gongji_zongzengyi})
        Me().propertyPart->m_dicRuntimeValue.erase(nKey);
    const auto& character = *Me().GetNode().Get<CLanMainCharacter>();
    HoldTheAttackStickEast(1.2f);
    ASSERT_EQ(character.GetStateID(), static_cast<int>(eCharacterState_MainCharacter::Attack));
    game.ReleasePointer();
    game.StepUntil([&] { return character.GetStateID() == static_cast<int>(eCharacterState_MainCharacter::Idle); }, 3);
    game.StepUntil([&] { return HP() < nBefore; }, 1);
    EXPECT_LT(HP(), nBefore);
}

// The beasts of the pasture are one group: while anybody fights the group, each of them counts as in the fight, also
// one that fights nobody itself, and the other machine is told so.
TEST_F(SharedPlace, EveryBeastOfAGroupUnderAttackCountsAsInTheFight) {
    for (const char* szBeast : {"BianYiNiu", "DuJiaoShou"}) {
        const CLanFightObj& beast = *engine::Scenes::FindNode(szBeast)->Get<CLanFightObj>();
        ASSERT_EQ(beast.GroupID(), 190);
        EXPECT_FALSE(beast.IsFighting()) << szBeast;
    }
    CLanFightObjGroup::AddGroupObserver(190, Me().UID());
    for (const char* szBeast : {"BianYiNiu", "DuJiaoShou"}) {
        const CLanFightObj& beast = *engine::Scenes::FindNode(szBeast)->Get<CLanFightObj>();
        EXPECT_EQ(beast.GroupObserverCount(), 1) << szBeast;
        EXPECT_TRUE(beast.IsFighting()) << szBeast;
    }
    CLanFightObjGroup::RemoveGroupObserver(190, Me().UID());
    EXPECT_EQ(engine::Scenes::FindNode("DuJiaoShou")->Get<CLanFightObj>()->GroupObserverCount(), 0);
}

TEST_F(SharedPlace, TheCharacterWindowShowsThisPlayersBagAndBuffsAndClosesOnEscape) {
    // A buff for good, and a timed one of no cycles, which has run out before its row could show it.
    AddTableRows(eGameConfigType::Buff,
                 "Id,Icon,Name_Text,BuffJudge,TimeType,KeepTime,Show\n"
                 "9941,ui_icon_mood.png,歇脚,1,0,0,1\n9942,ui_icon_food.png,饱餐,1,2,0,1");
    Systems().buffSystem->AddBuff(CLanMainCharacter::nCustomID(), 9941, 0, true);
    Systems().buffSystem->AddBuff(CLanMainCharacter::nCustomID(), 9942, 0, true);
    Give(kClub);
    game.Click("Bt_Bag");
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_Character));
    engine::Node& window = *FindWnd(eUIWnd::UI_Lan_Character)->GetRootNode();
    EXPECT_FALSE(window.Find("Panel_WarehouseEmpty")->IsActiveSelf());
    const auto* pBuffs = window.Find<CScrollList>("ScrollList_Buff");
    ASSERT_EQ(pBuffs->ItemCount(), 1);
    const auto* pRow = pBuffs->GetItemByIdentity(9941);
    ASSERT_NE(pRow, nullptr);
    EXPECT_FLOAT_EQ(pRow->GetNode().Find<engine::Image>("FG")->FillAmount(), 1) << "a buff for good shows whole";
    game.Screenshot("lan/character");
    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_Character));
}

TEST_F(SharedPlace, ChatKeepsFiftyLinesAndTheRedDotTellsOfLinesWhileFolded) {
    CUI_Lan_Chat& chat = Chat();
    game.Click("Bt_Visible");
    game.Pass(0.5f);
    ASSERT_FALSE(chat.IsPanelVisible());
    for (int i = 0; i < 51; ++i) chat.AddChat("line " + std::to_string(i));
    EXPECT_EQ(chat.LineCount(), 50u);
    EXPECT_FALSE(game.Sees("line 0"));
    EXPECT_TRUE(game.IsShown("Img_Reddot")) << "lines came while folded";
    game.Click("Bt_Visible");
    game.Pass(0.5f);
    EXPECT_FALSE(game.IsShown("Img_Reddot"));
    EXPECT_TRUE(game.Sees("line 50"));
    chat.AddChat("one more");
    EXPECT_FALSE(game.IsShown("Img_Reddot")) << "a line that is seen needs no dot";
}

// The unfolded chat lies over the world: a bright name of a creature behind it does not show through.
TEST_F(SharedPlace, TheUnfoldedChatHidesTheNamesOfTheWorldBehindIt) {
    // The chat comes folded here.
    game.Click("Bt_Visible");
    game.Pass(0.5f);
    engine::Node& card = *Chat().GetRootNode()->Find("Card");
    ASSERT_TRUE(card.IsActiveInHierarchy());
    const engine::Vec2 v2Screen = game.PositionOf(card) + engine::Vec2{0, 40};
    const auto before = game.Screenshot("lan/chat_over_the_world");
    engine::Node& glare =
        Spawn("{SpriteRenderer: {sprite: ui_disc.png, size: [3, 3], color: '#ffffff', sortingLayer: UI, order: 40}}");
    glare.SetPosition(engine::Vec3(engine::Camera::Main()->ScreenToWorld(v2Screen), 0));
    game.Step(2);
    const auto after = game.Screenshot("lan/chat_over_a_name");
    // Screen points and pictures both count from the bottom left.
    const int nX = static_cast<int>(v2Screen.x);
    const int nY = static_cast<int>(v2Screen.y);
    const engine::Color was = before->GetPixel(nX, nY);
    const engine::Color now = after->GetPixel(nX, nY);
    EXPECT_NEAR(now.r + now.g + now.b, was.r + was.g + was.b, 0.02f) << "the glare shows through the chat";
}

// A creature stands just above the host's character, where its name would sit on the host's bar of hit points: the
// name moves off the character as it moves off Ahe in the game alone, and settles back once she has gone on.
TEST_F(SharedPlace, ACreaturesNameMovesOffThisPlayersCharacterAndItsBars) {
    engine::Node& bar = *Me().GetNode().Find("Slider_HP");
    ASSERT_TRUE(bar.IsActiveInHierarchy());
    const auto BoxOf = [](const engine::Node& node) {
        engine::Rect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        return box;
    };
    engine::Node& creature = Spawn(R"yaml(
NetTransformSync: {}
children:
  Info:
    children:
      Lb_Name:
        CStackedWorldLabel: {}
        WorldText: {text: "Small flower (40)", size: 0.22, sortingLayer: UI, order: 21}
        children:
          Plate: {SpriteRenderer: {sprite: hud_name_plate.png, size: [1.2, 0.3], sortingLayer: UI, order: 20}}
)yaml");
    engine::Node& name = *creature.Find("Lb_Name");
    const engine::Vec3 v3Bar = bar.Position();
    creature.SetPosition({v3Bar.x + 0.2f, v3Bar.y - 0.05f, 0});
    game.Step(3);
    game.Screenshot("lan/name_by_the_host");
    EXPECT_FALSE(BoxOf(name).Overlaps(BoxOf(bar))) << "the name sits on the bar";
    EXPECT_NE(name.Get<CStackedWorldLabel>()->lift() + name.Get<CStackedWorldLabel>()->aside(), 0);

    creature.SetPosition({v3Bar.x + 6, v3Bar.y, 0});
    game.Step(3);
    EXPECT_EQ(name.Get<CStackedWorldLabel>()->lift(), 0) << "it settles back once she has gone on";
    EXPECT_EQ(name.Get<CStackedWorldLabel>()->aside(), 0);
}

TEST_F(SharedPlace, ALineGoesToTheHostAndComesBackInTheOwnFormatAndReturnWhileFoldedSendsNothing) {
    auto& field = *FindWnd(eUIWnd::UI_Lan_Chat)->GetRootNode()->Find<engine::InputField>("IF_Chat");
    game.Click("Bt_Visible");
    game.Pass(0.5f);
    field.SetText("hello");
    game.Press(engine::Key::Return);
    game.Pass(0.5f);
    EXPECT_EQ(Chat().LineCount(), 0u) << "the panel is folded";

    game.Click("Bt_Visible");
    game.Pass(0.5f);
    game.Click("IF_Chat");
    EXPECT_FALSE(Events::Vote(eMSG::Vote_NotBlockInput)) << "typing keeps the keys from the character";
    game.Press(engine::Key::Return);
    game.Pass(0.5f);
    ASSERT_EQ(Chat().LineCount(), 1u);
    EXPECT_TRUE(game.Sees("我：hello")) << "this machine's own line, in its own format";
    EXPECT_EQ(field.GetText(), "");

    game.Press(engine::Key::Return);
    game.Pass(0.5f);
    EXPECT_EQ(Chat().LineCount(), 1u) << "an empty field sends nothing";
}

// Escape while typing takes back the edit and goes no further: the field is left empty, and nothing asks to quit. The
// chat's panel is no window that Escape closes; folding it is its button's work, so the next Escape asks to quit.
TEST_F(SharedPlace, EscapeWhileTypingInTheChatOnlyLeavesTheFieldAndTheChatTakesNoEscapeOfItsOwn) {
    auto& field = *Chat().GetRootNode()->Find<engine::InputField>("IF_Chat");
    game.Click("IF_Chat");
    game.Type("on my way");
    ASSERT_TRUE(field.IsEditing());
    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_EQ(field.GetText(), "") << "a cancelled edit empties the field";
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "the key went no further than the field";
    EXPECT_TRUE(Chat().IsPanelVisible());
    EXPECT_TRUE(Events::Vote(eMSG::Vote_NotBlockInput)) << "the keys are the character's again";

    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd)) << "with no window in front, Escape asks to quit";
    EXPECT_TRUE(Chat().IsPanelVisible()) << "and leaves the chat as it was";
    game.Screenshot("lan/chat_escape_asks_to_quit");
}

TEST_F(SharedPlace, TheHostPassesOnAPlayersLineCutToItsLetters) {
    engine::NetworkSession& session = engine::NetworkSession::Shared();
    session.SendFrame();
    Me().GetNode().Get<CLanMainCharacter>()->CmdAddChat(std::string(engine::kMostTextBytes - 1, 'a') + "é");
    // What the host sends its own client, as any other machine gets it.
    std::vector<std::string> listRelayed;
    for (const auto& packet : session.connections.front().out.Take()) {
        for (const engine::Message& message : engine::DecodePacket(packet).messages) {
            engine::CallMessage call;
            engine::WireReader body(message.body);
            engine::ReadBody(body, call);
            engine::WireReader arguments(call.payload);
            if (message.kind == engine::MessageKind::Rpc) listRelayed.push_back(arguments.Text());
        }
    }
    ASSERT_EQ(listRelayed.size(), 1u);
    EXPECT_EQ(listRelayed[0], std::string(CUI_Lan_Chat::kMostLetters, 'a'));
    EXPECT_EQ(CUI_Lan_Chat::CutLine("éé"), "éé") << "letters, not bytes";
}

TEST(ChatLine, WhatAPlayerWroteIsOnlyAnArgumentCutToItsLengthWithItsMarkupShown) {
    Game game;
    game.ArriveHome();
    const std::string szPlain = CUI_Lan_Chat::FormatLine(false, "{0}{1} hi");
    EXPECT_NE(szPlain.find("{0}{1} hi"), std::string::npos) << "the braces stand as written";
    EXPECT_EQ(szPlain, CStringFormat::GetStringChangeColorOnBlackPanel(Tr(5100, "{0}{1} hi")));

    // Each '<' that a player wrote is followed by a letter of no width, so that no tag begins there.
    const std::string szTagged = CUI_Lan_Chat::FormatLine(false, "<color=#20675A>red</color>");
    EXPECT_NE(szTagged.find("<\u200Bcolor=#20675A>red<\u200B/color>"), std::string::npos)
        << "the tags are shown, not obeyed, nor recoloured for the dark panel";

    const std::string szLong = CUI_Lan_Chat::FormatLine(true, std::string(300, 'a') + "b");
    EXPECT_EQ(szLong.find('b'), std::string::npos);
    EXPECT_NE(szLong.find(std::string(256, 'a')), std::string::npos);
    EXPECT_EQ(szLong.find(std::string(257, 'a')), std::string::npos);
}

TEST_F(SharedPlace, TheDeadWindowCountsTheFallsAndItsCancelEndsTheGameOnceWithoutSaving) {
    engine::Preferences::Shared().SetInt(DPlayerPrefs::DEAD_COUNT, 3);
    CEventLog saves({eMSG::GameWorldSave_Finish});
    ShowWnd(eUIWnd::UI_Lan_Dead);
    game.Pass(1);
    EXPECT_TRUE(game.Sees("x3"));
    auto& dead = *FindWnd<CUI_Lan_Dead>();
    game.Click("Bt_Cancel");
    dead.OnClickCancel();
    game.StepUntil([] { return !IsClientActive(); }, 10);
    dead.OnClickCancel();
    game.Pass(1);
    EXPECT_TRUE(saves.listEvent.empty());
    EXPECT_FALSE(CNetworkLobbyManager::State().WasLANSave);
}

TEST_F(SharedPlace, SaveStandsThePlayerUpWithFiftyAndSavesOnceThoughPressedTwice) {
    CLanFightObj& fight = *Me().fightObj;
    fight.AddHP(1 - fight.GetCurHP(), false);
    CEventLog saves({eMSG::GameWorldSave_Finish});
    ShowWnd(eUIWnd::UI_Lan_Dead);
    game.Pass(1);
    game.Screenshot("lan/dead");
    game.Click("Bt_Save");
    game.Click("Bt_Save");
    game.StepUntil([&] { return !saves.listEvent.empty(); }, 20);
    EXPECT_EQ(fight.GetCurHP(), CUI_Lan_Dead::kSaveHP);
    game.StepUntil([] { return !IsClientActive(); }, 20);
    game.Pass(1);
    EXPECT_EQ(saves.listEvent.size(), 1u) << "the host saved once and then stopped";
    EXPECT_TRUE(CNetworkLobbyManager::State().WasLANSave);
}

TEST_F(SharedPlace, TheMonsterBoardCountsTheStandingAndTellsWhatIsHeld) {
    engine::Node& place = Spawn(R"(
children:
  TuskerA: {CLanFSMPart: {m_listState: [{nStateID: 0}]}}
  TuskerB: {active: false, CLanFSMPart: {m_listState: [{nStateID: 0}]}}
  TuskerC: {CLanFSMPart: {m_listState: [{nStateID: 2}]}}
  Open:
    CLanFSMFunction_OpenUI_SceneDetail950:
      m_listMonsterData:
        - {szIcon: icon_boss_tusk.png, nDropConfigID: 4002, nDropNum: 3, nWeaponConfigID: 3001, arrayFSMPart: [TuskerA, TuskerB, TuskerC]}
        - {szIcon: icon_boss_crow.png, nDropConfigID: 987654, nDropNum: 2, arrayFSMPart: []}
)");
    game.Step(2);
    place.Find<CLanFSMFunction_OpenUI_SceneDetail950>("Open")->Trigger(0);
    game.Pass(0.5f);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Lan_SceneDetail950));
    EXPECT_TRUE(game.Sees(Tr(5092, 1))) << "one standing, shown and in its first state";
    EXPECT_TRUE(game.Sees("x2")) << "a drop without a row still shows its count";
    game.Screenshot("lan/monsters");

    // The count stands on the drop's button.
    game.PressPointer(*game.Labelled("x3").Parent());
    game.Pass(0.1f);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    game.Pass(1);
    game.ReleasePointer();
    game.Step(2);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_FlowInformation));
    game.Click("Bt_Close");
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Lan_SceneDetail950));
}

}  // namespace
}  // namespace LAN

namespace LAN {
namespace {

std::string LanguageName(LanguageEnum eLanguage) {
    return eLanguage == LanguageEnum::English ? "en" : eLanguage == LanguageEnum::ChineseTraditional ? "hk" : "cn";
}

/// The windows of a shared place at 1280 by 720, in each language.
class LanWindowRenders : public SharedPlace, public testing::WithParamInterface<LanguageEnum> {};

TEST_P(LanWindowRenders, EveryLanWindowFitsItsTexts) {
    CLanguageMgr::Instance().ChangeLanguage(GetParam());
    const std::string szLanguage = LanguageName(GetParam());
    Chat().AddChat(CUI_Lan_Chat::FormatLine(true, "<color=#ff0000>去果园东边看看</color>"));
    Chat().AddChat(CUI_Lan_Chat::FormatLine(false, "好，我跟上 — on my way"));
    game.Pass(0.5f);
    ExpectTextsFit(*Input().GetRootNode());
    ExpectTextsFit(*Chat().GetRootNode());
    game.Screenshot("lan/place_" + szLanguage);

    engine::Node& place = Spawn(R"(
children:
  Tusker: {CLanFSMPart: {m_listState: [{nStateID: 0}]}}
  Open950: {CLanFSMFunction_OpenUI_SceneDetail950: {m_listMonsterData: [{szIcon: icon_boss_tusk.png, nDropConfigID: 4002, nDropNum: 3, nWeaponConfigID: 3001, arrayFSMPart: [Tusker]}]}}
  Open970: {CLanFSMFunction_OpenUI_SceneDetail970: {m_listMonsterData: [{szIcon: icon_boss_crow.png, nDropConfigID: 4002, nDropNum: 1, arrayFSMPart: [Tusker]}]}}
)");
    game.Step();
    const std::pair<eUIWnd, std::function<void()>> listOpen[] = {
        {eUIWnd::UI_Lan_Character, [] { ShowWnd(eUIWnd::UI_Lan_Character); }},
        {eUIWnd::UI_Lan_Dead, [] { ShowWnd(eUIWnd::UI_Lan_Dead); }},
        {eUIWnd::UI_Lan_SceneDetail950,
         [&] { place.Find<CLanFSMFunction_OpenUI_SceneDetail950>("Open950")->Trigger(0); }},
        {eUIWnd::UI_Lan_SceneDetail970,
         [&] { place.Find<CLanFSMFunction_OpenUI_SceneDetail970>("Open970")->Trigger(0); }},
        {eUIWnd::UI_Lan_Loading, [] { CUI_Lan_Loading::SubLock(); }},
    };
    for (const auto& [eWnd, open] : listOpen) {
        open();
        game.Pass(1);
        ASSERT_TRUE(IsWndVisible(eWnd)) << engine::EnumName(eWnd);
        ExpectTextsFit(*FindWnd(eWnd)->GetRootNode());
        game.Screenshot(fmt::format("lan/{}_{}", engine::EnumName(eWnd), szLanguage));
        if (eWnd == eUIWnd::UI_Lan_Loading) {
            CUI_Lan_Loading::UnSubLock();
        } else {
            HideWnd(eWnd);
        }
        game.Pass(1.5f);
    }
}

/// The lobby's windows over the home, at 1280 by 720, in each language: the main window, the host's room and the list
/// of rooms nearby.
class LobbyRenders : public GameTest, public testing::WithParamInterface<LanguageEnum> {};

TEST_P(LobbyRenders, TheLobbyWindowsFitTheirTexts) {
    CLanguageMgr::Instance().ChangeLanguage(GetParam());
    const std::string szLanguage = LanguageName(GetParam());
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    engine::Scenes::Load("Lobby", engine::LoadMode::Additive);
    game.Step();
    engine::DiscoverySocket probe;
    probe.Open();
    CNetworkLobbyManager::Instance()->ActiveTransport()->port = probe.Port();
    probe.Close();
    UseFreeDiscoveryPort(*CNetworkLobbyManager::Instance());
    auto pLan = std::make_shared<sUI_Lan_Main>();
    pLan->nLanConfigID = 2;
    pLan->szTitle = FindConfig<sSceneConfig>(190)->szStringName;
    pLan->szImage = "picture_forest.png";
    pLan->szDesc = FindConfig<sSceneConfig>(190)->szStringDesc;
    ShowWnd(eUIWnd::UI_Lan_Main, engine::Any(pLan));
    game.Pass(1);
    const auto look = [&](eUIWnd eWnd) {
        ASSERT_TRUE(IsWndVisible(eWnd)) << engine::EnumName(eWnd);
        ExpectTextsFit(*FindWnd(eWnd)->GetRootNode());
        game.Screenshot(fmt::format("lan/{}_{}", engine::EnumName(eWnd), szLanguage));
    };
    look(eUIWnd::UI_Lan_Main);
    game.Click("Bt_JoinRoom");
    game.Pass(1);
    look(eUIWnd::UI_Lan_RoomList);
    game.Click("Bt_Close");
    game.Pass(1);
    // The list of friends' rooms, which a machine without Steam shows empty.
    auto pSteamList = std::make_shared<sUI_Lan_RoomListSteam>();
    pSteamList->pUIData = pLan;
    HideWnd(eUIWnd::UI_Lan_Main);
    ShowWnd(eUIWnd::UI_Lan_RoomListSteam, engine::Any(pSteamList));
    game.Pass(1);
    look(eUIWnd::UI_Lan_RoomListSteam);
    game.Click("Bt_Close");
    game.Pass(1);
    game.Click("Bt_CreateRoom");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Room); }, 5);
    game.Pass(1);
    look(eUIWnd::UI_Lan_Room);
    game.Click("Bt_Close");
    game.Pass(1);
    CNetworkLobbyManager::State() = {};
}

INSTANTIATE_TEST_SUITE_P(, LobbyRenders,
                         testing::Values(LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional,
                                         LanguageEnum::English),
                         [](const auto& each) { return LanguageName(each.param); });

INSTANTIATE_TEST_SUITE_P(, LanWindowRenders,
                         testing::Values(LanguageEnum::ChineseSimplified, LanguageEnum::ChineseTraditional,
                                         LanguageEnum::English),
                         [](const auto& each) { return LanguageName(each.param); });

}  // namespace
}  // namespace LAN

namespace LAN {
namespace {

TEST_F(SharedPlace, AHealingFunctionChangesItsFightersHitPoints) {
    auto& spring = Spawn("CLanFSMFunction_SetCurHP: {m_nAddValue: -25}").Get<CLanFSMFunction_SetCurHP>()->GetNode();
    CLanFightObj& fight = *Me().fightObj;
    spring.Get<CLanFSMFunction_SetCurHP>()->m_pFightObj = &fight;
    const int nBefore = fight.GetCurHP();
    spring.Get<CLanFSMFunction_SetCurHP>()->Trigger(0, CLanMainCharacter::nNetId());
    game.Step(3);
    EXPECT_EQ(fight.GetCurHP(), nBefore - 25);
    EXPECT_TRUE(game.Sees("+-25")) << "the fighter's number is written as a gain, a loss included";

    spring.Get<CLanFSMFunction_SetCurHP>()->m_nAddValue = 10;
    spring.Get<CLanFSMFunction_SetCurHP>()->Trigger(0, CLanMainCharacter::nNetId());
    game.Step(3);
    EXPECT_EQ(fight.GetCurHP(), nBefore - 15);
    EXPECT_TRUE(game.Sees("+10"));
}

TEST_F(SharedPlace, APlaceItemShowsItsPlaceAndTellsWhichWasChosen) {
    engine::Node& row = Spawn("from: ui/widgets/lan_room_create_item");
    auto& item = *row.Get<CUILanRoomCreateItem>();
    int nChosen = 0;
    engine::Object listener;
    auto pData = std::make_shared<CUILanRoomCreateItem::sItemData>();
    pData->nReceiptID = 190;
    pData->szName = "荒果园";
    pData->szIcon = "no_such_picture.png";
    pData->bShowSelect = true;
    pData->onSelectCallback = {&listener, [&](int nID) { nChosen = nID; }};
    item.Refresh(engine::Any(std::shared_ptr<CUILanRoomCreateItem::sItemData>(pData)));
    EXPECT_EQ(item.m_pLb_Name->GetText(), "荒果园");
    EXPECT_FALSE(item.m_pImg_Icon->GetNode().IsActiveSelf()) << "a picture that does not load is hidden";
    EXPECT_TRUE(item.m_pImg_Select->IsActiveSelf());
    item.m_pButton->onClick();
    EXPECT_EQ(nChosen, 190);
}

}  // namespace
}  // namespace LAN
