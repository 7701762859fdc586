#include <algorithm>
#include <initializer_list>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "combat/entity.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/monster_info.h"
#include "hud/world/hud_cover.h"
#include "journeys/setting_out.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// Wider than any part of a person, in world units.
constexpr float kUnbounded = 100;

class NamePlates : public testing::Test {
protected:
    static engine::Node& Ahe() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    /// The words on Ahe's own plate under her feet.
    static std::string OwnName() {
        engine::Node* pPlate = Ahe().Find("NamePlate");
        const engine::Node* pLabel = pPlate ? pPlate->FindChild("Lb_Name") : nullptr;
        return pLabel ? pLabel->Get<engine::WorldText>()->GetText() : std::string();
    }

    /// Whether that is drawn over any of Ahe: her body, or the name and bars about her.
    static bool OnAhe(const engine::Node& thing) {
        for (const auto* pDrawn : thing.GetAllInChildren<engine::Renderer>()) {
            for (const auto* pPart : Ahe().GetAllInChildren<engine::Renderer>()) {
                // Her light in the night has no bounds of its own.
                if (pPart->WorldBounds().Size().x > kUnbounded || !pPart->GetNode().IsActiveInHierarchy()) continue;
                if (pDrawn->WorldBounds().Overlaps(pPart->WorldBounds())) return true;
            }
        }
        return false;
    }

    void ArriveHomeInEnglish() {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    Game game;
};

// A newcomer who starts in Chinese and picks English in the settings sees her own name, and the names over the
// heads of the people about her, change with the rest.
TEST_F(NamePlates, AhesOwnPlateNamesHerInTheLanguageChosenInTheSettings) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    ASSERT_EQ(OwnName(), "阿禾");
    PickTheLanguageInTheSettings(game, "English");
    game.Pass(0.5f);
    game.Screenshot("names/own_name_after_the_settings");
    EXPECT_EQ(OwnName(), "Ahe");
    EXPECT_TRUE(game.Sees("Sentry (120)")) << "and the sentry by the gate his";
}

// Walking about the yard behind the board for going out together, the board's name climbs over Ahe's head wherever
// she stands under it, and settles back once she has walked on.
TEST_F(NamePlates, TheBoardsNameClimbsOverAheWhereSheWalksUnderIt) {
    ArriveHomeInEnglish();
    const engine::Node& label = *engine::Scenes::FindNode("NoticeBoard")->FindChild("Label");
    const engine::Vec3 v3Home = label.Position();
    for (const float fY : {9.0f, 9.4f, 9.8f}) {
        for (const float fX : {22.8f, 23.6f, 24.4f, 25.2f}) {
            SCOPED_TRACE(testing::Message() << fX << ", " << fY);
            WalkRoundWithKeys(game, Ahe(), {fX, fY}, {.fReach = 0.2f});
            game.Pass(0.3f);
            EXPECT_FALSE(OnAhe(label));
            if (fX == 23.6f && fY == 9.4f) game.Screenshot("names/board_name_over_ahe");
        }
    }
    WalkRoundWithKeys(game, Ahe(), {20, 11}, {.fReach = 0.3f});
    game.Pass(0.3f);
    EXPECT_EQ(label.Position(), v3Home);
}

constexpr int kOldPine = 401;

/// Ahe sets out for the pine forest on her first day, and comes in along the path from the clearing.
class OldPinesName : public SettingOutJourney {
protected:
    OldPinesName() { game.ResizeScreen(1280, 720); }

    static CUIMonsterInfo& PlateOf(int nKind) {
        for (CUIMonsterInfo* pInfo : engine::EnabledOfKind<CUIMonsterInfo>()) {
            const CEntity* pEntity = pInfo->GetNode().GetInParents<CEntity>();
            if (pEntity && pEntity->nConfigID == nKind) return *pInfo;
        }
        throw std::runtime_error("no such plate");
    }
};

// Old Pine puts his record on as she comes in and comes down to the front of his yard: standing there, below the task
// panel, his name is read beside the panel rather than hidden under it, and it is his own name in the language she
// plays in.
TEST_F(OldPinesName, HisNameIsReadWhileHeStandsOnceHisRecordIsOn) {
    SetOutFor(kForest, "松风林");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    WalkTo({24, 13.6f});
    WalkTo({17.6f, 14.2f});
    const engine::Node& pine = PlateOf(kOldPine).GetNode().GetInParents<CEntity>()->GetNode();
    game.StepUntil([&] { return glm::distance(engine::Vec2(pine.Position()), engine::Vec2{13.4f, 12.4f}) < 0.1f; }, 10);
    game.Pass(1);
    game.Screenshot("names/old_pine_once_his_record_is_on");
    const engine::Node& name = *PlateOf(kOldPine).GetRoot()->FindChild("Lb_Name");
    EXPECT_TRUE(name.IsActiveInHierarchy());
    EXPECT_EQ(name.Get<engine::WorldText>()->GetColor().a, 1) << "hidden under a control";
    EXPECT_TRUE(game.Sees("Old Pine (60)"));
}

}  // namespace

namespace {

/// Two sentries of the yard stand side by side, near enough for their names to meet, beside Ahe.
class CrowdedNames : public NamePlates {
protected:
    static engine::Node& NameOf(engine::Node& sentry) { return *sentry.Find("Root_Enemy")->FindChild("Lb_Name"); }
    /// What the name and its plate cover, in world units.
    static engine::Rect BoxOf(engine::Node& sentry) {
        engine::Rect box = NameOf(sentry).Get<engine::Renderer>()->WorldBounds();
        for (const auto* pPart : NameOf(sentry).GetAllInChildren<engine::Renderer>()) {
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        return box;
    }
};

// The names over the heads of the one-player game climb over one another as the names in the places for two do,
// so that two people who stand together can both be read.
TEST_F(CrowdedNames, TheNamesOfTwoWhoStandTogetherCanBothBeRead) {
    ArriveHomeInEnglish();
    const engine::Vec3 v3Ahe = Ahe().Position();
    const auto sentry = [&](float fX) -> engine::Node& {
        return Spawn(fmt::format("{{from: combat/creatures/guard, at: [{}, {}]}}", v3Ahe.x + fX, v3Ahe.y + 2.5f));
    };
    engine::Node& first = sentry(-0.3f);
    engine::Node& second = sentry(0.3f);
    game.Pass(0.5f);
    game.Screenshot("names/two_sentries");
    ASSERT_TRUE(NameOf(first).IsActiveInHierarchy());
    EXPECT_GT(BoxOf(first).Size().x, 0);
    EXPECT_FALSE(BoxOf(first).Overlaps(BoxOf(second)));
}

}  // namespace

namespace {

/// Two of one kind who walk together: the lane's two sentries, who walk below the gate, or the wallow's two boars.
class NamesOfOneKind : public CrowdedNames {
protected:
    /// The children of that node of the place by those names.
    static std::vector<engine::Node*> Of(std::string_view szGroup, std::initializer_list<std::string_view> listName) {
        std::vector<engine::Node*> list;
        engine::Node* pGroup = engine::Scenes::FindNode(szGroup);
        for (const std::string_view szName : listName) {
            if (engine::Node* pNode = pGroup ? pGroup->FindChild(szName) : nullptr) list.push_back(pNode);
        }
        return list;
    }
    /// Whether the name is seen now.
    static bool NameSeen(engine::Node& owner) {
        const engine::Node& name = NameOf(owner);
        return name.IsActiveInHierarchy() && name.Get<engine::WorldText>()->GetColor().a > 0;
    }
    /// Steps for that long, looking at every tenth of a second whether the two names, both seen, lie one on the other.
    /// Keeps the looks at which they stood both seen and near each other, and how near they came, in world units.
    void WatchTheNames(const std::vector<engine::Node*>& listOwner, float fSeconds, std::string_view szWhere) {
        if (listOwner.size() < 2) {
            ADD_FAILURE() << szWhere << ": not two of them";
            return;
        }
        engine::Node& one = *listOwner[0];
        engine::Node& other = *listOwner[1];
        for (float fPassed = 0; fPassed < fSeconds; fPassed += 0.1f) {
            game.Pass(0.1f);
            if (!one.IsActiveInHierarchy() || !other.IsActiveInHierarchy() || !NameSeen(one) || !NameSeen(other))
                continue;
            const engine::Rect a = BoxOf(one);
            const engine::Rect b = BoxOf(other);
            const float fApart = glm::length(a.Center() - b.Center());
            fNearest = std::min(fNearest, fApart);
            if (fApart < kNear) ++nNear;
            if (a.Overlaps(b)) {
                ADD_FAILURE() << szWhere << ": the two names lie one on the other at " << fPassed << " s";
                game.Screenshot("names/two_of_one_kind_meet");
                return;
            }
        }
    }

    /// World units between the middles of two names that count as near: a name's width.
    static constexpr float kNear = 1.5f;
    int nNear = 0;
    float fNearest = 1e9f;
};

// The playtest saw the names of the lane's two sentries lie one on the other as they walked past the gate at night,
// come down to look at her. She walks to the lane below the gate and waits there, walks along it by their beats, by
// day and again after a nap into the night; at every look both names that are seen stand apart.
TEST_F(NamesOfOneKind, TheTwoSentriesNamesNeverLieOneOnTheOtherAsTheyWalkPastTheGate) {
    ArriveHomeInEnglish();
    engine::Node& ahe = Ahe();
    const std::vector<engine::Node*> listSentry = Of("LaneWatch", {"Guard", "Club"});
    const auto round = [&](std::string_view szWhen) {
        WalkRoundWithKeys(game, ahe, {17.6f, 6.2f}, {.fReach = 0.3f});
        WatchTheNames(listSentry, 1, fmt::format("{}, at the gate", szWhen));
        WalkRoundWithKeys(game, ahe, {18.2f, 4.2f}, {.fReach = 0.3f});
        WatchTheNames(listSentry, 12, fmt::format("{}, waiting in the lane", szWhen));
        game.Screenshot(fmt::format("names/lane_sentries_{}", szWhen));
        WalkRoundWithKeys(game, ahe, {21.5f, 3.2f}, {.fReach = 0.3f});
        WatchTheNames(listSentry, 6, fmt::format("{}, at the east end of the beat", szWhen));
        WalkRoundWithKeys(game, ahe, {17.2f, 4.0f}, {.fReach = 0.3f});
        WatchTheNames(listSentry, 8, fmt::format("{}, back below the gate", szWhen));
    };
    round("by_day");
    NapInTheHayUntil(game, ahe, [] { return Systems().clockSystem->IsCurDayOrNight() == eClockDayAndNight::Night; });
    round("at_night");
    std::cout << "looks with the names near each other: " << nNear << "; nearest: " << fNearest << "\n";
    EXPECT_GT(nNear, 0) << "the two sentries never came near each other: the walk tried nothing";
}

// The playtest saw the names of the wood's boars lie one on the other. She walks into the wood to the wallow's west
// edge and waits there as its two boars root about, then at its south-west and north-west corners.
TEST_F(NamesOfOneKind, TheWallowsTwoBoarsNamesNeverLieOneOnTheOther) {
    ArriveHomeInEnglish();
    TravelTo(game, kForest);
    engine::Node& ahe = Ahe();
    std::vector<engine::Node*> listBoar;
    // The wild boars of the wood: the wallow's two.
    constexpr int kWildBoar = 106;
    for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
        if (pEntity->nConfigID == kWildBoar) listBoar.push_back(&pEntity->GetNode());
    }
    ASSERT_EQ(listBoar.size(), 2U);
    for (const engine::Vec2& v2Stand : {engine::Vec2{30, 18.5f}, engine::Vec2{31.5f, 16.5f}, engine::Vec2{32, 19.5f}}) {
        WalkRoundWithKeys(game, ahe, v2Stand, {.fReach = 0.3f});
        WatchTheNames(listBoar, 10, fmt::format("standing at {}, {}", v2Stand.x, v2Stand.y));
    }
    game.Screenshot("names/wallow_boars");
    std::cout << "looks with the names near each other: " << nNear << "; nearest: " << fNearest << "\n";
    EXPECT_GT(nNear, 0) << "the two boars never came near each other: the walk tried nothing";
}

}  // namespace

namespace {

/// The most screen pixels at 1280 by 720 between the top of a creature's body and the plate under its name: about half
/// the height of a walker, whose body is drawn some sixty pixels high, so that the name is read as its own. The name
/// stands over the body in its resting pose; the arms that swing as it walks and turns move its top a few pixels more.
constexpr float kMostGap = 36;

/// Screen pixels up from the bottom of the screen to that height of the world.
float ScreenHeightOf(float fWorldY) {
    return engine::Camera::Main()->WorldToScreen({0, fWorldY}).y;
}

/// The top of what a creature's body is drawn with now, its head, trunk and limbs, without what it holds in them or
/// its shadow on the ground.
float BodyTop(engine::Node& creature) {
    float fTop = creature.Position().y;
    const engine::Node* pBody = creature.FindChild("Body");
    if (!pBody) return fTop;
    pBody->VisitInChildren<engine::SpriteRenderer>([&](const engine::SpriteRenderer& piece) {
        if (piece.GetNode().Parent() != pBody || piece.SortingOrder() <= 0 || !piece.IsActiveAndEnabled()) return;
        fTop = std::max(fTop, piece.WorldBounds().max.y);
    });
    return fTop;
}

using NamesOverTheirOwners = NamesOfOneKind;

// The playtest saw the name of the yard's boar float some ninety pixels over it, and a sentry's stand nearer a pig than
// him, so that a newcomer could not tell whose name it was. From inside the fence by the gate, where she first sees
// the boar's wood to the west and the lane's sentries to the south-east, each name stands just over its owner as they
// roam and turn, while its owner is in the open; one who walks in under the move stick has his name clear of it.
TEST_F(NamesOverTheirOwners, TheYardBoarsAndTheSentriesNamesStandJustOverThem) {
    ArriveHomeInEnglish();
    WalkRoundWithKeys(game, Ahe(), {12.5f, 9}, {.fReach = 0.3f});
    std::vector<engine::Node*> listOwner = Of("BoarDen", {"Boar"});
    for (engine::Node* pSentry : Of("LaneWatch", {"Guard", "Club"})) listOwner.push_back(pSentry);
    ASSERT_EQ(listOwner.size(), 3u);
    std::map<std::string, std::pair<float, float>> mapGaps;
    for (float fPassed = 0; fPassed < 8; fPassed += 0.1f) {
        game.Pass(0.1f);
        if (fPassed < 0.05f) game.Screenshot("names/yard_boar_and_sentries");
        for (engine::Node* pOwner : listOwner) {
            if (!pOwner->IsActiveInHierarchy() || !NameSeen(*pOwner)) continue;
            const std::optional<engine::Rect> body = BodyBox(*pOwner);
            const engine::Camera& camera = *engine::Camera::Main();
            const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
            if (body && std::ranges::any_of(listControl, [&](const engine::Rect& c) {
                    return c.Overlaps(ScreenRectOf(camera, *body));
                })) {
                const engine::Rect plate = ScreenRectOf(camera, BoxOf(*pOwner));
                EXPECT_TRUE(std::ranges::none_of(listControl, [&](const engine::Rect& c) { return c.Overlaps(plate); }))
                    << pOwner->Name() << ": its name lies under a control with it";
                continue;
            }
            const float fGap = ScreenHeightOf(BoxOf(*pOwner).min.y) - ScreenHeightOf(BodyTop(*pOwner));
            auto [it, bNew] = mapGaps.try_emplace(std::string(pOwner->Name()), fGap, fGap);
            it->second = {std::min(it->second.first, fGap), std::max(it->second.second, fGap)};
        }
    }
    for (const char* szOwner : {"Boar", "Guard", "Club"}) {
        ASSERT_TRUE(mapGaps.contains(szOwner)) << szOwner << "'s name was never seen";
        const auto [fLeast, fMost] = mapGaps[szOwner];
        std::cout << szOwner << ": its name " << fLeast << " to " << fMost << " pixels over it\n";
        EXPECT_GE(fLeast, 0) << szOwner << ": its name lay on its body";
        EXPECT_LE(fMost, kMostGap) << szOwner << ": its name floated over it";
    }
}

}  // namespace
