#include <string>
#include <vector>

#include <glm/common.hpp>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"

namespace {

/// Where a player stands to read a note of the board at the yard's fence: in the yard just behind the fence, or on the
/// lane just in front of the board.
constexpr float kInsideTheFence = 9.0f;
constexpr float kOnTheLane = 7.55f;

class YardBoard : public testing::Test {
protected:
    const engine::Node& Reader() const { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    /// The point that the use key works from where the reader stands, once the hand has looked about.
    const engine::Node* InHand() {
        game.Pass(0.5f);
        const auto* pHand = Reader().GetInChildren<COperatePointManager>(engine::Inactive::Include);
        const COperatePoint* pPoint = pHand ? pHand->GetCurrentPoint() : nullptr;
        return pPoint ? &pPoint->GetNode() : nullptr;
    }

    /// Whether the board's name and the name over the reader's head are drawn over each other, as boxes of the
    /// world at the size of their plates.
    bool NamesMeet() const {
        const auto Plates = [](const engine::Node& root) {
            std::vector<const engine::SpriteRenderer*> listPlate;
            for (const auto* pRenderer : root.GetAllInChildren<engine::SpriteRenderer>()) {
                if (pRenderer->GetSprite() && pRenderer->GetSprite()->key == "hud_name_plate.png") {
                    listPlate.push_back(pRenderer);
                }
            }
            return listPlate;
        };
        const auto Meet = [](const engine::SpriteRenderer& a, const engine::SpriteRenderer& b) {
            const engine::Vec2 v2Gap =
                glm::abs(engine::Vec2(a.GetNode().Position()) - engine::Vec2(b.GetNode().Position()));
            const engine::Vec2 v2Reach = (a.Size() + b.Size()) * 0.5f;
            return v2Gap.x < v2Reach.x && v2Gap.y < v2Reach.y;
        };
        const auto listBoard = Plates(*engine::Scenes::FindNode("NoticeBoard"));
        EXPECT_FALSE(listBoard.empty()) << "the board has its name";
        for (const auto* pBoard : listBoard) {
            for (const auto* pReader : Plates(Reader())) {
                if (Meet(*pBoard, *pReader)) return true;
            }
        }
        return false;
    }

    Game game;
};

// The board by the gate asks a friend along from the yard as well as from the lane: standing before a note on either
// side of the fence, the use key reads that note, and not the handcart or the grass behind the fence; the board's
// name stays clear of the reader's on both sides.
TEST_F(YardBoard, TheUseKeyReadsTheNoteBeforeThePlayerFromTheYardAndFromTheLane) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    engine::Node* pBoard = engine::Scenes::FindNode("GoTogether");
    ASSERT_NE(pBoard, nullptr);

    for (const char* szNote : {"FlowerMarsh", "BoarWood", "SpiderCave", "SulphurPit"}) {
        SCOPED_TRACE(szNote);
        const engine::Node* pNote = pBoard->FindChild(szNote);
        ASSERT_NE(pNote, nullptr);
        const float fX = pNote->Position().x;
        WalkRoundWithKeys(game, Reader(), {fX, kInsideTheFence}, {.fReach = 0.25f});
        EXPECT_EQ(InHand(), pNote) << "from the yard";
        EXPECT_FALSE(NamesMeet()) << "the board's name sits on the reader's, read from the yard";
        if (std::string(szNote) == "SpiderCave") {
            EXPECT_TRUE(game.IsShown("Joystick_Operate"));
            game.Screenshot("yard/board_from_the_yard");
        }
    }
    // Out through the gate and along the lane to the board's front.
    WalkRoundWithKeys(game, Reader(), {20, 9.6f}, {.fReach = 0.3f});
    WalkRoundWithKeys(game, Reader(), {20, 7.4f}, {.fReach = 0.3f});
    for (const char* szNote : {"BoarWood", "SulphurPit"}) {
        SCOPED_TRACE(szNote);
        const engine::Node* pNote = pBoard->FindChild(szNote);
        WalkRoundWithKeys(game, Reader(), {pNote->Position().x, kOnTheLane}, {.fReach = 0.25f});
        EXPECT_EQ(InHand(), pNote) << "from the lane";
        EXPECT_FALSE(NamesMeet()) << "the board's name sits on the reader's, read from the lane";
    }
    // Read from the lane, it asks how to go.
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NetworkMode); }, 2);
    game.Click("Bt_LAN");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Main); }, 5);
    game.Pass(0.5f);
    EXPECT_TRUE(game.Sees(Tr(101661))) << "the place's card says what lives there";
    game.Screenshot("yard/board_card");
}

}  // namespace
