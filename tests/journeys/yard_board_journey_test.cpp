#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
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
/// In the yard between the fence and the handcart, halfway from the one to the other; and west of the board, where
/// that way begins.
constexpr float kBelowTheCart = 9.75f;
constexpr float kWestOfTheBoard = 22.0f;
/// A note as the board's picture draws it, in world units: a square about this wide, its middle this far above where
/// the note is read from.
constexpr float kNoteSide = 0.3f;
constexpr float kNoteAbove = 0.3f;
/// The most that is seen of a label that lets what lies under it be read.
constexpr float kSeenThrough = 0.5f;
/// Wider than any part of a person, in world units.
constexpr float kUnbounded = 100;

/// The board's notes as its picture draws them from west to east, each with the place that it asks a friend along to.
struct sNote {
    const char* szName;
    int nPlaceTitle;
};
constexpr sNote kNotesWestToEast[] = {{"FlowerMarsh", 101662}, {"Orchard", 101629},       {"BoarWood", 101632},
                                      {"SpiderCave", 101634},  {"ScorpionWaste", 101636}, {"Workshop", 101638},
                                      {"SulphurPit", 101660}};
/// How far apart the picture pins its notes, in world units, the middle one at the board's middle.
constexpr float kNotesApart = 0.9f;
class YardBoard : public testing::Test {
protected:
    const engine::Node& Reader() const { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    /// Home on a screen of 1280 by 720, where the board by the gate stands; null if it is not there.
    engine::Node* ArriveHomeWhereTheBoardStands() {
        game.ResizeScreen(1280, 720);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
        return engine::Scenes::FindNode("GoTogether");
    }
    /// Along the yard from west of the board to its west end, there turning to stand below the first note as far
    /// from the fence as that.
    void ToTheWestEnd(engine::Node& board, float fY) {
        WalkRoundWithKeys(game, Reader(), {kWestOfTheBoard, kBelowTheCart}, {.fReach = 0.12f});
        WalkRoundWithKeys(game, Reader(), {board.FindChild(kNotesWestToEast[0].szName)->Position().x, fY},
                          {.fReach = 0.12f});
    }
    /// The point that the use key works from where the reader stands, once the hand has looked about.
    const engine::Node* InHand() {
        game.Pass(0.5f);
        const auto* pHand = Reader().GetInChildren<COperatePointManager>(engine::Inactive::Include);
        const COperatePoint* pPoint = pHand ? pHand->GetCurrentPoint() : nullptr;
        return pPoint ? &pPoint->GetNode() : nullptr;
    }

    /// Whether that is drawn over any of the reader: her body, or the name and bars over her head.
    bool OnTheReader(const engine::Node& thing) const {
        for (const auto* pDrawn : thing.GetAllInChildren<engine::Renderer>()) {
            for (const auto* pPart : Reader().GetAllInChildren<engine::Renderer>()) {
                // What has no bounds of its own, such as her light in the night, is drawn over everything.
                if (pPart->WorldBounds().Size().x > kUnbounded) continue;
                if (pDrawn->WorldBounds().Overlaps(pPart->WorldBounds())) return true;
            }
        }
        return false;
    }
    bool NameOnTheReader() const {
        const engine::Node* pLabel = engine::Scenes::FindNode("NoticeBoard")->FindChild("Label");
        EXPECT_FALSE(pLabel->GetAllInChildren<engine::Renderer>().empty()) << "the board has its name";
        return OnTheReader(*pLabel);
    }

    /// Whether her own name, at her feet, is drawn over the note as it is drawn anywhere else: its words or its plate,
    /// not faded to let the note be seen.
    bool OwnNameHidesTheNote(const engine::Node& note) const {
        const engine::Vec2 v2Middle = engine::Vec2(note.Position()) + engine::Vec2{0, kNoteAbove};
        const engine::Rect drawn{v2Middle - engine::Vec2{kNoteSide / 2}, v2Middle + engine::Vec2{kNoteSide / 2}};
        const engine::Node* pName = CGameSceneMgr::GetCurrentCharacterEntity()->GetNode().Find("Lb_Name");
        EXPECT_NE(pName, nullptr) << "she has her name at her feet";
        if (!pName) return false;
        for (const auto* pPart : pName->GetAllInChildren<engine::TintedRenderer>()) {
            if (!pPart->GetNode().IsActiveInHierarchy() || !pPart->IsEnabled()) continue;
            if (pPart->GetColor().a > kSeenThrough && pPart->WorldBounds().Overlaps(drawn)) return true;
        }
        return false;
    }

    /// The tag that the pine by the lane puts up as the reader comes near, if it is up.
    bool PineTagOnTheReader() const {
        const engine::Node* pTag = engine::Scenes::FindNode("Work")->FindChild("Pine")->Find("Marker");
        return pTag->IsActiveInHierarchy() && OnTheReader(*pTag);
    }

    /// Whether anything of that, drawn on the screen, covers the picture of the note: the screen is drawn with it and
    /// without it, and the note's square is compared.
    bool HidesTheNote(engine::Node& thing, const engine::Node& note) {
        const engine::Camera& camera = *engine::Camera::Main();
        const engine::Vec2 v2Middle = engine::Vec2(note.Position()) + engine::Vec2{0, kNoteAbove};
        const engine::Vec2 v2From = camera.WorldToScreen(v2Middle - engine::Vec2{kNoteSide / 2});
        const engine::Vec2 v2To = camera.WorldToScreen(v2Middle + engine::Vec2{kNoteSide / 2});
        const auto pWith = game.Look();
        thing.SetActive(false);
        const auto pWithout = game.Look();
        thing.SetActive(true);
        for (int nY = static_cast<int>(v2From.y); nY <= static_cast<int>(v2To.y); ++nY) {
            for (int nX = static_cast<int>(v2From.x); nX <= static_cast<int>(v2To.x); ++nX) {
                if (!(pWith->GetPixel(nX, nY) == pWithout->GetPixel(nX, nY))) return true;
            }
        }
        return false;
    }

    Game game;
};

// The board by the gate asks a friend along from the yard as well as from the lane: standing before a note on either
// side of the fence, the use key reads that note, and not the handcart or the grass behind the fence; the board's
// name, and the tag of the pine by the lane, stay clear of the reader on both sides. From the yard she stands behind
// the board, and her own name, at her feet, lets the note that she reads be seen through it.
TEST_F(YardBoard, TheUseKeyReadsTheNoteBeforeThePlayerFromTheYardAndFromTheLane) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);

    for (const char* szNote : {"FlowerMarsh", "BoarWood", "SpiderCave", "SulphurPit"}) {
        SCOPED_TRACE(szNote);
        const engine::Node* pNote = pBoard->FindChild(szNote);
        ASSERT_NE(pNote, nullptr);
        const float fX = pNote->Position().x;
        WalkRoundWithKeys(game, Reader(), {fX, kInsideTheFence}, {.fReach = 0.12f});
        // Turned to the board, as one does who reads it.
        game.HoldFor(engine::Key::S, 0.05f);
        EXPECT_EQ(InHand(), pNote) << "from the yard";
        EXPECT_FALSE(OwnNameHidesTheNote(*pNote)) << "her own name covers the note that she reads";
        EXPECT_FALSE(NameOnTheReader()) << "the board's name sits on the reader, read from the yard";
        EXPECT_FALSE(PineTagOnTheReader()) << "the pine's tag sits on the reader, read from the yard";
        if (std::string(szNote) == "FlowerMarsh") game.Screenshot("yard/board_from_the_yard_west");
        if (std::string(szNote) == "SpiderCave") {
            EXPECT_TRUE(game.IsShown("Joystick_Operate"));
            game.Screenshot("yard/board_from_the_yard");
        }
        if (std::string(szNote) == "SulphurPit") {
            game.Screenshot("yard/board_from_the_yard_east");
        }
    }
    // Out through the gate and along the lane to the board's front.
    WalkRoundWithKeys(game, Reader(), {20, 9.6f}, {.fReach = 0.3f});
    WalkRoundWithKeys(game, Reader(), {20, 7.4f}, {.fReach = 0.3f});
    for (const char* szNote : {"FlowerMarsh", "BoarWood", "SulphurPit"}) {
        SCOPED_TRACE(szNote);
        const engine::Node* pNote = pBoard->FindChild(szNote);
        WalkRoundWithKeys(game, Reader(), {pNote->Position().x, kOnTheLane}, {.fReach = 0.12f});
        game.HoldFor(engine::Key::W, 0.05f);
        EXPECT_EQ(InHand(), pNote) << "from the lane";
        EXPECT_FALSE(NameOnTheReader()) << "the board's name sits on the reader, read from the lane";
        EXPECT_FALSE(PineTagOnTheReader()) << "the pine's tag sits on the reader, read from the lane";
        if (std::string(szNote) == "FlowerMarsh") game.Screenshot("yard/board_from_the_lane_west");
        if (std::string(szNote) == "SulphurPit") game.Screenshot("yard/board_from_the_lane_east");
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

// A newcomer who walks east along the lane before the board, as it runs, comes to each note in turn with nothing in
// her way, and the use key reads the note she stands before, not the handcart behind the fence.
TEST_F(YardBoard, WalkingTheLaneAlongTheBoardComesToEachNoteInTurn) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);
    WalkRoundWithKeys(game, Reader(), {20, 9.6f}, {.fReach = 0.3f});
    WalkRoundWithKeys(game, Reader(), {20, 7.4f}, {.fReach = 0.3f});
    WalkRoundWithKeys(game, Reader(), {22.6f, kOnTheLane}, {.fReach = 0.2f});
    for (const auto& [szNote, nPlaceTitle] : kNotesWestToEast) {
        SCOPED_TRACE(szNote);
        const engine::Node* pNote = pBoard->FindChild(szNote);
        ASSERT_NE(pNote, nullptr);
        for (int nStep = 0; nStep < 40 && Reader().Position().x < pNote->Position().x - 0.05f; ++nStep) {
            game.HoldFor(engine::Key::D, 0.05f);
        }
        EXPECT_NEAR(Reader().Position().x, pNote->Position().x, 0.3f) << "something on the lane stopped her short";
        EXPECT_NEAR(Reader().Position().y, kOnTheLane, 0.3f) << "something on the lane pushed her aside";
        EXPECT_EQ(InHand(), pNote) << "walking the lane";
        if (std::string(szNote) == "ScorpionWaste") game.Screenshot("yard/board_along_the_lane");
    }
}

// From the yard, standing just below the handcart before a note, the use key reads the note and not the cart.
TEST_F(YardBoard, TheUseKeyReadsTheNoteBelowTheHandcart) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);
    for (const char* szNote : {"ScorpionWaste", "Workshop", "SpiderCave"}) {
        SCOPED_TRACE(szNote);
        const engine::Node* pNote = pBoard->FindChild(szNote);
        WalkRoundWithKeys(game, Reader(), {pNote->Position().x, 9.3f}, {.fReach = 0.12f});
        game.HoldFor(engine::Key::S, 0.05f);
        EXPECT_EQ(InHand(), pNote) << "before the note, below the cart";
        if (std::string(szNote) == "Workshop") game.Screenshot("yard/board_below_the_cart");
    }
}

// A newcomer could not find the board's name where Ahe arrives in the yard: kept within the screen's edge, it sat
// under the attack stick, which hides the labels of the world beneath it. It is seen from there on either screen.
TEST_F(YardBoard, TheBoardIsNamedWhereAheArrivesInTheYard) {
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    for (const auto [nWidth, nHeight] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
        SCOPED_TRACE(testing::Message() << nWidth << "x" << nHeight);
        game.ResizeScreen(nWidth, nHeight);
        game.Pass(0.5f);
        EXPECT_TRUE(game.Sees(Tr(101631)));
        game.Screenshot("yard/board_named_on_arrival_" + std::to_string(nWidth));
    }
}

/// A short press of an arrow key, as one gives to shift along a little.
constexpr float kStep = 0.1f;

// A newcomer saw the board's name hang over Ahe's head, two strides north of the board: a name sits on or just over
// what it names. It stands just over the board's top, its middle over the board, in its widest words too.
TEST_F(YardBoard, TheBoardsNameSitsJustOverTheBoard) {
    ASSERT_NE(ArriveHomeWhereTheBoardStands(), nullptr);
    // In English its words are the widest.
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    game.Pass(0.5f);
    engine::Node* pBoard = engine::Scenes::FindNode("NoticeBoard");
    const engine::Node* pLabel = pBoard->FindChild("Label");
    ASSERT_NE(pLabel, nullptr);
    const auto* pBoardPicture = pBoard->Get<engine::Renderer>();
    ASSERT_NE(pBoardPicture, nullptr);
    const engine::Rect board = pBoardPicture->WorldBounds();
    const auto listDrawn = pLabel->GetAllInChildren<engine::Renderer>();
    ASSERT_FALSE(listDrawn.empty()) << "the board has its name";
    engine::Rect drawn = listDrawn.front()->WorldBounds();
    for (const auto* pPart : listDrawn) {
        drawn.min = glm::min(drawn.min, pPart->WorldBounds().min);
        drawn.max = glm::max(drawn.max, pPart->WorldBounds().max);
    }
    EXPECT_LE(drawn.min.y, board.max.y + kNoteSide) << "the name floats clear above the board";
    EXPECT_GE(drawn.min.y, board.max.y - kNoteSide) << "the name is drawn down over the board's notes";
    EXPECT_GE(drawn.Center().x, board.min.x) << "the name stands west of the board";
    EXPECT_LE(drawn.Center().x, board.max.x) << "the name stands east of the board";
    game.Screenshot("yard/board_name_over_the_board");
}

// A newcomer on the lane, a stride south of the board and turned west to the branches by the track, had the use
// button on the board behind her, and F asked how to go out together. The board answers from before it, not from the
// lane's far side; walking on to the branches, the use key picks them up.
TEST_F(YardBoard, FromTheFarSideOfTheLaneTheUseKeyGoesToTheBranchesNotTheBoard) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);
    WalkRoundWithKeys(game, Reader(), {20, 9.6f}, {.fReach = 0.3f});
    WalkRoundWithKeys(game, Reader(), {20, 6.8f}, {.fReach = 0.3f});
    for (const engine::Vec2& v2Spot :
         {engine::Vec2{27.8f, 6.8f}, engine::Vec2{28.2f, 7.0f}, engine::Vec2{27.8f, 7.1f}}) {
        WalkRoundWithKeys(game, Reader(), v2Spot, {.fReach = 0.12f});
        game.HoldFor(engine::Key::A, 0.05f);
        const engine::Node* pHeld = InHand();
        EXPECT_FALSE(pHeld && pHeld->IsWithin(*pBoard))
            << "the board behind her answers at " << Reader().Position().x << ", " << Reader().Position().y << " hand "
            << Reader().GetInChildren<COperatePointManager>(engine::Inactive::Include)->GetNode().Position().x << ", "
            << Reader().GetInChildren<COperatePointManager>(engine::Inactive::Include)->GetNode().Position().y;
    }
    game.Screenshot("yard/south_of_the_board_turned_west");
    const engine::Node& branches = *engine::Scenes::FindNode("Branches4");
    for (int nStep = 0; nStep < 30 && !(InHand() && InHand()->IsWithin(branches)); ++nStep) {
        game.HoldFor(engine::Key::A, kStep);
        game.HoldFor(engine::Key::S, kStep);
    }
    ASSERT_TRUE(InHand() && InHand()->IsWithin(branches))
        << "at " << Reader().Position().x << ", " << Reader().Position().y << " the use key offers "
        << (InHand() ? InHand()->Name() : std::string("nothing"));
    game.Screenshot("yard/south_of_the_board_at_the_branches");
}

// Two newcomers read the board from the yard, behind the fence, either against it or further back below the handcart:
// coming from the west of the board, they read one note after another, a few short steps east along the fence each,
// and the use key always reads the note whose picture is before them, with that picture in sight, and asks how to go
// to that note's place, whose rooms the lobby lists. Below the handcart the notes were once out of reach, and the pine
// by the lane stood in front of the west end of the board.
TEST_F(YardBoard, FromTheYardEachNoteIsReadInTurnAFewStepsFromTheOneBefore) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);
    engine::Node& pine = *engine::Scenes::FindNode("Work")->FindChild("Pine")->FindChild("Tree");
    const float fBoardMiddle = engine::Scenes::FindNode("NoticeBoard")->Position().x;
    for (const auto& [szWhere, fY] :
         {std::pair{"by_the_fence", kInsideTheFence}, std::pair{"below_the_cart", kBelowTheCart}}) {
        SCOPED_TRACE(szWhere);
        ToTheWestEnd(*pBoard, fY);
        for (int nNote = 0; nNote < std::ssize(kNotesWestToEast); ++nNote) {
            const sNote& note = kNotesWestToEast[nNote];
            SCOPED_TRACE(note.szName);
            const engine::Node* pNote = pBoard->FindChild(note.szName);
            ASSERT_NE(pNote, nullptr);
            EXPECT_NEAR(pNote->Position().x, fBoardMiddle + (nNote - 3) * kNotesApart, kNoteSide / 2)
                << "the note is not read where its picture is pinned";
            int nSteps = 0;
            while (nNote > 0 && nSteps < 3 && InHand() != pNote) {
                game.HoldFor(engine::Key::D, kStep);
                ++nSteps;
            }
            ASSERT_EQ(InHand(), pNote) << "not offered after " << nSteps << " steps from the note before, at "
                                       << Reader().Position().x << "; "
                                       << (InHand() ? InHand()->Name() : std::string("nothing")) << " is";
            EXPECT_NEAR(Reader().Position().y, fY, 0.15f) << "she was pushed off her way along the fence";
            EXPECT_FALSE(HidesTheNote(pine, *pNote)) << "the pine by the lane hides the note";
            EXPECT_FALSE(OwnNameHidesTheNote(*pNote));
            game.Screenshot(std::string("yard/board_note_by_note_") + szWhere + "_" + std::to_string(nNote + 1) + "_" +
                            note.szName);

            game.Press(engine::Key::F);
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NetworkMode); }, 3);
            EXPECT_TRUE(game.Sees(Tr(note.nPlaceTitle))) << "asks how to go to another place";
            game.Click("Bt_LAN");
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Lan_Main); }, 5);
            EXPECT_TRUE(game.Sees(Tr(note.nPlaceTitle))) << "the lobby lists the rooms of another place";
            game.Click("Bt_Exit");
            game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Lan_Main); }, 5);
            game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); }, 5);
        }
    }
}

/// The short presses of an arrow key that newcomers give to shift along a note, in seconds.
constexpr float kShortPresses[] = {0.1f, 0.15f, 0.2f};

// Two newcomers chose a note from the yard by short presses along the fence, and the spider cave's note was skipped:
// she turned, the use point swung with her, and a press back jumped past it. Whether she starts at the west end or at
// the east end, below the handcart or against the fence, presses of any of these lengths bring every note into her
// hand in turn, none skipped.
TEST_F(YardBoard, ShortPressesAlongTheFenceBringEveryNoteInTurnFromEitherEnd) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);
    const float fWestNote = pBoard->FindChild(kNotesWestToEast[0].szName)->Position().x;
    const float fEastNote = pBoard->FindChild(std::end(kNotesWestToEast)[-1].szName)->Position().x;
    for (const auto& [szWhere, fY] :
         {std::pair{"by_the_fence", kInsideTheFence}, std::pair{"below_the_cart", kBelowTheCart}}) {
        for (const float fPress : kShortPresses) {
            for (const bool bEastward : {true, false}) {
                SCOPED_TRACE(testing::Message() << szWhere << ", presses of " << fPress << " s, "
                                                << (bEastward ? "from the west end" : "from the east end"));
                WalkRoundWithKeys(game, Reader(), {kWestOfTheBoard, kBelowTheCart}, {.fReach = 0.12f});
                if (!bEastward) WalkRoundWithKeys(game, Reader(), {fEastNote, kBelowTheCart}, {.fReach = 0.12f});
                WalkRoundWithKeys(game, Reader(), {bEastward ? fWestNote : fEastNote, fY}, {.fReach = 0.12f});
                // The notes in the order that they come into her hand, each once, from the one at the end.
                std::vector<std::string> listCame;
                std::string szPath;
                const auto note = [&] {
                    const engine::Node* pHand = InHand();
                    if (pHand && pHand->Parent() == pBoard && (listCame.empty() || listCame.back() != pHand->Name())) {
                        listCame.push_back(pHand->Name());
                    }
                    szPath += testing::PrintToString(Reader().Position().x).substr(0, 5) + ":" +
                              (pHand ? pHand->Name() : std::string("-")) + " ";
                };
                note();
                for (int nPress = 0; nPress < 40; ++nPress) {
                    const float fX = Reader().Position().x;
                    if (bEastward ? fX > fEastNote + 0.2f : fX < fWestNote - 0.2f) break;
                    game.HoldFor(bEastward ? engine::Key::D : engine::Key::A, fPress);
                    note();
                }
                std::vector<std::string> listAll;
                for (const auto& each : kNotesWestToEast) listAll.emplace_back(each.szName);
                if (!bEastward) std::reverse(listAll.begin(), listAll.end());
                EXPECT_EQ(listCame, listAll) << szPath;
            }
        }
    }
}

// A newcomer who has gone one short press past the note she wanted, a tenth of a second, turns back with a press of
// the same length and has it again, not the note beyond it, which she swung to before. (Turning swings the use point
// round with her, so a press back moves it further than the press on did.)
TEST_F(YardBoard, OneShortPressPastANoteAndOneBackBringsItAgain) {
    engine::Node* pBoard = ArriveHomeWhereTheBoardStands();
    ASSERT_NE(pBoard, nullptr);
    const float fPress = kShortPresses[0];
    for (const auto& [szWhere, fY] :
         {std::pair{"by_the_fence", kInsideTheFence}, std::pair{"below_the_cart", kBelowTheCart}}) {
        SCOPED_TRACE(szWhere);
        ToTheWestEnd(*pBoard, fY);
        for (int nNote = 1; nNote + 1 < std::ssize(kNotesWestToEast); ++nNote) {
            const engine::Node* pNote = pBoard->FindChild(kNotesWestToEast[nNote].szName);
            SCOPED_TRACE(pNote->Name());
            for (int nPress = 0; nPress < 6 && InHand() != pNote; ++nPress) game.HoldFor(engine::Key::D, fPress);
            ASSERT_EQ(InHand(), pNote);
            // On till the next note comes, one press too many, then back.
            const engine::Node* pNext = pBoard->FindChild(kNotesWestToEast[nNote + 1].szName);
            for (int nPress = 0; nPress < 6 && InHand() != pNext; ++nPress) game.HoldFor(engine::Key::D, fPress);
            ASSERT_EQ(InHand(), pNext);
            std::string szPath = pNext->Name();
            game.HoldFor(engine::Key::A, fPress);
            szPath += std::string(" <") + (InHand() ? InHand()->Name() : "-");
            EXPECT_EQ(InHand(), pNote) << "the press back swung past it: " << szPath;
            if (nNote == 3) game.Screenshot(std::string("yard/board_back_to_the_spider_cave_") + szWhere);
            // Turned east again for the next.
            game.HoldFor(engine::Key::D, 0.03f);
        }
    }
}

/// Ahe at home by the pile of loose stones inside the gate, which its machine tells lying there or picked.
class YardPiles : public SettingOutJourney {
protected:
    static constexpr char kStonesInTheYard[] = "Stones1";
    static constexpr engine::Vec2 kBeforeTheStones{23.9f, 10.75f};
    static constexpr int kLiesThere = 10;
    static constexpr int kPicked = 20;

    YardPiles() {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
    static engine::Node& Pile() { return *engine::Scenes::FindNode(kStonesInTheYard); }
    static int PileState() { return Pile().Get<CFSMPart>()->GetCurrentStateID(); }
    static bool PileShown() {
        return Pile().FindChild("Plant")->IsActiveSelf() && Pile().FindChild("Point")->IsActiveSelf();
    }
    void PickUp() {
        WalkRoundWithKeys(game, hero->GetNode(), kBeforeTheStones, {.fReach = 0.3f});
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.Pass(1.8f);
    }
    void ToTheForestAndBack() {
        SetOutFor(kForest, "松风林");
        ComeHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }
};

// The playtest saw Ahe's name faded under the loose stones at her feet, the bench's plot that she stood on and the
// signpost that she came down to, while she herself was drawn in front of them; and under the branch that she stood
// on by the fence and behind the handcart, where they hid her. Her name is drawn as she is before what the use button
// offers her there, and stays whole where that hides her: only the notes of the board fade it, for it lies on them.
TEST_F(YardPiles, HerNameIsDrawnWholeOverWhatSheIsOffered) {
    struct sPlace {
        const char* szWhat;
        engine::Vec2 v2From;
        engine::Vec2 v2At;
        const char* szOffered;
        const char* szShot;
    };
    const sPlace listPlace[] = {
        {"the stones at her feet", {24.4f, 12.7f}, {24.4f, 11.88f}, kStonesInTheYard, "stones"},
        {"the bench's plot that she stands on", {17.8f, 14.2f}, {17.8f, 13.1f}, "Building_1", "plot"},
        {"the signpost that she comes down to", {17.3f, 11.2f}, {17.1f, 10.2f}, "Signpost", "signpost"},
        {"the branch by the fence that she stands on", {12.2f, 10.8f}, {12.2f, 9.75f}, "Branches1", "branch"},
        {"the handcart that she stands behind", {26.1f, 12.4f}, {26.1f, 11.25f}, "GatherTheWork", "handcart"},
    };
    for (const sPlace& place : listPlace) {
        SCOPED_TRACE(place.szWhat);
        WalkRoundWithKeys(game, hero->GetNode(), place.v2From, {.fReach = 0.3f});
        WalkWithKeys(game, hero->GetNode(), place.v2At, {.fReach = 0.08f});
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Pass(0.5f);
        const auto* pHand = hero->GetNode().GetInChildren<COperatePointManager>(engine::Inactive::Include);
        const COperatePoint* pPoint = pHand ? pHand->GetCurrentPoint() : nullptr;
        ASSERT_TRUE(pPoint && pPoint->GetNode().IsWithin(*engine::Scenes::FindNode(place.szOffered)))
            << "the use button offers " << OnTheUseButton(game) << " at " << hero->GetNode().Position().x << ", "
            << hero->GetNode().Position().y;
        game.Screenshot(std::string("yard/own_name_over_the_") + place.szShot);
        EXPECT_TRUE(OwnNameWhole(hero->GetNode())) << "her name is faded";
    }
}

// A pile picked in the yard stays picked when Ahe comes home from a trip on the same day, and lies there again once a
// new day has begun.
TEST_F(YardPiles, APickedPileStaysGoneOverATripAndIsBackAfterTheNextMorning) {
    const engine::Node* pPile = engine::Scenes::FindNode(kStonesInTheYard);
    ASSERT_TRUE(pPile && pPile->Get<CFSMPart>()) << "the pile inside the gate has no machine to remember it by";
    ASSERT_EQ(PileState(), kLiesThere);
    ASSERT_TRUE(PileShown());
    PickUp();
    const int nStones = InBag(kStone);
    ASSERT_GT(nStones, 0);
    EXPECT_EQ(PileState(), kPicked);

    ToTheForestAndBack();
    EXPECT_EQ(PileState(), kPicked) << "the yard forgot the pile over a trip";
    EXPECT_FALSE(PileShown());
    game.Screenshot("yard/picked_pile_after_a_trip");

    NapInTheHayTillTheNextMorning();
    ToTheForestAndBack();
    EXPECT_EQ(PileState(), kLiesThere) << "a new day brings it back";
    EXPECT_TRUE(PileShown());
    PickUp();
    EXPECT_GT(InBag(kStone), nStones);
}

}  // namespace
