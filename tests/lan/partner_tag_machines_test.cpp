#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "combat/fight/hit_rules.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/world/label_stacking.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/buff_world_ui.h"
#include "lan/combat/fight_obj.h"
#include "lan/player/main_character.h"
#include "lan/player/partner_tag.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
#include "support/game/marker_checks.h"
#include "support/two_machines.h"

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
    /// The host's game with the porcupines of the list spawned that far from the friend, once both players are awake.
    std::vector<engine::Node*> HostThePorcupinesByTheFriend(Game& host,
                                                            std::initializer_list<const char*> listPorcupines,
                                                            engine::Vec3 v3FromTheFriend) const {
        HostWithTheFriendAt(host, kClientAt, listPorcupines);
        host.Pass(0.5f);
        std::vector<engine::Node*> list;
        for (const char* szPorcupine : listPorcupines) {
            engine::Node* pPorcupine = engine::NetSpawn(szPorcupine, Other().GetNode().Position() + v3FromTheFriend);
            if (!pPorcupine) throw std::runtime_error(fmt::format("no {} was spawned", szPorcupine));
            list.push_back(pPorcupine);
        }
        return list;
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
// blow fly out past it on either side, behind it, so that it can be read at every frame of a fight.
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
    EXPECT_GT(fHighest, TagBox().max.y) << "the numbers flew past the tag";
    EXPECT_GT(nPassing, 0) << "a burst passed by the tag";
    const float fOverTheBars = TagBox().min.y - BarsBox().max.y;
    EXPECT_GT(fOverTheBars, 0) << "the tag on the friend's bars";
    EXPECT_LT(fOverTheBars, 0.1f) << "the tag far over the friend's bars, where it reads as another's";
    host.Screenshot("lan/partner_tag_in_a_fight_late");
    StepUntilTheClientEnds(host);
}

// Two newcomers by the porcupine king saw the friend's tag on a porcupine's body, under its name and over the king's
// bar, and the two porcupines' bars on each other: on the host's screen, as a hurt porcupine and its king walk over and
// round the friend, frame by frame, the tag keeps close over the friend's bars, and a name or bar of theirs that moves
// out of the way lands neither on it nor on another bar; one with no room near its body keeps its place there.
TEST_F(LanPartnerTag, ThePorcupinesRoundTheFriendGiveWayToTheTagAndKeepTheirBarsApart) {
    limitSeconds = 120;
    const std::initializer_list<const char*> listPorcupines{"lan_haozhu.prefab", "lan_haozhuwang.prefab"};
    PlayTheFriend([](Game& client) { client.Pass(6); }, listPorcupines);

    Game host(Seed());
    const std::vector<engine::Node*> listPorcupine = HostThePorcupinesByTheFriend(host, listPorcupines, {0, 0.4f, 0});
    const engine::Vec3 v3Friend = Other().GetNode().Position();
    host.Step(2);
    for (engine::Node* pPorcupine : listPorcupine) pPorcupine->Get<LAN::CLanFightObj>()->ChangeHP(-5);
    host.Pass(0.3f);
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
            const std::optional<engine::Rect> bar = ShownOf(*pPorcupine->Find("Info")->Find("Slider_HP"));
            if (!bar) continue;
            ++nBarsSeen;
            if (name.lift() == 0 && name.aside() == 0) continue;
            if (const std::optional<engine::Rect> shown = ShownOf(name.GetNode()))
                EXPECT_FALSE(shown->Overlaps(tag)) << "a name moved onto the tag";
            EXPECT_FALSE(bar->Overlaps(tag)) << "a bar moved onto the tag";
            for (const engine::Rect& other : listBar) EXPECT_FALSE(bar->Overlaps(other)) << "a bar moved onto another";
            listBar.push_back(*bar);
        }
    }
    EXPECT_GT(nBarsSeen, engine::kFramesPerSecond) << "the porcupines' bars were up";
    StepUntilTheClientEnds(host);
}

/// The porcupines of the places for two that this machine shows now.
std::vector<LAN::CLanFightObj*> Porcupines() {
    std::vector<LAN::CLanFightObj*> list;
    for (LAN::CLanFightObj* pFightObj : engine::EnabledOfKind<LAN::CLanFightObj>()) {
        if (pFightObj->GetNode().Find("Info") && !pFightObj->GetNode().Get<CLanMainCharacter>())
            list.push_back(pFightObj);
    }
    return list;
}

/// Whether each porcupine has its bar up, as a hurt one has, shown or not.
bool EachPorcupineHasItsBarUp(std::size_t nPorcupines) {
    const std::vector<LAN::CLanFightObj*> list = Porcupines();
    return list.size() == nPorcupines && std::ranges::all_of(list, [](LAN::CLanFightObj* pPorcupine) {
               return pPorcupine->GetNode().Find("Info")->Find("Slider_HP")->IsActiveInHierarchy();
           });
}

/// Every porcupine in the fight shows its name, with its bar close under it, within reach of its own body: no
/// further aside than its plate still spans the body's middle, and over the body no higher than two of the name's
/// heights with the gaps between.
void ExpectEachPorcupineByItsOwnBody() {
    for (LAN::CLanFightObj* pPorcupine : Porcupines()) {
        engine::Node& info = *pPorcupine->GetNode().Find("Info");
        SCOPED_TRACE(pPorcupine->GetNode().Path());
        const std::optional<engine::Rect> name = ShownOf(*info.Find("Lb_Name")), bar = ShownOf(*info.Find("Slider_HP"));
        const std::optional<engine::Rect> body = ShownOf(*pPorcupine->GetNode().FindChild("Body"));
        ASSERT_TRUE(name) << "the name of a porcupine in the fight is lost";
        ASSERT_TRUE(bar) << "the bar of a porcupine in the fight is lost";
        ASSERT_TRUE(body);
        EXPECT_GT(name->min.y, bar->max.y) << "its bar has left its name";
        EXPECT_LT(name->min.y - bar->max.y, 0.3f) << "its bar has left its name";
        EXPECT_NEAR(name->Center().x, bar->Center().x, 0.01f) << "its bar has left its name";
        EXPECT_LE(std::abs(name->Center().x - body->Center().x), name->Size().x / 2) << "aside off its own body";
        EXPECT_GT(bar->min.y, body->Center().y) << "under its own body's middle";
        const float fMostOverTheBody = info.Position().y + 0.36f + 2 * (name->Size().y + 0.04f) + 0.02f;
        EXPECT_LE(name->Center().y, fMostOverTheBody + name->Size().y / 2) << "climbed away from its own body";
    }
}

// Two newcomers in a fight with porcupines beside the friend read a porcupine's name as the friend's, saw the king's
// name stand under its body with its bar far over it, and on the host lost the name and bar of the porcupine being
// struck: on both machines, frame by frame, as the porcupine and its king are struck and walk over and round the
// friend, each keeps its name and its bar, together, by its own body.
TEST_F(LanPartnerTag, InAFightBesideTheFriendEachPorcupineKeepsItsNameAndBarByItsOwnBody) {
    limitSeconds = 150;
    const std::initializer_list<const char*> listPorcupines{"lan_haozhu.prefab", "lan_haozhuwang.prefab"};
    PlayTheFriend(
        [](Game& client) {
            client.StepUntil([] { return EachPorcupineHasItsBarUp(2); }, 10 * Slowness());
            for (int nFrame = 0; nFrame < engine::kFramesPerSecond; ++nFrame) {
                client.Step();
                if (nFrame == 20) client.Screenshot("lan/porcupines_by_the_friend_client");
                SCOPED_TRACE(testing::Message() << "client, frame " << nFrame);
                ExpectEachPorcupineByItsOwnBody();
            }
        },
        listPorcupines);

    Game host(Seed());
    const std::vector<engine::Node*> listPorcupine =
        HostThePorcupinesByTheFriend(host, listPorcupines, {0.3f, -1.2f, 0});
    const engine::Vec3 v3Friend = Other().GetNode().Position();
    host.Step(2);
    // Struck for 8 twice, as the newcomers struck the one on the friend.
    for (engine::Node* pPorcupine : listPorcupine) pPorcupine->Get<LAN::CLanFightObj>()->ChangeHP(-8);
    host.StepUntil([] { return EachPorcupineHasItsBarUp(2); }, 5);
    const int nFrames = static_cast<int>(4 * Slowness() * engine::kFramesPerSecond);
    for (int nFrame = 0; nFrame < nFrames; ++nFrame) {
        // The king walks a ring round the friend; the porcupine crosses the friend from below to above, by the king.
        const float fAngle = 0.06f * static_cast<float>(nFrame);
        const float fUp = std::fmod(0.02f * static_cast<float>(nFrame), 2.4f);
        listPorcupine[1]->SetPosition(v3Friend + engine::Vec3{0.9f * std::cos(fAngle), 0.9f * std::sin(fAngle), 0});
        listPorcupine[0]->SetPosition(v3Friend + engine::Vec3{0.3f, -1.2f + fUp, 0});
        if (nFrame == 30) listPorcupine[0]->Get<LAN::CLanFightObj>()->ChangeHP(-8);
        host.Step();
        if (nFrame == 50) host.Screenshot("lan/porcupines_by_the_friend_host");
        SCOPED_TRACE(testing::Message() << "host, frame " << nFrame);
        ExpectEachPorcupineByItsOwnBody();
    }
    StepUntilTheClientEnds(host);
}

// Where the friend stands from the host's player: as two who walk one behind the other up a path, and level.
std::string TheFriend(engine::Vec2 v2At) {
    if (v2At.y < 0) return "below";
    return v2At.y > 0 ? "above" : "beside";
}

// A newcomer walking up a path behind the friend read the friend's tag, which stood high over the friend's head, as the
// name of their own character just above: the tag keeps to the friend's side away from one's own character, nearer the
// friend than one's own body, and off it, whether the friend is a step below or a step above. Two who stand level a
// little apart see it over the friend's head, where a name stands.
class LanPartnerTagOneBehindTheOther : public LanPartnerTag, public testing::WithParamInterface<engine::Vec2> {};

TEST_P(LanPartnerTagOneBehindTheOther, TheTagKeepsToTheFriendAndOffOnesOwnCharacter) {
    limitSeconds = 120;
    PlayTheFriend([](Game& client) { client.Pass(2); });

    Game host(Seed());
    HostWithTheFriendAt(host, engine::Vec3{GetParam(), 0});
    host.Pass(0.5f);
    const engine::Vec2 v2Tag = TagBox().Center();
    EXPECT_LT(glm::distance(v2Tag, BodyBox(Other()).Center()), glm::distance(v2Tag, BodyBox(Own()).Center()));
    EXPECT_FALSE(TagBox().Overlaps(BodyBox(Own()))) << "the tag stands on one's own character";
    EXPECT_EQ(v2Tag.y < Other().GetNode().Position().y, GetParam().y < 0) << "on the friend's far side from one's own";
    if (GetParam().y >= 0) EXPECT_GT(TagBox().min.y, BarsBox().max.y) << "under the friend with nobody just above";
    host.Screenshot(fmt::format("lan/partner_tag_friend_{}", TheFriend(GetParam())));
    StepUntilTheClientEnds(host);
}

INSTANTIATE_TEST_SUITE_P(, LanPartnerTagOneBehindTheOther,
                         testing::Values(engine::Vec2{0, -1.3f}, engine::Vec2{0, 1.3f}, engine::Vec2{1.45f, 0}),
                         [](const auto& each) { return "Friend" + TheFriend(each.param); });

// The tag goes under the friend's feet only while one's own character stands just over the friend's head, and comes
// back over it once one stands level again, whichever side it was on.
TEST(LanPartnerTagSide, GoesUnderTheFriendOnlyWhileOnesOwnCharacterStandsJustAbove) {
    const struct {
        engine::Vec2 v2Own;
        bool bBelowNow;
        bool bBelow;
    } cases[] = {
        {{0, 1.3f}, false, true},  {{0.5f, 0.4f}, false, true}, {{0, 0.2f}, false, false},  {{0, 0.2f}, true, true},
        {{0, 0}, true, false},     {{1.45f, 0}, true, false},   {{1.45f, 0}, false, false}, {{3, 1.3f}, false, false},
        {{-3, 1.3f}, true, false}, {{0, -1.3f}, false, false},  {{0, -1.3f}, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.v2Own.x << ", " << each.v2Own.y
                                        << (each.bBelowNow ? " from under" : ""));
        EXPECT_EQ(LAN::CPartnerTagSide::GoesBelow(each.v2Own, each.bBelowNow), each.bBelow);
    }
}

}  // namespace
