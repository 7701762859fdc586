// A first-time player's first hour, from the title screen to the first hire, on Normal. She knows nothing of where
// things are: she goes where the task panel's marker points, picks up what glows on the screen, strikes what comes at
// her, and presses the buttons that come up.

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/states/creature_reach.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/clock_listeners.h"
#include "core/game_system.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/track_position.h"
#include "hud/input/input_main_character.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "presentation/timeline_mgr.h"
#include "story/tasks/task_system.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/dialogue/dialog_items.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "ui/widgets/scroll_list.h"
#include "windows/world/go_out_windows.h"
#include "windows/world/world_map_point.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

constexpr int kGrass = 5003;
constexpr int kClubTask = 104;
/// What the axe, the slingshot and its pebbles, and the tent take, gathered before each is made.
constexpr int kWhatTheToolsTake = 124;
constexpr int kWhatTheTentTakes = 123;
constexpr int kTownsfolkCamp = 2;
constexpr int kThingsCamp = 8;
/// The game's clock runs thirty game seconds a real one.
/// The first ten minutes, by the game's clock.
constexpr int kTenMinutes = 10 * 60 * kGameSecondsPerTick;
/// How long she keeps walking to a place without getting there, in real seconds, and how long when she only wanders.
constexpr int kPatienceSeconds = 25;
constexpr int kWanderSeconds = 6;

class NewcomerJourney : public GameTest {
protected:
    NewcomerJourney() : falls({eMSG::Fight_Dead}) {}

    // What the screen shows.

    /// The marker of the task panel that shows on the screen: over the place when it is in sight, on the edge of the
    /// screen pointing to it when not.
    engine::Node* Marker() const {
        auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        if (!pTrack || !IsWndVisible(eUIWnd::UI_Game_TrackPosition)) return nullptr;
        for (auto* pMarker : pTrack->GetRootNode()->GetAllInChildren<CUITrackPosition>())
            if (pMarker->GetNode().IsActiveInHierarchy()) return &pMarker->GetNode();
        return nullptr;
    }
    /// The place in the world under the marker on the screen.
    engine::Vec2 UnderTheMarker(engine::Node& marker) const {
        return engine::Camera::Main()->ScreenToWorld(game.PositionOf(marker));
    }
    /// A marker over its place, rather than pointing to it from the edge.
    static bool InSight(engine::Node& marker) {
        const auto* pMarker = marker.Get<CUITrackPosition>();
        return pMarker->m_pImg_Icon && !pMarker->m_pImg_Icon->GetNode().IsActiveInHierarchy();
    }
    /// Things that glow on the ground, to be picked up by hand, that the camera shows, nearest first; with a look, only
    /// those that look so.
    std::vector<engine::Node*> GlowingOnTheScreen(std::string_view szLook = {}) const {
        const engine::Rect view = engine::Camera::Main()->View();
        std::vector<engine::Node*> list;
        for (COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>()) {
            engine::Node& point = pPoint->GetNode();
            engine::Node* pPile = point.Parent();
            if (!point.IsActiveInHierarchy() || !pPile || !pPile->FindChild("Plant")) continue;
            engine::Node* pPlant = pPile->FindChild("Plant");
            if (!pPlant->IsActiveInHierarchy() || !pPlant->FindChild("Glow")) continue;
            if (!szLook.empty() && Look(*pPlant) != szLook) continue;
            if (view.Contains(engine::Vec2(point.Position()))) list.push_back(&point);
        }
        std::ranges::sort(list, [&](engine::Node* a, engine::Node* b) { return Away(*a) < Away(*b); });
        return list;
    }
    static std::string Look(const engine::Node& thing) {
        const auto* pSprite = thing.Get<engine::SpriteRenderer>();
        return pSprite && pSprite->GetSprite() ? pSprite->GetSprite()->key : std::string();
    }
    /// What the window in front lists as wanted and she has too few of: each line that reads "held/wanted name".
    std::vector<std::pair<std::string, int>> Lacking(std::string_view szWnd) const {
        std::vector<std::pair<std::string, int>> list;
        for (auto* pText : game.Shown(szWnd).GetAllInChildren<engine::Text>()) {
            if (!pText->GetNode().IsActiveInHierarchy()) continue;
            int nHeld = 0;
            int nWanted = 0;
            char szName[64] = {};
            if (std::sscanf(pText->GetText().c_str(), "%d/%d %63s", &nHeld, &nWanted, szName) == 3 && nHeld < nWanted)
                list.emplace_back(szName, nWanted);
        }
        return list;
    }
    /// Where the line under a wanted thing says it comes from, by the look of what lies there: branches, stones, the
    /// tall grass.
    static std::string_view LookOfWhatGives(std::string_view szName) {
        if (szName == "木头") return "loose_branches.png";
        if (szName == "石头") return "loose_stones.png";
        if (szName == "草茎") return "wild_grass.png";
        return {};
    }
    /// What each look gives when picked up.
    inline static const std::map<std::string, int> kGiven = {
        {"loose_branches.png", kWood}, {"loose_stones.png", kStone}, {"wild_grass.png", kGrass}};
    static bool IsTool(const engine::Node& point) {
        const auto* pPoint = point.Get<COperatePoint>();
        return pPoint && pPoint->CanDestroyByTool();
    }
    /// The trees with a rag round them that the camera shows: a tool's point under a node that shows the rag.
    std::vector<engine::Node*> FellableOnTheScreen() const {
        const engine::Rect view = engine::Camera::Main()->View();
        std::vector<engine::Node*> list;
        for (COperatePoint* pPoint : engine::Scenes::FindAll<COperatePoint>()) {
            engine::Node& point = pPoint->GetNode();
            if (!point.IsActiveInHierarchy() || !pPoint->CanDestroyByTool() || pPoint->IsDestroyed()) continue;
            const std::vector<int> listTool = pPoint->GetToolIDList();
            if (std::ranges::find(listTool, kStoneAxe) == listTool.end()) continue;
            if (view.Contains(engine::Vec2(point.Position()))) list.push_back(&point);
        }
        return list;
    }
    float Away(const engine::Node& thing) const { return PlanarDistance(hero->GetNode().Position(), thing.Position()); }
    /// The living creatures that the camera shows coming at her.
    engine::Node* ComingAtHer() const {
        const engine::Rect view = engine::Camera::Main()->View();
        engine::Node* pNearest = nullptr;
        for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>()) {
            engine::Node& foe = pFight->GetNode();
            if (!foe.IsActiveInHierarchy() || pFight->IsDead() || pFight->GetCurTarget() != hero) continue;
            if (!view.Contains(engine::Vec2(foe.Position()))) continue;
            if (!pNearest || Away(foe) < Away(*pNearest)) pNearest = &foe;
        }
        return pNearest;
    }
    /// The nearest beast or foe that the camera shows, alive: not a person of the valley, nor a thing.
    engine::Node* BeastInSight() const {
        const engine::Rect view = engine::Camera::Main()->View();
        engine::Node* pNearest = nullptr;
        for (CFightObj* pFight : engine::Scenes::FindAll<CFightObj>()) {
            engine::Node& foe = pFight->GetNode();
            if (!foe.IsActiveInHierarchy() || pFight->IsDead() || &foe == &hero->GetNode()) continue;
            if (pFight->CampID() <= kTownsfolkCamp || pFight->CampID() == kThingsCamp) continue;
            if (!view.Contains(engine::Vec2(foe.Position()))) continue;
            if (!pNearest || Away(foe) < Away(*pNearest)) pNearest = &foe;
        }
        return pNearest;
    }
    /// The entry of that list in the window in front whose name says these words.
    engine::Node& Entry(std::string_view szList, std::string_view szWords) const {
        for (auto* pText : game.Shown(szList).GetAllInChildren<engine::Text>()) {
            if (!pText->GetNode().IsActiveInHierarchy() || pText->GetText().find(szWords) == std::string::npos)
                continue;
            for (engine::Node* pEntry = &pText->GetNode(); pEntry; pEntry = pEntry->Parent())
                if (pEntry->Get<CScrollListItem>()) return *pEntry;
        }
        throw std::runtime_error(fmt::format("{} lists no {}", szList, szWords));
    }

    // What she does.

    void Shot(const std::string& szName) const { game.Screenshot("journeys/newcomer_" + szName); }
    void Walk(engine::Vec2 v2To, const std::function<bool()>& stop = {}, int nPatienceSeconds = kPatienceSeconds) {
        // Held up for long, she gives up on the way and looks again from where she got to.
        const int nSetOff = LivedClock();
        const auto heldUp = [&] { return LivedClock() - nSetOff > nPatienceSeconds * kGameSecondsPerTick; };
        try {
            WalkRoundWithKeys(game, hero->GetNode(), v2To, {.fReach = 0.3f, .stop = [&] {
                                                                return IsWndVisible(eUIWnd::UI_Common_Dialog) ||
                                                                       heldUp() || (stop && stop());
                                                            }});
        } catch (const std::exception&) {
            // Something stands in the way; she looks again from where she got to.
        }
        Watch();
    }
    /// Walks where the marker points, in short legs, until she stands at what it marks and its button has come up.
    void FollowTheMarker(const char* szShot = nullptr, const std::function<bool()>& until = {}) {
        for (int nLeg = 0; nLeg < 60; ++nLeg) {
            if (until && until()) return;
            if (IsWndVisible(eUIWnd::UI_Common_Dialog)) ListenWhileTalked();
            engine::Node* pMarker = Marker();
            if (!pMarker) {
                game.Pass(0.5f);
                continue;
            }
            const engine::Vec2 v2There = UnderTheMarker(*pMarker);
            const engine::Vec2 v2Here(hero->GetNode().Position());
            const float fLeft = glm::length(v2There - v2Here);
            if (InSight(*pMarker) && ButtonFor(v2There)) return;
            if (szShot && nLeg == 1) Shot(szShot);
            const engine::Vec2 v2Leg = fLeft > 3 ? v2Here + (v2There - v2Here) * (3 / fLeft) : v2There;
            Walk(v2Leg, [&] { return (until && until()) || (InSight(*pMarker) && ButtonFor(v2There)); });
        }
        Shot("lost");
        throw std::runtime_error("the marker leads nowhere that can be used");
    }
    /// The use button is up, and the line that ties it to what it works runs to that place.
    bool ButtonFor(engine::Vec2 v2Place) const {
        if (!game.IsShown("Joystick_Operate")) return false;
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        const COperatePoint* pPoint = pHud ? pHud->GetCurOperatePoint() : nullptr;
        return pPoint && glm::length(engine::Vec2(pPoint->GetNode().Position()) - v2Place) < 1.6f;
    }
    /// The node of the point that the use button works now, while it is up.
    const engine::Node* OnTheButton() const {
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        const COperatePoint* pPoint = pHud && game.IsShown("Joystick_Operate") ? pHud->GetCurOperatePoint() : nullptr;
        return pPoint ? &pPoint->GetNode() : nullptr;
    }
    /// How many things the bag holds, of every kind together.
    static int HeldInTheBag() {
        int nHeld = 0;
        for (const engine::Uid uid : Systems().containerSystem->GetContainerMaterialList(
                 CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag))
            if (const CMaterial* pItem = FindMaterial(uid)) nHeld += pItem->nNumber();
        return nHeld;
    }
    float AwayFrom(engine::Vec2 v2) const { return glm::length(v2 - engine::Vec2(hero->GetNode().Position())); }
    void Operate() {
        CloseWhatIsOpen();
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.Step(3);
    }
    /// Picks up what glows about her until that holds, walking on when nothing is in sight; with `bFell` she also
    /// fells the trees marked with a rag. With a look she picks up only what looks so, and gives up once a round of
    /// the place shows her none; false when she stops short.
    bool PickUpUntil(const std::function<bool()>& enough, bool bFell = false, std::string_view szLook = {},
                     bool bGiveUpWhenNoneIsLeft = false) {
        int nEmptyWays = 0;
        std::map<engine::Node*, int> dicMissed;
        for (int nPile = 0; nPile < 60 && !enough(); ++nPile) {
            if (IsWndVisible(eUIWnd::UI_Common_Dialog)) ListenWhileTalked();
            CloseWhatIsOpen();
            std::vector<engine::Node*> list = GlowingOnTheScreen(szLook);
            if (bFell) {
                const std::vector<engine::Node*> trees = FellableOnTheScreen();
                list.insert(list.end(), trees.begin(), trees.end());
                std::ranges::sort(list, [&](engine::Node* a, engine::Node* b) { return Away(*a) < Away(*b); });
            }
            if (list.empty()) {
                if ((!szLook.empty() || bGiveUpWhenNoneIsLeft) && ++nEmptyWays > static_cast<int>(std::size(kWays)))
                    return false;
                Wander(szLook);
                continue;
            }
            nEmptyWays = 0;
            std::erase_if(list, [&](engine::Node* pPile) { return dicMissed[pPile] >= 2; });
            if (list.empty()) {
                if (++nEmptyWays > static_cast<int>(std::size(kWays))) return enough();
                Wander(szLook);
                continue;
            }
            engine::Node& pile = *list.front();
            Walk(engine::Vec2(pile.Position()) + engine::Vec2{0, -0.4f},
                 [&] { return game.IsShown("Joystick_Operate") && Away(pile) < 0.7f; });
            // The button must be tied to the pile, not to whatever else stands near; a pile that she twice cannot get
            // the button for she leaves.
            const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
            if (!game.IsShown("Joystick_Operate") || !pHud || pHud->GetCurOperatePoint() != pile.Get<COperatePoint>()) {
                ++dicMissed[&pile];
                continue;
            }
            game.Click("Joystick_Operate");
            game.Pass(1.8f);
            // A tree takes blow after blow until it falls.
            for (int i = 0; i < 20 && pile.IsActiveInHierarchy() && IsTool(pile); ++i) game.Pass(1);
        }
        return enough();
    }
    /// While the task in hand counts what the bag is to hold, she follows its markers and picks up what they lead to,
    /// and what else glows, until the task is done. Where the yard has none left, she fetches it from the forest.
    void GatherForTheTask(int nTaskID, const char* szShot) {
        const auto done = [nTaskID] { return Tasks().IsFinishTask(nTaskID); };
        if (done()) return;
        if (szShot) Shot(szShot);
        for (int nRound = 0; nRound < 2 && !done(); ++nRound) {
            if (nRound > 0) {
                SetOutFor("松风林", nullptr, /*bByTheSignpost=*/true);
                PickUpUntil(done, false, {}, /*bGiveUpWhenNoneIsLeft=*/true);
                GoHome();
                continue;
            }
            if (Marker()) FollowTheMarker(nullptr, done);
            PickUpUntil(done, false, {}, /*bGiveUpWhenNoneIsLeft=*/true);
        }
        ASSERT_TRUE(done()) << "the bag never held what task " << nTaskID << " counts";
        ListenWhileTalked();
    }
    /// All that glows about the place, until a round of it shows her nothing more: what she will want at the workbench
    /// she has then, however little each pile gives.
    void PickUpAllThatGlows() {
        PickUpUntil([] { return false; }, false, {}, /*bGiveUpWhenNoneIsLeft=*/true);
    }
    static constexpr engine::Vec2 kWays[] = {{6, 0}, {0, 5}, {-6, 0}, {-6, 0}, {0, -5}, {0, -5}, {6, 0}, {6, 0}};
    /// Nothing to pick up in sight: a few steps one way, then the next.
    void Wander(std::string_view szLook = {}) {
        const engine::Vec2 v2Way = kWays[nWander++ % std::size(kWays)];
        Walk(
            engine::Vec2(hero->GetNode().Position()) + v2Way, [&] { return !GlowingOnTheScreen(szLook).empty(); },
            kWanderSeconds);
    }
    /// What the window in front wants and she has too few of, by what its lines say: for each "held/wanted name"
    /// that falls short, she picks up what gives it until she has enough, by the look that the line under it names.
    /// Where the yard has none left, she fetches it from the forest. Without such a line she picks up a few of
    /// whatever glows.
    void GatherWhatIsLacking(std::string_view szWnd) {
        const std::vector<std::pair<std::string, int>> listLack = Lacking(szWnd);
        CloseWhatIsOpen();
        bool bKnown = false;
        for (const auto& [szName, nWanted] : listLack) {
            const std::string_view szLook = LookOfWhatGives(szName);
            if (szLook.empty()) continue;
            bKnown = true;
            const int nConfigID = kGiven.at(std::string(szLook));
            const auto enough = [&, nWanted] { return Bag(nConfigID) >= nWanted; };
            if (PickUpUntil(enough, false, szLook)) continue;
            // None left about the yard: the forest has some, and the yard's come again by the time she is back.
            SetOutFor("松风林", nullptr, /*bByTheSignpost=*/true);
            PickUpUntil(enough, false, szLook);
            GoHome();
        }
        if (!bKnown) PickUpSome(3);
    }
    /// Taps through the lines of whatever is said, and closes it.
    void Listen() {
        game.StepUntil(
            [] { return IsWndVisible(eUIWnd::UI_Common_Dialog) && !IsWndVisible(eUIWnd::UI_Common_ScreenFader); }, 15);
        for (int i = 0; i < 40 && !game.IsShown("UI_Common_Dialog/Bt_Close"); ++i) {
            if (engine::Node* pAnswer = FirstAnswer()) {
                game.Click(*pAnswer);
            } else {
                game.Click("BG_Back");
            }
            game.Pass(0.5f);
        }
        game.Click("UI_Common_Dialog/Bt_Close");
        game.Step(3);
    }
    /// The first of the answers that the dialogue offers, if it offers any.
    engine::Node* FirstAnswer() const {
        if (!game.IsShown("Choose_Left")) return nullptr;
        for (auto* pAnswer : game.Shown("Choose_Left").GetAllInChildren<CUIDialogButtonItem>())
            if (pAnswer->GetNode().IsActiveInHierarchy()) return &pAnswer->GetNode();
        return nullptr;
    }
    /// The bands of a cut-scene are on the screen.
    static bool CutScene() { return CTimelineMgr::Instance() && CTimelineMgr::Instance()->IsPlaying(); }
    /// Whatever is said or played out, to the end: until the controls have been back for a second and a half.
    void ListenWhileTalked() {
        for (int nQuiet = 0, i = 0; i < 80 && nQuiet < 3; ++i) {
            game.Pass(0.5f);
            if (IsWndVisible(eUIWnd::UI_Common_Dialog)) {
                Listen();
                nQuiet = 0;
            } else if (IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !CutScene()) {
                ++nQuiet;
            } else {
                nQuiet = 0;
            }
        }
    }
    /// Strikes at what comes at her with the stick, until nothing does.
    void FightOff() {
        for (int nSwing = 0; nSwing < 60; ++nSwing) {
            engine::Node* pFoe = ComingAtHer();
            if (!pFoe) return;
            if (Away(*pFoe) > 1.1f) Walk(engine::Vec2(pFoe->Position()), [&] { return Away(*pFoe) < 1.0f; });
            StrikeWithStick(game, hero->GetNode(), *pFoe, 0.8f);
            Watch();
        }
    }

    /// Picks the building by its name in the build window that the marked plot opens, and puts it up; what it wants
    /// and she lacks she picks up about the yard, and tries again.
    void BuildWhereMarked(std::string_view szName, const char* szShot) {
        for (int nTry = 0; nTry < 6; ++nTry) {
            FollowTheMarker();
            Operate();
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 2);
            game.Click(Entry("ScrollList_Building", szName));
            game.Step(2);
            if (nTry == 0) Shot(szShot);
            PressTheButton("UI_Game_Build");
            // It goes up behind a bar of a few seconds.
            game.Pass(4);
            if (!IsWndVisible(eUIWnd::UI_Game_Build)) return;
            GatherWhatIsLacking("UI_Game_Build");
        }
        FAIL() << "could not build " << szName;
    }
    /// Opens what the marker shows to make things at, and makes one of that recipe; what it wants and she lacks she
    /// picks up about the yard, and tries again. With `bOpensOnIt` the window must first open on that recipe, as it
    /// should on what the task in hand asks for.
    void MakeAt(std::string_view szName, const char* szShot, bool bOpensOnIt = false) {
        for (int nTry = 0, nPile = 0; nTry < 6; ++nTry) {
            FollowTheMarker();
            const engine::Node* pWorked = OnTheButton();
            const int nHeld = HeldInTheBag();
            Operate();
            // Short of what the next one takes, the marker leads to a pile of it rather than to the bench: what the
            // button worked there was the pile, and she follows the marker on once it is picked up. A press that
            // neither picked up a pile nor brought anything into the bag opened nothing that it should have.
            try {
                game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Make); }, 2);
            } catch (const std::exception&) {
                game.Pass(1);
                const bool bPicked = pWorked && pWorked->Name() == "Point" && !pWorked->IsActiveInHierarchy();
                if (!bPicked && HeldInTheBag() <= nHeld) throw;
                if (++nPile > 8) throw;
                --nTry;
                continue;
            }
            if (nTry == 0 && bOpensOnIt)
                EXPECT_EQ(game.Shown("UI_Game_Make/Head/Lb_Name").Get<engine::Text>()->GetText(), szName)
                    << "the bench opens on another recipe than the task asks for";
            PickRecipe(szName);
            if (nTry == 0 && szShot) Shot(szShot);
            const CEventLog made({eMSG::Make});
            PressTheButton("SB_Make");
            if (nTry == 0 && szShot) {
                // What was made is told as it comes out.
                try {
                    game.StepUntil([&] { return !made.listEvent.empty(); }, 4);
                    game.Pass(0.4f);
                    Shot(std::string(szShot) + "_made");
                } catch (const std::exception&) {
                    // Nothing came out: she lacks something, as the window says.
                }
            }
            game.Pass(4);
            const bool bMade = !made.listEvent.empty();
            if (!bMade && IsWndVisible(eUIWnd::UI_Game_Make)) {
                GatherWhatIsLacking("UI_Game_Make");
                continue;
            }
            ListenWhileTalked();
            CloseWhatIsOpen();
            if (bMade) return;
            PickUpSome(3);
        }
        FAIL() << "could not make " << szName;
    }
    /// Taps the recipes of the making window one after another until the details name the one wanted, scrolling
    /// the list up with the wheel where one is out of sight.
    void PickRecipe(std::string_view szName) {
        for (auto* pCell : game.Shown("ScrollList_Make").GetAllInChildren<CUIMaterialItem>()) {
            if (!pCell->GetNode().IsActiveInHierarchy() || !pCell->GetData()) continue;
            for (int nTurn = 0;; ++nTurn) {
                try {
                    game.Click(pCell->GetNode());
                    break;
                } catch (const std::exception&) {
                    if (nTurn == 20) throw;
                    game.TurnWheel("ScrollList_Make", -1);
                    game.Step(2);
                }
            }
            game.Step(2);
            if (game.Shown("UI_Game_Make/Head/Lb_Name").Get<engine::Text>()->GetText() == szName) return;
        }
        throw std::runtime_error(fmt::format("the workbench makes no {}", szName));
    }
    /// From the signpost that the marker shows, or the one inside the gate, by the valley's map to the place of that
    /// name, and in.
    void SetOutFor(std::string_view szName, const char* szShot, bool bByTheSignpost = false) {
        if (bByTheSignpost) {
            // The marker shows something else: she goes to the signpost inside the gate, where she set out before.
            Walk(engine::Vec2(engine::Scenes::FindNode("Signpost")->Position()) + engine::Vec2{0, -0.6f});
        } else {
            FollowTheMarker();
        }
        Operate();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_GoOutMap); }, 3);
        game.Pass(0.5f);
        if (szShot) Shot(szShot);
        engine::Node* pPin = nullptr;
        for (CWorldMapScenePoint* pPoint : engine::Scenes::FindAll<CWorldMapScenePoint>())
            if (pPoint->GetNode().IsActiveInHierarchy() && pPoint->m_pLb_Name &&
                pPoint->m_pLb_Name->GetText() == szName)
                pPin = &pPoint->GetNode();
        ASSERT_NE(pPin, nullptr) << "the map shows no " << szName;
        game.Click(*pPin);
        game.Step(3);
        // A place out in the wilds has a card that tells what is there; a town, a short one.
        if (IsWndVisible(eUIWnd::UI_Game_GoOutMapInformation)) game.Click("UI_Game_GoOutMapInformation/Bt_Go");
        if (IsWndVisible(eUIWnd::UI_Game_GoOutMapDesc)) game.Click("UI_Game_GoOutMapDesc/Bt_Go");
        game.Step(3);
        if (IsWndVisible(eUIWnd::UI_Game_GoOutTeamate)) game.Click("UI_Game_GoOutTeamate/Bt_Go");
        WaitForThePlace();
    }
    void WaitForThePlace() {
        game.StepUntil(
            [] {
                return !IsWndVisible(eUIWnd::UI_Common_Loading) && CGameSceneMgr::Instance() &&
                       IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
            },
            20);
        game.Pass(1);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
        ListenWhileTalked();
    }
    /// Home by the house button.
    void GoHome() {
        CloseWhatIsOpen();
        // Going home takes a few seconds of its own, which work on something else, such as a tree, holds up: she
        // steps away from what she was at first, and tries again when it does not go.
        for (int nTry = 0; nTry < 4 && !IsWndVisible(eUIWnd::UI_Common_Loading); ++nTry) {
            game.HoldFor(nTry % 2 == 0 ? engine::Key::S : engine::Key::W, 0.4f);
            game.Pass(0.5f);
            game.StepUntil([&] { return game.IsShown("Bt_Home"); }, 10);
            game.Click("Bt_Home");
            for (int i = 0; i < 32 && !IsWndVisible(eUIWnd::UI_Common_Loading); ++i) game.Pass(0.25f);
        }
        WaitForThePlace();
    }
    /// The card of an important thing got, put away with its cross.
    void CloseTheCards() {
        for (int i = 0; i < 10; ++i) {
            game.Pass(0.5f);
            if (game.IsShown("Panel_Map/Card/Bt_Close")) {
                Shot("card");
                game.Click("Panel_Map/Card/Bt_Close");
            }
        }
    }
    /// The button of a window that builds or makes, lit or greyed out.
    void PressTheButton(const std::string& szUnder) {
        if (game.IsShown(szUnder + "/Bt_ButtonConfirm")) {
            game.Click(szUnder + "/Bt_ButtonConfirm");
        } else {
            game.Click(szUnder + "/Bt_ButtonBlock");
        }
    }
    /// Picks up that many of what glows about her.
    void PickUpSome(int nCount) {
        int nPicked = 0;
        PickUpUntil([&] { return nPicked++ >= nCount; });
    }
    /// From the bag: the thing of that name, found by tapping what it holds on each tab until its details name it.
    void OpenInTheBag(std::string_view szName) {
        CloseWhatIsOpen();
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
        for (const char* szTab : {"Tab_Gear", "Tab_Food", "Tab_Goods"}) {
            // A tab shows only while the bag holds something of its kind.
            if (!game.IsShown(szTab)) continue;
            game.Click(szTab);
            game.Step(2);
            for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
                if (!pSlot->GetNode().IsActiveInHierarchy() || !pSlot->GetData()) continue;
                game.Click(pSlot->GetNode());
                game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
                if (game.Shown("UI_Game_MaterialDetail/Lb_Name").Get<engine::Text>()->GetText() == szName) return;
                game.Click("UI_Game_MaterialDetail/Bt_Close");
                game.Step(2);
            }
        }
        throw std::runtime_error(fmt::format("the bag holds no {}", szName));
    }
    /// From the bag, the button that puts it in her hand.
    void TakeInHand(std::string_view szName) {
        OpenInTheBag(szName);
        Shot(fmt::format("detail_{}", nShots++));
        game.Click("Bt_Equip");
        game.Step(5);
    }
    /// Escape until the play screen is in front again.
    void CloseWhatIsOpen() {
        for (int i = 0; i < 4 && !IsFront(); ++i) {
            if (IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipNear)) {
                Shot("guide_near");
                // The hint shows the weapon that she has just taken in hand.
                const auto* pWeapon = game.Shown("UI_Game_NewGuide_FirstEquipNear/Img_Weapon").Get<engine::Image>();
                EXPECT_EQ(pWeapon->GetSprite()->key, "icon_club.png");
            }
            if (IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar)) Shot("guide_far");
            game.Press(engine::Key::Escape);
            game.Step(3);
        }
    }
    static bool IsFront() {
        for (eUIWnd eWnd :
             {eUIWnd::UI_Game_Build, eUIWnd::UI_Game_Make, eUIWnd::UI_Game_Character, eUIWnd::UI_Game_MaterialDetail,
              eUIWnd::UI_Game_Collect, eUIWnd::UI_Game_CollectBuildingOutput, eUIWnd::UI_Game_NewGuide_FirstEquipNear,
              eUIWnd::UI_Game_NewGuide_FirstEquipFar})
            if (IsWndVisible(eWnd)) return false;
        return true;
    }

    /// She neither falls nor starves, and in the first ten minutes nothing brings her near to it.
    void Watch() {
        for (const engine::Any& fall : falls.listPayload)
            if (const auto* pDead = fall.Get<eMSG::sFight_Dead>())
                ASSERT_NE(pDead->CustomID_Dead, hero->nCustomID) << "she fell";
        falls.listPayload.clear();
        nLowest = std::min(nLowest, hero->fightObj->GetCurHP());
        if (LivedClock() <= kTenMinutes) nLowestEarly = std::min(nLowestEarly, hero->fightObj->GetCurHP());
    }
    int Bag(int nConfigID) const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag,
                                                                    nConfigID);
    }
    int LivedClock() const { return Systems().clockSystem->GetGameTimeReal().seconds() - nStartClock; }
    static ITaskSystem& Tasks() { return *Systems().taskSystem; }

    /// From the title screen, a new game on Normal: Grandmother's chest emptied, her letter read, and the wood and
    /// stones that the first task asks for picked up, with all else that lies about the yard.
    void ComeHomeAndGather();
    void Play();

    CEntity* hero = nullptr;
    CEventLog falls;
    int nLowest = 100;
    int nStartClock = 0;
    /// The least hit points she had in the first ten minutes.
    int nLowestEarly = 100;
    int nWander = 0;
    int nShots = 0;
};

TEST_F(NewcomerJourney, PlaysTheFirstHourOnNormalFromTheTitleScreenToTheFirstHireByWhatTheScreenShows) {
    try {
        Play();
    } catch (const std::exception&) {
        Shot("stopped");
        throw;
    }
}

// At the workbench's step a newcomer who had her eye on a fire for the night picked the campfire on the plot that the
// marker showed, where the window offered it beside the bench. The fire stood there, the story took it for the bench,
// and the club that came next had no bench to be made at. The plot offers the workbench alone at that step, and
// whatever she puts up there, the club is made next.
TEST_F(NewcomerJourney, PutsUpWhatTheBenchsPlotOffersAtTheBenchsStepAndMakesTheClubNext) {
    try {
        ComeHomeAndGather();
        ListenWhileTalked();
        FollowTheMarker();
        Operate();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 2);
        std::vector<std::string> listOffered;
        for (auto* pRow : game.Shown("ScrollList_Building").GetAllInChildren<CScrollListItem>())
            if (pRow->GetNode().IsActiveInHierarchy())
                for (auto* pText : pRow->GetNode().GetAllInChildren<engine::Text>())
                    if (pText->GetNode().Name() == "Lb_Name") listOffered.push_back(pText->GetText());
        Shot("bench_plot_offers");
        EXPECT_THAT(listOffered, testing::ElementsAre("工作台"));
        CloseWhatIsOpen();

        const bool bFireOffered = std::ranges::find(listOffered, "篝火") != listOffered.end();
        BuildWhereMarked(bFireOffered ? "篝火" : "工作台", "bench_plot_build");
        ListenWhileTalked();
        Shot("bench_plot_built");
        MakeAt("木棒", "bench_plot_club", /*bOpensOnIt=*/true);
        TakeInHand("木棒");
        ListenWhileTalked();
        EXPECT_TRUE(Tasks().IsFinishTask(kClubTask));
    } catch (const std::exception&) {
        Shot("bench_plot_stopped");
        throw;
    }
}

void NewcomerJourney::ComeHomeAndGather() {
    game.Launch();
    Shot("01_title");
    game.Click("Bt_Normal");
    game.StepUntil(
        [] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter) && !IsWndVisible(eUIWnd::UI_Common_Loading); },
        30);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    nStartClock = Systems().clockSystem->GetGameTimeReal().seconds();
    game.Pass(1);
    Shot("02_home");

    // The task panel says to read Grandmother's letter, and the marker stands over her chest.
    EXPECT_TRUE(game.Sees("外婆的信"));
    FollowTheMarker("03_to_the_chest");
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Collect); });
    Shot("04_chest");
    // She takes what is in it, one by one, and puts the chest away; the letter comes up.
    for (int i = 0; i < 12; ++i) {
        engine::Node* pSlot = nullptr;
        for (auto* pItem : game.Shown("ScrollList_Drop").GetAllInChildren<CUIMaterialItem>())
            if (pItem->GetNode().IsActiveInHierarchy() && pItem->GetData()) pSlot = &pItem->GetNode();
        if (!pSlot) break;
        game.Click(*pSlot);
        game.Step(3);
    }
    game.Click("UI_Game_Collect/Widget_OpenEffect/Bt_Close");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Letter); });
    Shot("05_letter");
    game.Click("UI_Game_Letter/Bt_Close");
    ListenWhileTalked();
    game.Pass(1);
    Shot("06_gather");
    // Wood and stones lie about the yard.
    EXPECT_TRUE(game.Sees("捡柴拾石"));
    FollowTheMarker();
    ASSERT_TRUE(PickUpUntil([] { return Tasks().IsFinishTask(102); })) << "nothing more to pick up";
    // And the rest of what lies about, while she is at it.
    PickUpAllThatGlows();
    Shot("07_picked_up");
}

void NewcomerJourney::Play() {
    ComeHomeAndGather();

    // The workbench, on the plot that the marker shows.
    ListenWhileTalked();
    BuildWhereMarked("工作台", "08_build_window");
    ListenWhileTalked();

    // A club, made at the workbench from what lies about, and taken in hand.
    MakeAt("木棒", "09_make_club", /*bOpensOnIt=*/true);
    TakeInHand("木棒");
    ListenWhileTalked();
    game.Pass(1);
    Shot("10_guide");
    CloseWhatIsOpen();
    ListenWhileTalked();

    // A campfire on the plot that the marker moves to.
    BuildWhereMarked("篝火", "11_build_fire");
    ListenWhileTalked();
    Shot("12_after_fire");

    // The boar in the woods south-west of the gate: she goes out by the gate, since the fences hold the yard shut
    // elsewhere, the marker leads on from there, and she fights the boar when it comes at her.
    Walk({20, 7});
    FollowTheMarker("13_to_the_boar", [&] { return BeastInSight() && Away(*BeastInSight()) < 3; });
    Shot("14_boar");
    for (int nSwing = 0; nSwing < 60 && Bag(kRawMeat) == 0; ++nSwing) {
        engine::Node* pBoar = ComingAtHer() ? ComingAtHer() : BeastInSight();
        if (!pBoar) {
            FollowTheMarker(nullptr, [&] { return BeastInSight() != nullptr; });
            continue;
        }
        if (Away(*pBoar) > 1.1f) Walk(engine::Vec2(pBoar->Position()), [&] { return Away(*pBoar) < 1.0f; });
        StrikeWithStick(game, hero->GetNode(), *pBoar, 0.8f);
        if (nSwing == 2) Shot("14_boar_fight");
        Watch();
    }
    ASSERT_GT(Bag(kRawMeat), 0);
    game.Pass(1);
    Shot("15_boar_down");
    // The marker goes back to the fire, where the meat roasts: in by the gate.
    Walk({20, 7});
    MakeAt("烤肉", "16_roast");
    ListenWhileTalked();
    EXPECT_TRUE(Tasks().IsFinishTask(kRoastTask));
    OpenInTheBag("烤肉");
    game.Click("Bt_Use");
    game.Step(5);
    Shot("17_ate");
    CloseWhatIsOpen();
    ListenWhileTalked();

    // First what an axe, a slingshot and pebbles take, counted on the task panel: she picks up where the markers lead
    // until the bag holds it all. Where the yard's piles have left her enough already, it is done as it comes up, and
    // its name comes up in the notice of a task done once the roast's has gone.
    bool bToolsTaskSeen = false;
    for (int i = 0; i < 50 && !(bToolsTaskSeen = game.Sees("木头、石头和草茎")); ++i) game.Pass(0.1f);
    EXPECT_TRUE(bToolsTaskSeen);
    GatherForTheTask(kWhatTheToolsTake, "18_what_the_tools_take");

    // An axe, a slingshot and pebbles for it at the workbench; the slingshot goes into her hand.
    MakeAt("石斧", "18_axe");
    MakeAt("弹弓", "19_slingshot");
    for (int i = 0; i < 5; ++i) MakeAt("石子", i == 0 ? "20_pebble" : nullptr);
    TakeInHand("弹弓");
    ListenWhileTalked();
    game.Pass(1);
    Shot("21_guide_far");
    CloseWhatIsOpen();
    ListenWhileTalked();
    Shot("22_off_to_the_forest");

    // The forest, by the signpost that the marker shows and the valley's map.
    SetOutFor("松风林", "23_valley_map");
    Shot("24_forest");
    // Old Pine, whom the marker shows, and then his chest, which he tells her to help herself from.
    FollowTheMarker("25_to_old_pine");
    Operate();
    ListenWhileTalked();
    FollowTheMarker("26_to_the_chest");
    Operate();
    game.Pass(2);
    ListenWhileTalked();
    CloseTheCards();
    // Wood, from what lies about and a pine with a rag round it, which the axe in her bag fells.
    ASSERT_TRUE(PickUpUntil([] { return Tasks().IsFinishTask(kForestTask); }, /*bFell=*/true))
        << "nothing more to pick up";
    Shot("27_forest_done");
    ListenWhileTalked();

    // Lantern Town next: home by the house button, and out again by the signpost.
    GoHome();
    SetOutFor("灯笼镇", nullptr);
    Shot("28_town");
    FollowTheMarker("29_to_aunt_gui");
    Shot("30_aunt_gui");
    Operate();
    game.Pass(1.5f);
    Shot("31_aunt_gui_talks");
    const CEventLog told({eMSG::ShowTips_Drop});
    ListenWhileTalked();
    EXPECT_TRUE(Tasks().IsFinishTask(kTownTask));
    // Her welcome money comes with the line of what came into the bag.
    Shot("31_welcome_money");
    EXPECT_TRUE(std::ranges::any_of(told.listPayload, [](const engine::Any& tip) {
        const auto* pTip = tip.Get<eMSG::sShowTips_Drop>();
        return pTip && pTip->szText.find("×20") != std::string::npos;
    })) << "Aunt Gui's coins arrive without a word";

    // Home to put up a tent for a worker: the build window says what it wants, and the workbench makes it.
    GoHome();
    ListenWhileTalked();
    // Home again, where what lies about has come again, she picks it up before she looks at the task.
    PickUpAllThatGlows();
    // The task panel counts the cloth and the rope, which the workbench makes of the fibre that it names, and the
    // marker stands over the bench while it counts them; then the wood, where the markers lead, and the tent's plot is
    // marked.
    Shot("32_what_the_tent_takes");
    EXPECT_TRUE(game.Sees("布和绳子在工作台用草茎做：1布要4草茎，1绳子要3草茎，共11草茎。"));
    for (const char* szName : {"布", "布", "绳子"}) MakeAt(szName, nullptr);
    GatherForTheTask(kWhatTheTentTakes, nullptr);
    FollowTheMarker("32_to_the_tent");
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Build); }, 2);
    game.Click(Entry("ScrollList_Building", "帐篷"));
    game.Step(2);
    Shot("33_tent_needs");
    CloseWhatIsOpen();
    BuildWhereMarked("帐篷", "34_build_tent");
    ListenWhileTalked();
    EXPECT_TRUE(Tasks().IsFinishTask(kTentTask));

    // In town Dashu waits to be hired.
    SetOutFor("灯笼镇", nullptr);
    FollowTheMarker("35_to_dashu");
    Operate();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_WorkerInviteSingle); }, 2);
    Shot("36_hire");
    game.Click("UI_Game_WorkerInviteSingle/Bt_Confirm");
    ListenWhileTalked();
    EXPECT_TRUE(Tasks().IsFinishTask(kHireTask));
    CloseWhatIsOpen();
    Shot("37_hired");
    EXPECT_GT(nLowest, 0);
    RecordProperty("lowest_hp", nLowest);
    RecordProperty("lowest_hp_in_the_first_ten_minutes", nLowestEarly);
    fmt::print("lowest hit points {} ({} in the first ten minutes), {} game minutes\n", nLowest, nLowestEarly,
               LivedClock() / 60);
    RecordProperty("game_minutes", LivedClock() / 60);
}

}  // namespace
