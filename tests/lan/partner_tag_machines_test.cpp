#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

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
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/lan_players.h"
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
