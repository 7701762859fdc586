#include <algorithm>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "lan/ai/machine/ai_fsm.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/lan_entity.h"
#include "support/game/camera_views.h"
#include "support/game/game_test.h"
#include "support/game/lan_lobby.h"
#include "support/game/lan_players.h"
#include "support/two_machines.h"

namespace {

/// A place for two, printed by its note on the board at home.
struct sPlace : LanLobby::sPlace {};

void PrintTo(const sPlace& place, std::ostream* pOut) {
    *pOut << place.szNote;
}

constexpr sPlace kPlaces[] = {
    {LanLobby::kOrchard, 190, "scene_orchard"},          {LanLobby::kBoarWood, 191, "scene_boar_wood"},
    {LanLobby::kSpiderCave, 192, "scene_spider_cave"},   {LanLobby::kScorpionWaste, 193, "scene_scorpion_waste"},
    {LanLobby::kWorkshop, 194, "scene_workshop"},        {LanLobby::kSulphurPit, 195, "scene_sulphur_pit"},
    {LanLobby::kFlowerMarsh, 196, "scene_flower_marsh"},
};

/// How many creatures of the place have a label on this machine. Each label is expected to give the name and the
/// hit points of a creature that nobody has touched: those that it came with, cut to its maximum as the host cuts them
/// when it wakes the creature. The friend's machine keeps the hit points that the creature came with, uncut.
int ExpectEveryLabelWithItsHitPoints() {
    int nShown = 0;
    for (LAN::CLanAIFSM* pMind : engine::Scenes::FindAll<LAN::CLanAIFSM>()) {
        const auto* pLabel = pMind->GetNode().Find<engine::WorldText>("Lb_Name");
        const LAN::CLanEntity* pEntity = pMind->entity();
        // A hidden scorpion's label is hidden with it, but holds what it will show when the scorpion comes out.
        if (!pLabel || !pMind->GetNode().IsActiveInHierarchy() || !pEntity || !pEntity->fightObj) continue;
        ++nShown;
        const LAN::CLanFightObj& fight = *pEntity->fightObj;
        EXPECT_EQ(pLabel->GetText(),
                  fmt::format("{} ({})", pMind->name(), std::min(fight.GetCurHP(), fight.GetMaxHP())))
            << pMind->GetNode().Path();
    }
    return nShown;
}

/// Where a creature's label and its plate stand, in world units.
engine::Rect LabelBox(const engine::Node& label) {
    engine::Rect box{engine::Vec2(std::numeric_limits<float>::max()),
                     engine::Vec2(std::numeric_limits<float>::lowest())};
    for (const engine::Renderer* pPart : label.GetAllInChildren<engine::Renderer>()) {
        if (!pPart->GetNode().IsActiveInHierarchy()) continue;
        box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
    }
    return box;
}

/// No two labels that are out sit on one another, however close their creatures stand.
void ExpectNoLabelOnAnother() {
    std::vector<const engine::Node*> listShown;
    for (LAN::CLanAIFSM* pMind : engine::Scenes::FindAll<LAN::CLanAIFSM>()) {
        const engine::Node* pLabel = pMind->GetNode().Find("Lb_Name");
        if (pLabel && pLabel->IsActiveInHierarchy()) listShown.push_back(pLabel);
    }
    for (std::size_t i = 0; i < listShown.size(); ++i) {
        for (std::size_t j = i + 1; j < listShown.size(); ++j) {
            EXPECT_FALSE(LabelBox(*listShown[i]).Overlaps(LabelBox(*listShown[j])))
                << listShown[i]->Path() << " sits on " << listShown[j]->Path();
        }
    }
}

/// The creatures of the place whose labels are out, in the order of the scene, the same on both machines.
std::vector<engine::Node*> CreaturesWithLabelsOut() {
    std::vector<engine::Node*> list;
    for (LAN::CLanAIFSM* pMind : engine::Scenes::FindAll<LAN::CLanAIFSM>()) {
        const engine::Node* pLabel = pMind->GetNode().Find("Lb_Name");
        if (pLabel && pLabel->IsActiveInHierarchy()) list.push_back(&pMind->GetNode());
    }
    return list;
}

/// The first creature of the place whose label is out, to look at.
engine::Node* FirstShownLabel() {
    for (LAN::CLanAIFSM* pMind : engine::Scenes::FindAll<LAN::CLanAIFSM>()) {
        const auto* pLabel = pMind->GetNode().Find<engine::WorldText>("Lb_Name");
        if (pLabel && pLabel->GetNode().IsActiveInHierarchy()) return &pMind->GetNode();
    }
    return nullptr;
}

/// What this machine sees where it stands, and of the first creature that shows its label.
void LookRound(Game& game, const std::string& szShot) {
    game.Screenshot(szShot);
    if (engine::Node* pCreature = FirstShownLabel()) {
        LookAt(game, *pCreature, szShot + "_creature", &LanPlayers::Own().GetNode());
    }
}

/// Two friends who set out for a place together.
class LanLabelsTest : public LanTripTest {
protected:
    /// Each machine does `look` once both stand in the place; the friend goes home once the host has looked too.
    void BothLook(const sPlace& place, const std::function<void(Game&)>& look) {
        Game& host = SetOutTogether(place, [&](Game& client) {
            client.Pass(2);
            look(client);
            // A friend who left first would end the host's game.
            client.Pass(4 * Slowness());
        });
        host.Pass(2);
        look(host);
        StepUntilTheClientEnds(host);
    }
};

class LanCreatureLabels : public LanLabelsTest, public testing::WithParamInterface<sPlace> {};

// Two friends set out for a place together; once both stand in it, every creature there shows its name and hit
// points over it on both screens, as on the host, before anyone has struck it.
TEST_P(LanCreatureLabels, EveryCreatureShowsItsNameAndHitPointsOnBothMachinesOnceBothHaveSetOut) {
    limitSeconds = 240;
    const sPlace place = GetParam();
    const std::string szShot = fmt::format("lan/labels/{}", place.szNote);
    BothLook(place, [&](Game& game) {
        EXPECT_GT(ExpectEveryLabelWithItsHitPoints(), 0);
        ExpectNoLabelOnAnother();
        LookRound(game, szShot);
    });
}

/// Chinese letters: the lead bytes of the three-byte UTF-8 forms that hold them.
bool HasChineseLetters(std::string_view szText) {
    return std::ranges::any_of(szText, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xE3 && byte <= 0xE9;
    });
}

/// Turns this machine's game to English, as its player would in the settings, and expects every creature's label to
/// name it in English, with the hit points that it showed before.
void ExpectEveryLabelInEnglishOnceTheGameIs(Game& game, const std::string& szShot) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Step(2);
    int nShown = 0;
    for (LAN::CLanAIFSM* pMind : engine::Scenes::FindAll<LAN::CLanAIFSM>()) {
        const auto* pLabel = pMind->GetNode().Find<engine::WorldText>("Lb_Name");
        if (!pLabel || !pMind->GetNode().IsActiveInHierarchy()) continue;
        ++nShown;
        EXPECT_FALSE(HasChineseLetters(pLabel->GetText())) << pMind->GetNode().Path() << ": " << pLabel->GetText();
        EXPECT_TRUE(pLabel->GetText().starts_with(pMind->name() + " (")) << pLabel->GetText();
    }
    EXPECT_GT(nShown, 0);
    LookRound(game, szShot);
}

class LanCreatureLabelsInEnglish : public LanLabelsTest {};

// Two friends in the old orchard each turn their game to English: the creatures' labels follow on both screens.
TEST_F(LanCreatureLabelsInEnglish, EveryCreatureIsNamedInTheLanguageEachPlayerTurnsTo) {
    limitSeconds = 240;
    BothLook(kPlaces[0], [](Game& game) { ExpectEveryLabelInEnglishOnceTheGameIs(game, "lan/labels/english"); });
}

class LanCreaturesTogether : public LanTripTest {};

// In the flower marsh two creatures come to stand side by side in front of the players, as the small flowers that the
// great flower calls beside two friends do: on both screens each name stands clear of the other's.
TEST_F(LanCreaturesTogether, TheLabelsOfTwoCreaturesWhoStandSideBySideStandClearOfEachOtherOnBothMachines) {
    limitSeconds = 240;
    const sPlace& place = kPlaces[6];
    const auto standTogether = [] {
        const std::vector<engine::Node*> list = CreaturesWithLabelsOut();
        return list.size() >= 2 &&
               glm::distance(engine::Vec2(list[0]->Position()), engine::Vec2(list[1]->Position())) < 1.5f;
    };
    Game& host = SetOutTogether(place, [&](Game& client) {
        client.StepUntil(standTogether, 60);
        client.Step(3);
        ExpectNoLabelOnAnother();
        client.Screenshot("lan/labels/together");
        client.Pass(1);
    });
    host.Pass(2);
    const std::vector<engine::Node*> list = CreaturesWithLabelsOut();
    ASSERT_GE(list.size(), 2u);
    const engine::Ref<engine::Node> pFirst(list[0]), pSecond(list[1]);
    // Their labels side by side at one height, though one creature stands taller than the other, and held there while
    // the friend's machine looks.
    const auto labelOver = [](engine::Node& creature) {
        return creature.Find("Lb_Name")->Position() - creature.Position();
    };
    const engine::Vec3 v3At = LanPlayers::Own().GetNode().Position() + engine::Vec3{2.5f, 1.5f, 0};
    const engine::Vec3 v3SecondAt = v3At + labelOver(*pFirst) - labelOver(*pSecond) + engine::Vec3{0.4f, 0, 0};
    for (int nFrame = 0; nFrame < 4 * Slowness() * engine::kFramesPerSecond && pFirst && pSecond; ++nFrame) {
        pFirst->SetPosition(v3At);
        pSecond->SetPosition(v3SecondAt);
        host.Step();
        if (nFrame == 3) {
            ExpectNoLabelOnAnother();
            host.Screenshot("lan/labels/together");
        }
    }
    StepUntilTheClientEnds(host);
}

INSTANTIATE_TEST_SUITE_P(EverySharedPlace, LanCreatureLabels, testing::ValuesIn(kPlaces),
                         [](const testing::TestParamInfo<sPlace>& info) { return std::string(info.param.szNote); });

}  // namespace
