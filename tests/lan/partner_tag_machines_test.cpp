#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "combat/fight/hit_rules.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/world/hud_cover.h"
#include "hud/world/label_stacking.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "lan/player/partner_tag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/game/marker_checks.h"
#include "support/game/resting_numbers.h"
#include "support/two_machines.h"
#include "world/points/point_displays.h"

namespace {

using LAN::CLanEntity;
using LAN::CLanMainCharacter;

constexpr engine::Vec3 kHostAt{0, 0, 0};
constexpr engine::Vec3 kClientAt{2.5f, 0, 0};

/// The friend's tag over the head in a fight: the friend bleeds and is struck, and the host's screen shows the buff's
/// icon and the number over the friend without either of them on the tag.
class LanPartnerTag : public LanAtHomeTest {
protected:
    static CLanEntity& Own() { return LanPlayers::Own(); }
    static CLanEntity& Other() { return LanPlayers::Other(); }
    /// What the tag's words and plate cover, in world units.
    static engine::Rect TagBox() {
        engine::Rect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Renderer* pPart :
             Other().GetNode().Find("PartnerTag")->GetAllInChildren<engine::Renderer>()) {
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        return box;
    }
    /// The buff slots shown over the friend, in world units.
    static std::vector<engine::Rect> BuffSlots() {
        std::vector<engine::Rect> list;
        for (const CBuffWorldUIItem* pSlot : engine::EnabledOfKind<CBuffWorldUIItem>()) {
            list.push_back(pSlot->GetNode().GetRect().WorldRect());
        }
        return list;
    }
    /// What the body of that character covers, in world units.
    static engine::Rect BodyBox(CLanEntity& entity) {
        engine::Rect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const engine::Renderer* pPart : entity.GetNode().FindChild("Body")->GetAllInChildren<engine::Renderer>()) {
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        return box;
    }
    /// What the numbers flying now cover, their bursts included, each part apart, in world units, with the canvas
    /// that draws them.
    struct sNumber {
        engine::Rect rect;
        engine::Renderer* pCanvas;
    };
    static std::vector<sNumber> Numbers() {
        std::vector<sNumber> list;
        for (const CUIFightFlyText* pNumber : engine::EnabledOfKind<CUIFightFlyText>()) {
            if (!pNumber->isWorking()) continue;
            auto* pCanvas = pNumber->GetNode().GetInParents<engine::WorldCanvas>();
            for (engine::Node* pPart : pNumber->GetNode().Children()) {
                if (pPart->IsActiveInHierarchy() && pPart->FindRect())
                    list.push_back({pPart->GetRect().WorldRect(), pCanvas});
            }
        }
        return list;
    }
    /// The highest that a number flying now reaches, in world units; far below when none flies.
    static float HighestNumber() {
        float fTop = -1e9f;
        for (const sNumber& number : Numbers()) fTop = std::max(fTop, number.rect.max.y);
        return fTop;
    }
    /// What the friend's bars cover, in world units.
    static engine::Rect BarsBox() {
        engine::Rect box{engine::Vec2(1e9f), engine::Vec2(-1e9f)};
        for (const char* szBar : {"Slider_HP", "Slider_Energy"}) {
            for (const engine::Renderer* pPart : Other().GetNode().Find(szBar)->GetAllInChildren<engine::Renderer>()) {
                box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
            }
        }
        return box;
    }
    /// The friend's game: it joins at home, does what it is given once both players are awake, and leaves.
    void PlayTheFriend(const std::function<void(Game&)>& play, std::initializer_list<const char*> listSpawnable = {}) {
        Client([&] {
            Game client(Seed());
            engine::NetworkManager& manager = OpenAtHome(client, listSpawnable);
            manager.StartClient();
            LanPlayers::StepUntilBothAwake(client);
            client.Pass(0.5f);
            play(client);
            manager.StopClient(false);
        });
    }
    /// The host's game, with its player at the middle and the friend's where given, once both are awake.
    void HostWithTheFriendAt(Game& host, engine::Vec3 v3FriendAt,
                             std::initializer_list<const char*> listSpawnable = {}) const {
        engine::NetworkManager& manager = OpenAtHome(host, listSpawnable);
        LanPlayers::HostWithPlayers(host, manager, kHostAt, v3FriendAt);
        LanPlayers::StepUntilBothAwake(host);
    }
};

// The tag stands close over the friend's bars, under the row of buff icons, where no icon lies on it; the numbers of a
// blow fly up beside it on either side, behind it, so that it can be read at every frame of a fight.
TEST_F(LanPartnerTag, TheBuffIconsAndNumbersOverTheFriendInAFightLeaveTheTagOverTheirHeadToBeRead) {
    limitSeconds = 120;
    PlayTheFriend([](Game& client) {
        Own().buffPart->AddBuff(kBleeding, &Own());
        // Struck as hard as a blow can strike, which throws its number highest.
        const engine::Vec3 v3At = Own().GetNode().Position();
        Own().fightObj->FlyText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 12, 1, {1, 0, 0}, false, v3At));
        Own().fightObj->FlyText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 12, 1, {-1, 0, 0}, false, v3At));
        // The host, slower in the sanitizer builds, watches the fight for a while after it sees the bleeding.
        client.Pass(3 * Slowness());
    });

    Game host(Seed());
    HostWithTheFriendAt(host, kClientAt);
    host.StepUntil([] { return Other().buffPart->BuffWorldUI()->Item(kBleeding) != nullptr; }, 5);
    float fHighest = -1e9f;
    int nPassing = 0;
    bool bShot = false;
    for (int nFrame = 0; nFrame < 1.5f * engine::kFramesPerSecond; ++nFrame) {
        host.Step();
        const engine::Rect tag = TagBox();
        for (const engine::Rect& slot : BuffSlots()) EXPECT_FALSE(slot.Overlaps(tag)) << "a buff icon on the tag";
        // A number that passes by the tag goes behind it.
        for (const sNumber& number : Numbers()) {
            if (!number.rect.Overlaps(tag)) continue;
            ++nPassing;
            ASSERT_NE(number.pCanvas, nullptr);
            for (engine::Renderer* pPart : Other().GetNode().Find("PartnerTag")->GetAllInChildren<engine::Renderer>())
                EXPECT_TRUE(engine::DrawnOver(*pPart, *number.pCanvas)) << "a number drawn over the tag";
        }
        fHighest = std::max(fHighest, HighestNumber());
        if (!bShot && HighestNumber() > 0) {
            host.Screenshot("lan/partner_tag_in_a_fight");
            bShot = true;
        }
    }
    EXPECT_FALSE(BuffSlots().empty()) << "the friend's bleeding shows";
    EXPECT_GT(fHighest, Other().GetNode().Position().y) << "the numbers flew";
    EXPECT_GT(fHighest, TagBox().min.y) << "the numbers flew up beside the tag";
    EXPECT_GT(nPassing, 0) << "a burst passed by the tag";
    const float fOverTheBars = TagBox().min.y - BarsBox().max.y;
    EXPECT_GT(fOverTheBars, 0) << "the tag on the friend's bars";
    EXPECT_LT(fOverTheBars, 0.1f) << "the tag far over the friend's bars, where it reads as another's";
    host.Screenshot("lan/partner_tag_in_a_fight_late");
    StepUntilTheClientEnds(host);
}

// A playtest saw a hit number drawn over the move stick's ring. In a place for two, each player strikes round the
// sticks of their own screen, and every number, one's own and the friend's as it reaches this machine, is hidden while
// it lies on a stick and seen once clear of it, on both screens.
TEST_F(LanPartnerTag, AHitNumberGoesUnderTheSticksWhileItCrossesThem) {
    limitSeconds = 120;
    const auto StrikeRoundTheSticks = [](Game& game, const char* szShot) {
        const engine::Camera& camera = *engine::Camera::Main();
        std::vector<engine::Rect> listStick;
        for (const char* szStick : {"Joystick_Move/Back", "Joystick_Attack/Back"}) {
            const engine::Rect ring = game.Shown(szStick).GetRect().WorldRect();
            listStick.push_back(ring);
            for (const engine::Vec2& v2From :
                 {engine::Vec2{ring.min.x - 40, ring.min.y - 40}, engine::Vec2{ring.max.x + 40, ring.min.y - 40},
                  engine::Vec2{ring.Center().x, ring.min.y - 60}}) {
                for (const float fDir : {1.0f, -1.0f}) {
                    Own().fightObj->FlyText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 17, 1, {fDir, 0, 0},
                                                              false, engine::Vec3{camera.ScreenToWorld(v2From), 0}));
                }
            }
        }
        NumbersByTheControls numbers;
        numbers.Watch(game, listStick, szShot);
        EXPECT_EQ(numbers.nSeenOver, 0) << "times a number was seen over a stick";
        EXPECT_GT(numbers.nHiddenUnder, 0) << "a number crossed a stick";
        EXPECT_GT(numbers.nSeenClear, 0) << "the numbers are seen clear of the sticks";
    };
    PlayTheFriend([&](Game& client) {
        StrikeRoundTheSticks(client, "lan/hit_numbers_by_the_sticks_client");
        client.Pass(1);
    });

    Game host(Seed());
    HostWithTheFriendAt(host, kClientAt);
    host.Pass(0.5f);
    StrikeRoundTheSticks(host, "lan/hit_numbers_by_the_sticks_host");
    StepUntilTheClientEnds(host);
}

// The numbers of blows came to rest clear of this machine's own hit points in the game alone, but in a place for two
// they rested on the friend's bars under the tag, and on one's own bars there, which are of the friend's kind. On the
// host's screen, each number of a run of blows from every side, over the friend and over one's own character, comes to
// rest clear of that character's tag and bars.
TEST_F(LanPartnerTag, TheNumbersOfBlowsComeToRestClearOfTheTagAndTheBarsOfBothPlayers) {
    limitSeconds = 120;
    // Blows from every side, of every weight, one in a quarter of a second.
    const auto Strike = [](Game& game, CLanEntity& struck) {
        for (int nBlow = 0; nBlow < 12; ++nBlow) {
            const float fAngle = 0.55f * static_cast<float>(nBlow);
            const engine::Vec3 v3Dir{std::cos(fAngle), std::sin(fAngle), 0};
            struck.fightObj->FlyText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 3 + 7 * nBlow, 1, v3Dir, false,
                                                       struck.GetNode().Position()));
            game.Pass(0.25f);
        }
    };
    PlayTheFriend([&](Game& client) {
        Strike(client, Own());
        client.Pass(2 * Slowness());
    });

    Game host(Seed());
    HostWithTheFriendAt(host, {5, 0, 0});
    RestingNumbers onFriend, onOwn;
    host.afterEachFrame = [&] {
        const auto Parts = [](CLanEntity& entity, std::initializer_list<const char*> listName) {
            std::vector<const engine::Node*> list;
            for (const char* szName : listName) list.push_back(entity.GetNode().Find(szName));
            return list;
        };
        onFriend.Check(Other().GetNode(), Parts(Other(), {"PartnerTag", "Slider_HP", "Slider_Energy"}));
        if (onFriend.bNewSide && onFriend.setSides.size() == 2) host.Screenshot("lan/numbers_by_the_friends_tag");
        onOwn.Check(Own().GetNode(), Parts(Own(), {"Slider_HP", "Slider_Energy"}));
    };
    Strike(host, Own());
    host.Pass(1);
    host.afterEachFrame = nullptr;
    EXPECT_GT(onFriend.nChecked, 6) << "numbers came to rest by the friend";
    EXPECT_EQ(onFriend.nOverlaps, 0) << "times a number lay on the friend's tag or bars, of " << onFriend.nChecked;
    EXPECT_GT(onOwn.nChecked, 6) << "numbers came to rest by one's own character";
    EXPECT_EQ(onOwn.nOverlaps, 0) << "times a number lay on one's own bars, of " << onOwn.nChecked;
    StepUntilTheClientEnds(host);
}

// Two newcomers by the porcupine king saw the friend's tag on a porcupine's body, under its name and over the king's
// bar, and the two porcupines' bars on each other: on the host's screen, as a hurt porcupine and its king walk over and
// round the friend, frame by frame, the tag keeps close over the friend's bars, no name or bar of theirs lies on it,
// and no two of the bars lie on each other.
TEST_F(LanPartnerTag, ThePorcupinesRoundTheFriendGiveWayToTheTagAndKeepTheirBarsApart) {
    limitSeconds = 120;
    const std::initializer_list<const char*> listPorcupines{"lan_haozhu.prefab", "lan_haozhuwang.prefab"};
    PlayTheFriend([](Game& client) { client.Pass(6); }, listPorcupines);

    Game host(Seed());
    HostWithTheFriendAt(host, kClientAt, listPorcupines);
    host.Pass(0.5f);
    const engine::Vec3 v3Friend = Other().GetNode().Position();
    std::vector<engine::Node*> listPorcupine;
    for (const char* szPorcupine : listPorcupines) {
        engine::Node* pPorcupine = engine::NetSpawn(szPorcupine, v3Friend + engine::Vec3{0, 0.4f, 0});
        ASSERT_NE(pPorcupine, nullptr);
        listPorcupine.push_back(pPorcupine);
    }
    host.Step(2);
    for (engine::Node* pPorcupine : listPorcupine) pPorcupine->Get<LAN::CLanFightObj>()->ChangeHP(-5);
    host.Pass(0.3f);
    const auto Shown = [](const engine::Node& node) -> std::optional<engine::Rect> {
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            const engine::Rect rect = pPart->WorldBounds();
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box;
    };
    int nBarsSeen = 0;
    for (int nFrame = 0; nFrame < 2 * engine::kFramesPerSecond; ++nFrame) {
        // The king walks a ring round the friend; the porcupine crosses the friend from below to above, by the king.
        const float fAngle = 0.06f * static_cast<float>(nFrame);
        listPorcupine[1]->SetPosition(v3Friend + engine::Vec3{0.9f * std::cos(fAngle), 0.9f * std::sin(fAngle), 0});
        listPorcupine[0]->SetPosition(v3Friend + engine::Vec3{0.3f, -1.2f + 0.02f * static_cast<float>(nFrame), 0});
        host.Step();
        if (nFrame == 50) host.Screenshot("lan/partner_tag_by_the_porcupines");
        SCOPED_TRACE(testing::Message() << "frame " << nFrame);
        const engine::Rect tag = TagBox(), bars = BarsBox();
        EXPECT_GT(tag.min.y, bars.max.y) << "the tag on the friend's bars";
        EXPECT_LT(tag.min.y - bars.max.y, 0.1f) << "the tag has left the friend";
        std::vector<engine::Rect> listBar{bars};
        for (engine::Node* pPorcupine : listPorcupine) {
            const CStackedWorldLabel& name = *pPorcupine->GetInChildren<CStackedWorldLabel>();
            if (const std::optional<engine::Rect> shown = Shown(name.GetNode()))
                EXPECT_FALSE(shown->Overlaps(tag)) << "a name on the tag";
            const std::optional<engine::Rect> bar = Shown(*pPorcupine->Find("Info")->Find("Slider_HP"));
            if (!bar) continue;
            ++nBarsSeen;
            EXPECT_FALSE(bar->Overlaps(tag)) << "a bar on the tag";
            for (const engine::Rect& other : listBar) EXPECT_FALSE(bar->Overlaps(other)) << "two bars on each other";
            listBar.push_back(*bar);
        }
    }
    EXPECT_GT(nBarsSeen, engine::kFramesPerSecond) << "the porcupines' bars were up";
    StepUntilTheClientEnds(host);
}

// A shot of two at home showed the friend near the top of the host's screen, by the title of the trip and the use
// button, with the tag stepped off the title onto the friend's own bar, its words over the bar. Wherever it goes to
// keep off the controls there, a tag that is shown lies on none of the friend's bars, and all of it on the screen.
TEST_F(LanPartnerTag, ByTheControlsAtTheTopOfTheScreenTheTagKeepsOffTheFriendsOwnBars) {
    limitSeconds = 120;
    PlayTheFriend([](Game& client) {
        client.Pass(2);
        client.Screenshot("lan/partner_tag_by_the_top_controls");
        client.Pass(1);
    });

    Game host(Seed());
    // By the trip board at home, whose title stands at the top of the screen.
    constexpr engine::Vec3 kByTheBoard{22, 5, 0};
    engine::NetworkManager& manager = OpenAtHome(host, {});
    LanPlayers::HostWithPlayers(host, manager, kByTheBoard, kByTheBoard + engine::Vec3{3, 4, 0});
    LanPlayers::StepUntilBothAwake(host);
    host.Pass(0.5f);
    const engine::Camera& camera = *engine::Camera::Main();
    // As drawn, once the frame's places are final.
    static int nShown = 0, nLooked = 0;
    // Each kind of fault once, with the first frame that showed it.
    static std::vector<std::string> listFault;
    static const auto note = [](const std::string& szFault) {
        if (std::ranges::none_of(listFault, [&](const std::string& szSeen) { return szSeen.starts_with(szFault); }))
            listFault.push_back(szFault + ", first in frame " + std::to_string(nLooked));
    };
    static bool bLook = true;
    engine::Registry::Shared().AddStep(engine::Phase::Draw, [] {
        if (!bLook) return;
        ++nLooked;
        const engine::Camera& drawn = *engine::Camera::Main();
        const std::vector<engine::TintedRenderer*> listPart =
            Other().GetNode().Find("PartnerTag")->GetAllInChildren<engine::TintedRenderer>();
        const bool bShown = std::ranges::all_of(listPart, [](const engine::TintedRenderer* pPart) {
            return pPart->IsEnabled() && pPart->GetColor().a > 0.5f;
        });
        if (!bShown) return;
        ++nShown;
        const engine::Rect tag = TagBox();
        for (const char* szBar : {"Slider_HP", "Slider_Energy"}) {
            for (const engine::Renderer* pPart : Other().GetNode().Find(szBar)->GetAllInChildren<engine::Renderer>()) {
                if (pPart->GetNode().IsActiveInHierarchy() && pPart->IsEnabled() && pPart->WorldBounds().Overlaps(tag))
                    note(std::string("the tag on the friend's ") + szBar);
            }
        }
        const engine::Rect view = drawn.View();
        if (!view.Contains(tag.min) || !view.Contains(tag.max)) note("the tag off the screen");
        const engine::Rect onTheScreen = ScreenRectOf(drawn, tag);
        for (const engine::Rect& control : ControlsOfThePlayScreen()) {
            if (control.Overlaps(onTheScreen)) note("the tag under a control of the play screen");
        }
    });
    host.Pass(1);
    bLook = false;
    EXPECT_GT(nLooked, 0) << "no frame was looked at";
    EXPECT_GT(nShown, 0) << "the tag was never shown";
    EXPECT_THAT(listFault, testing::IsEmpty()) << "in " << nLooked << " frames";
    const engine::Vec2 v2Friend = camera.WorldToScreen(Other().GetNode().Position());
    std::printf("the friend stands at %.0f, %.0f on the screen; the tag shown in %d frames\n", v2Friend.x, v2Friend.y,
                nShown);
    host.Screenshot("lan/partner_tag_by_the_top_controls");
    StepUntilTheClientEnds(host);
}

/// What a creature's plate, its name with its bar, may not lie on, as this machine shows them, and the faults that
/// a frame shows of the rule that keeps each plate by its own body.
class LanPlatesByTheirBodies : public LanPartnerTag {
protected:
    /// What the node draws and shows now, in world units: its parts that are switched on and not hidden under a
    /// control.
    static std::optional<engine::Rect> Shown(const engine::Node& node) {
        std::optional<engine::Rect> box;
        for (const engine::Renderer* pPart : node.GetAllInChildren<engine::Renderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            const auto* pTinted = dynamic_cast<const engine::TintedRenderer*>(pPart);
            if (pTinted && pTinted->GetColor().a <= 0) continue;
            const engine::Rect rect = pPart->WorldBounds();
            box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
        }
        return box;
    }
    /// World units off its body, every way, that a creature's plate stays within; and straight over or under it, in
    /// a fight, where the players crowd it.
    static constexpr float kNear = 1.4f;
    static constexpr float kFightReach = 2.0f;
    static float Apart(const engine::Rect& a, const engine::Rect& b) {
        const engine::Vec2 v2Gap = glm::max(glm::max(a.min - b.max, b.min - a.max), engine::Vec2{0, 0});
        return glm::length(v2Gap);
    }
    /// The creatures of the place on this machine, by their net ids.
    static std::vector<engine::Node*> Creatures() {
        std::vector<engine::Node*> list;
        for (LAN::CLanFightObj* pFight : engine::EnabledOfKind<LAN::CLanFightObj>()) {
            engine::Node& node = pFight->GetNode();
            if (&node != &Own().GetNode() && &node != &Other().GetNode()) list.push_back(&node);
        }
        return list;
    }
    static const CStackedWorldLabel& NameOf(const engine::Node& creature) {
        return *creature.GetInChildren<CStackedWorldLabel>();
    }
    /// Looks at this frame's plates and counts what it finds wrong, one line a kind of fault.
    void LookAtThePlates(int nFrame) {
        const engine::Camera& camera = *engine::Camera::Main();
        std::vector<std::pair<const char*, engine::Rect>> listHard;
        for (CLanEntity* pPlayer : {&Own(), &Other()}) {
            listHard.emplace_back("a player's body", BodyBox(*pPlayer));
            for (const char* szBar : {"Slider_HP", "Slider_Energy"}) {
                if (const auto bar = Shown(*pPlayer->GetNode().Find(szBar)))
                    listHard.emplace_back("a player's bar", *bar);
            }
        }
        listHard.emplace_back("the friend's tag", TagBox());
        for (COperatePointMarker* pMarker : engine::EnabledOfKind<COperatePointMarker>()) {
            if (const auto marker = LabelsOf(pMarker->MarkerNode())) listHard.emplace_back("a place marker", *marker);
        }
        std::vector<engine::Rect> listPlates;
        for (engine::Node* pCreature : Creatures()) {
            const CStackedWorldLabel& label = NameOf(*pCreature);
            engine::Node& bar = *pCreature->Find("Info")->Find("Slider_HP");
            const std::optional<engine::Rect> name = Shown(label.GetNode());
            const bool bInView = camera.View().Contains(engine::Vec2(pCreature->Position()));
            if (!bInView) continue;
            ++nLooked;
            // Hurt, and so in a fight: its bar is up.
            if (bar.IsActiveInHierarchy()) {
                ++nFighters;
                if (label.faded()) Fault(nFrame, "a creature in a fight lost its name and bar");
            }
            const std::optional<engine::Rect> shownBar = Shown(bar);
            if (!name && shownBar) Fault(nFrame, "a bar without its name", Where(*pCreature, *shownBar, *shownBar));
            if (!name) continue;
            engine::Rect plate = *name;
            if (shownBar) {
                plate = {glm::min(plate.min, shownBar->min), glm::max(plate.max, shownBar->max)};
                const float fUnder = name->min.y - shownBar->max.y;
                if (std::abs(name->Center().x - shownBar->Center().x) > 0.02f || fUnder < 0 || fUnder > 0.2f)
                    Fault(nFrame, "a bar away from its name");
            }
            for (const auto& [szWhat, hard] : listHard) {
                if (hard.Overlaps(plate))
                    Fault(nFrame, std::string("a creature's plate on ") + szWhat, Where(*pCreature, plate, hard));
            }
            for (const engine::Rect& other : listPlates) {
                if (other.Overlaps(plate)) Fault(nFrame, "two creatures' plates on each other");
            }
            listPlates.push_back(plate);
            const engine::Node* pBody = pCreature->FindChild("Body");
            // Near its body; or, where the players crowd it in a fight, straight over it or under its feet, clear of
            // them, within a short reach.
            const auto body = pBody ? Shown(*pBody) : std::nullopt;
            const bool bInLine = body && shownBar && plate.min.x <= body->max.x && plate.max.x >= body->min.x &&
                                 plate.min.y - body->max.y < kFightReach && body->min.y - plate.max.y < kFightReach;
            if (body && Apart(plate, *body) > kNear && !bInLine)
                Fault(nFrame, "a creature's plate away from its body", Where(*pCreature, plate, *body));
            const engine::Rect onTheScreen = ScreenRectOf(camera, plate);
            for (const engine::Rect& control : ControlsOfThePlayScreen()) {
                if (control.Overlaps(onTheScreen))
                    Fault(nFrame, "a creature's plate on a control of the play screen",
                          Where(*pCreature, onTheScreen, control));
            }
        }
        // Level with the friend, the tag is over the friend's head.
        const float fOwnAbove = Own().GetNode().Position().y - Other().GetNode().Position().y;
        if (std::abs(fOwnAbove) < 0.15f && TagBox().min.y < BarsBox().max.y)
            Fault(nFrame, "the tag under a friend who stands level");
    }
    static std::string Where(const engine::Node& creature, const engine::Rect& plate, const engine::Rect& other) {
        return fmt::format(
            "{} at ({:.2f} {:.2f}), its plate ({:.2f} {:.2f})-({:.2f} {:.2f}), the other ({:.2f} "
            "{:.2f})-({:.2f} {:.2f})",
            creature.Name(), creature.Position().x, creature.Position().y, plate.min.x, plate.min.y, plate.max.x,
            plate.max.y, other.min.x, other.min.y, other.max.x, other.max.y);
    }
    void Fault(int nFrame, const std::string& szFault, const std::string& szWhere = "") {
        if (std::ranges::find(listFault, szFault) == listFault.end()) {
            listFault.push_back(szFault);
            listFirst.push_back(fmt::format("frame {} {}", nFrame, szWhere));
        }
        ++nFaults;
    }
    /// Where each creature's name stands off its own place, as this machine places it, by the creature's net id: the
    /// same on both machines where both see the creatures stand alike.
    static std::string Placed() {
        std::vector<std::pair<std::uint32_t, std::string>> list;
        for (engine::Node* pCreature : Creatures()) {
            const CStackedWorldLabel& label = NameOf(*pCreature);
            const std::uint32_t nId = pCreature->Get<engine::NetIdentity>()->NetId();
            list.emplace_back(
                nId, fmt::format("{}:{:.2f},{:.2f}{}", nId, label.aside(), label.lift(), label.faded() ? "f" : ""));
        }
        std::ranges::sort(list);
        std::string szPlaced = "placed";
        for (const auto& [nId, szOne] : list) szPlaced += " " + szOne;
        return szPlaced;
    }
    void ExpectNoFault() const {
        for (std::size_t n = 0; n < listFault.size(); ++n)
            ADD_FAILURE() << listFault[n] << ", first at " << listFirst[n];
        EXPECT_EQ(nFaults, 0);
        EXPECT_GT(nLooked, 0) << "no creature was seen";
        EXPECT_GT(nFighters, 0) << "no creature was in a fight";
    }
    std::vector<std::string> listFault;
    std::vector<std::string> listFirst;
    int nFaults = 0, nLooked = 0, nFighters = 0;
};

/// Where the creatures walk at a frame of the fight, round the host's player at the middle and the friend beside: the
/// king rings the friend, the porcupine crosses the friend from below to above, two of the crowd ring the host's
/// player and two cross both players from side to side, one level with their heads and one at their feet.
std::vector<engine::Vec3> CrowdAt(int nFrame) {
    const float fAngle = 0.05f * static_cast<float>(nFrame);
    const float fAlong = -1.5f + 0.025f * static_cast<float>(nFrame % 240);
    const auto Ring = [&](engine::Vec3 v3Middle, float fRadius, float fTurn) {
        return v3Middle + engine::Vec3{fRadius * std::cos(fAngle + fTurn), fRadius * std::sin(fAngle + fTurn), 0};
    };
    return {
        Ring(kClientAt, 0.9f, 0),  kClientAt + engine::Vec3{0.3f, -1.2f + 0.012f * static_cast<float>(nFrame % 240), 0},
        Ring(kHostAt, 1.0f, 0.5f), Ring(kHostAt, 0.8f, 3.6f),
        {fAlong, 0.5f, 0},         {fAlong + 2.0f, -0.6f, 0}};
}

/// The crowd standing still at the end: the king on the friend's head, the porcupine at the friend's feet, and the
/// crowd on and by the host's player.
const std::vector<engine::Vec3> kStillCrowd{kClientAt + engine::Vec3{0.2f, 0.5f, 0},
                                            kClientAt + engine::Vec3{-0.2f, -0.7f, 0},
                                            {0.3f, 0.4f, 0},
                                            {-0.4f, -0.5f, 0},
                                            {1.2f, 0.2f, 0},
                                            {0.9f, 1.1f, 0}};

// The playtests of the fights for two saw creatures' names on the players' bodies and under their bars, two names on
// each other, a struck creature's name faded for want of room, the king's bar far from its name, a bar inside a stick
// of the play screen and the king's name placed otherwise on the other machine. The porcupine and its king, hurt, and a
// crowd walk over and round both players; on both machines, frame by frame, each plate keeps by its own body, whole,
// off both players and their bars, off the friend's tag, the markers, the controls and the other plates; a creature in
// a fight never loses its plate; and once the crowd stands still, both machines place every name alike.
TEST_F(LanPlatesByTheirBodies, ACrowdInAFightRoundBothPlayersKeepsEachPlateByItsBodyAlikeOnBothMachines) {
    limitSeconds = 180;
    const std::initializer_list<const char*> listPorcupines{"lan_haozhuwang.prefab", "lan_haozhu.prefab"};
    constexpr int kWalkFrames = 4 * engine::kFramesPerSecond;
    PlayTheFriend(
        [this](Game& client) {
            client.StepUntil([] { return Creatures().size() == kStillCrowd.size(); }, 10);
            // Until the crowd has stood still for a second after its walk.
            std::string szPlaced;
            int nStill = 0;
            std::vector<engine::Vec3> listWas;
            for (int nFrame = 0; nStill < engine::kFramesPerSecond; ++nFrame) {
                client.Step();
                LookAtThePlates(nFrame);
                if (nFrame == kWalkFrames / 2) client.Screenshot("lan/plates_by_their_bodies_mid_fight");
                std::vector<engine::Vec3> listNow;
                for (engine::Node* pCreature : Creatures()) listNow.push_back(pCreature->Position());
                nStill = nFrame > kWalkFrames / 2 && listNow == listWas ? nStill + 1 : 0;
                listWas = listNow;
                ASSERT_LT(nFrame, 60 * engine::kFramesPerSecond) << "the crowd never stood still";
            }
            szPlaced = Placed();
            client.Screenshot("lan/plates_by_their_bodies_still");
            std::cout << "the client " << szPlaced << std::endl;
            TellTheHost(szPlaced);
            for (int nFrame = 0; nFrame < 2 * engine::kFramesPerSecond; ++nFrame) {
                client.Step();
                LookAtThePlates(nFrame);
            }
            ExpectNoFault();
        },
        listPorcupines);

    Game host(Seed());
    HostWithTheFriendAt(host, kClientAt, listPorcupines);
    host.Pass(0.5f);
    std::vector<engine::Node*> listCrowd;
    for (std::size_t n = 0; n < kStillCrowd.size(); ++n) {
        engine::Node* pCreature =
            engine::NetSpawn(n == 0 ? "lan_haozhuwang.prefab" : "lan_haozhu.prefab", CrowdAt(0)[n]);
        ASSERT_NE(pCreature, nullptr);
        // Walked by the test, not by their minds.
        pCreature->Get<LAN::CLanAIFSM>()->SetEnabled(false);
        listCrowd.push_back(pCreature);
    }
    host.Step(2);
    // The king and the porcupine are struck.
    for (std::size_t n = 0; n < 2; ++n) listCrowd[n]->Get<LAN::CLanFightObj>()->ChangeHP(-5);
    for (int nFrame = 0; nFrame < kWalkFrames; ++nFrame) {
        const std::vector<engine::Vec3> listAt = CrowdAt(nFrame);
        for (std::size_t n = 0; n < listCrowd.size(); ++n) listCrowd[n]->SetPosition(listAt[n]);
        host.Step();
        LookAtThePlates(nFrame);
        if (nFrame == kWalkFrames / 2) host.Screenshot("lan/plates_by_their_bodies_mid_fight");
    }
    for (std::size_t n = 0; n < listCrowd.size(); ++n) listCrowd[n]->SetPosition(kStillCrowd[n]);
    host.Pass(1);
    const std::string szPlaced = Placed();
    host.Screenshot("lan/plates_by_their_bodies_still");
    bool bHeard = false;
    for (int nFrame = 0; !bHeard && nFrame < 20 * Slowness() * engine::kFramesPerSecond; ++nFrame) {
        host.Step();
        LookAtThePlates(kWalkFrames + nFrame);
        bHeard = HostHeard(szPlaced);
    }
    EXPECT_TRUE(bHeard) << "the client placed the names otherwise than the host's " << szPlaced;
    ExpectNoFault();
    StepUntilTheClientEnds(host);
}

// The playtest saw the tag stay under the friend's feet once the two stood level again: it goes under only while one's
// own character stands just over the friend's head, and comes back over it as soon as the two stand level, or one's
// own stands below or well to the side.
TEST(PartnerTagSide, GoesUnderTheFeetOnlyWhileOnesOwnStandsJustAbove) {
    struct sCase {
        engine::Vec2 v2OwnFromFriend;
        bool bBelowNow;
        bool bBelow;
    };
    const sCase kCases[] = {
        {{0, 0}, false, false},    {{0, 0}, true, false},       {{0, 0.5f}, false, true},
        {{0, 0.2f}, false, false}, {{0, 0.2f}, true, true},     {{0, -0.5f}, true, false},
        {{2, 0.5f}, false, false}, {{0.8f, 0.5f}, false, true}, {{0.1f, 0.1f}, true, false},
    };
    for (const sCase& each : kCases) {
        EXPECT_EQ(LAN::CPartnerTagSide::GoesBelow(each.v2OwnFromFriend, each.bBelowNow), each.bBelow)
            << "one's own at (" << each.v2OwnFromFriend.x << ", " << each.v2OwnFromFriend.y << "), the tag "
            << (each.bBelowNow ? "under" : "over");
    }
}

// A newcomer walking up a path behind the friend read the friend's tag, which stood high over the friend's head, as the
// name of their own character just above: the tag keeps to the friend's side away from one's own character, nearer the
// friend than one's own body, and off it, whether the friend is a step below or a step above.
class LanPartnerTagOneBehindTheOther : public LanPartnerTag, public testing::WithParamInterface<float> {};

TEST_P(LanPartnerTagOneBehindTheOther, TheTagKeepsToTheFriendAndOffOnesOwnCharacter) {
    limitSeconds = 120;
    PlayTheFriend([](Game& client) { client.Pass(2); });

    Game host(Seed());
    HostWithTheFriendAt(host, {0, GetParam(), 0});
    host.Pass(0.5f);
    const engine::Vec2 v2Tag = TagBox().Center();
    EXPECT_LT(glm::distance(v2Tag, BodyBox(Other()).Center()), glm::distance(v2Tag, BodyBox(Own()).Center()));
    EXPECT_FALSE(TagBox().Overlaps(BodyBox(Own()))) << "the tag stands on one's own character";
    EXPECT_EQ(v2Tag.y < Other().GetNode().Position().y, GetParam() < 0) << "on the friend's far side from one's own";
    host.Screenshot(GetParam() < 0 ? "lan/partner_tag_friend_below" : "lan/partner_tag_friend_above");
    StepUntilTheClientEnds(host);
}

// The friend a step below the host's player, and a step above, as two who walk one behind the other up a path.
INSTANTIATE_TEST_SUITE_P(, LanPartnerTagOneBehindTheOther, testing::Values(-1.3f, 1.3f),
                         [](const auto& each) { return each.param < 0 ? "FriendBelow" : "FriendAbove"; });

}  // namespace
