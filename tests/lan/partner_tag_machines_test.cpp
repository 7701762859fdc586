#include <algorithm>

#include "combat/fight/hit_rules.h"
#include "engine/canvas/text.h"
#include "engine/net/network_manager.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/fight_ui_system.h"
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
    /// The highest that a number flying now reaches, its burst included, in world units; far below when none flies.
    static float HighestNumber() {
        float fTop = -1e9f;
        for (const CUIFightFlyText* pNumber : engine::EnabledOfKind<CUIFightFlyText>()) {
            if (!pNumber->isWorking()) continue;
            for (engine::Node* pPart : pNumber->GetNode().Children()) {
                if (pPart->IsActiveInHierarchy() && pPart->FindRect())
                    fTop = std::max(fTop, pPart->GetRect().WorldRect().max.y);
            }
        }
        return fTop;
    }
};

TEST_F(LanPartnerTag, TheBuffIconsAndNumbersOverTheFriendInAFightLeaveTheTagOverTheirHeadToBeRead) {
    limitSeconds = 120;
    Client([&] {
        Game client(Seed());
        engine::NetworkManager& manager = OpenAtHome(client, {});
        manager.StartClient();
        LanPlayers::StepUntilBothAwake(client);
        client.Pass(0.5f);
        Own().buffPart->AddBuff(kBleeding, &Own());
        // Struck as hard as a blow can strike, which throws its number highest.
        const engine::Vec3 v3At = Own().GetNode().Position();
        Own().fightObj->FlyText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 12, 1, {1, 0, 0}, false, v3At));
        Own().fightObj->FlyText(HitRules::FlyText(eFightResultEnum::Attack_Normal, 12, 1, {-1, 0, 0}, false, v3At));
        client.Pass(3);
        manager.StopClient(false);
    });

    Game host(Seed());
    engine::NetworkManager& manager = OpenAtHome(host, {});
    LanPlayers::HostWithPlayers(host, manager, kHostAt, kClientAt);
    LanPlayers::StepUntilBothAwake(host);
    host.StepUntil([] { return Other().buffPart->BuffWorldUI()->Item(kBleeding) != nullptr; }, 5);
    float fHighest = -1e9f;
    bool bShot = false;
    for (int nFrame = 0; nFrame < 1.5f * engine::kFramesPerSecond; ++nFrame) {
        host.Step();
        const engine::Rect tag = TagBox();
        for (const engine::Rect& slot : BuffSlots()) EXPECT_FALSE(slot.Overlaps(tag)) << "a buff icon on the tag";
        fHighest = std::max(fHighest, HighestNumber());
        if (!bShot && HighestNumber() > 0) {
            host.Screenshot("lan/partner_tag_in_a_fight");
            bShot = true;
        }
    }
    EXPECT_FALSE(BuffSlots().empty()) << "the friend's bleeding shows";
    EXPECT_GT(fHighest, Other().GetNode().Position().y) << "the numbers flew";
    EXPECT_LT(fHighest, TagBox().min.y) << "a number flew over the tag";
    host.Screenshot("lan/partner_tag_in_a_fight_late");
    StepUntilTheClientEnds(host);
}

}  // namespace
