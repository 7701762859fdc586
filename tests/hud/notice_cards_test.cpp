#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_block.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "hud/drawn_hud_part.h"
#include "hud/hud_part_path.h"
#include "hud_test.h"
#include "ui/tips/notify_system.h"
#include "world/game_scene_mgr.h"

namespace {

/// How wide the hand's disc is, in canvas units.
constexpr float kDiscWidth = 150;

struct sScreenSize {
    int nWidth;
    int nHeight;
};

/// The play screen at one of the sizes that a desktop's settings offer, with the morning's cards coming in.
class NoticeCards : public HudTest, public testing::WithParamInterface<sScreenSize> {
protected:
    NoticeCards() {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(GetParam().nWidth, GetParam().nHeight);
        game.Step(2);
    }
    engine::Node& Part(std::string_view szPart) const { return *FindHudPart(*Hud().GetRootNode(), szPart); }
    /// What each card shows on the screen now: the part of it that is seen within its own place.
    std::vector<engine::Rect> CardsSeen() const {
        std::vector<engine::Rect> list;
        for (engine::Node* pCard : Part("Panel_Notify").FindChild("Content")->Children()) {
            const auto* pGroup = pCard->Get<engine::CanvasGroup>();
            engine::Node* pContent = pCard->FindChild("Content");
            if (!pCard->IsActiveInHierarchy() || !pContent || (pGroup && pGroup->alpha <= 0)) continue;
            engine::Rect drawn = pContent->GetRect().WorldRect();
            if (pCard->Get<engine::Mask>()) {
                const engine::Rect place = pCard->GetRect().WorldRect();
                drawn = {glm::max(drawn.min, place.min), glm::min(drawn.max, place.max)};
            }
            if (drawn.min.x < drawn.max.x && drawn.min.y < drawn.max.y) list.push_back(drawn);
        }
        return list;
    }
};

/// Where the lines of a text are drawn on the screen, each as wide as its letters.
std::vector<engine::Rect> LinesOf(const engine::Text& text) {
    const engine::RectTransform& rect = text.GetNode().GetRect();
    const engine::Rect local = rect.LocalRect();
    const engine::Rect world = rect.WorldRect();
    const engine::Vec2 v2Scale = world.Size() / local.Size();
    const engine::TextBlock::Style style{.size = text.DrawnFontSize(), .align = text.align};
    std::vector<engine::Rect> list;
    for (const engine::Rect& line : text.Block().LineBoxes(local, style))
        list.push_back({world.min + (line.min - local.min) * v2Scale, world.min + (line.max - local.min) * v2Scale});
    return list;
}

/// How far apart two boxes of the screen stand, across or up and down, whichever is further; below 0 where they
/// overlap.
float Apart(const engine::Rect& a, const engine::Rect& b) {
    return std::max(std::max(a.min.x - b.max.x, b.min.x - a.max.x), std::max(a.min.y - b.max.y, b.min.y - a.max.y));
}

// The playtest woke to the day's news and payday, and their cards slid in from the right across the hand's disc, so
// that what Ahe held could not be read until they came to rest. Each card is seen only in its own place, at every size
// of the screen, for the whole of its way in. A later playtest caught the second card on its way in, cut at the edge
// of its place beside the disc, as if it lay under it: the cards keep clear of every control, and of a buff's notice
// beside them, by a third of the disc's width.
TEST_P(NoticeCards, TheMorningsCardsComeInWellClearOfEveryControl) {
    CEntity* pHero = CGameSceneMgr::GetCurrentCharacterEntity();
    ASSERT_NE(pHero, nullptr);
    pHero->GetNode().GetOrAdd<CBuffPart>().AddBuff(kBleeding);
    Systems().notifySystem->AddNotify("News", "icon_wood.png", "News", "...");
    Systems().notifySystem->AddNotify("The hunter is back", "icon_wood.png", "The hunter is back", "...");
    // As the disc is drawn: on a screen less high than 16:9 the controls are drawn smaller than their window's canvas.
    const float fClear = kDiscWidth / 3 * Part("Panel_Notify").GetInParents<engine::Canvas>()->ScaleFactor();
    bool bSeen = false;
    for (int nFrame = 0; nFrame < 90; ++nFrame) {
        game.Step();
        const std::vector<engine::Rect> listCard = CardsSeen();
        bSeen |= !listCard.empty();
        for (const char* szControl : {"Panel_Weapon", "Panel_SmallMap", "Panel_NotJoystick", "Panel_Task",
                                      "Panel_Status", "Panel_BuffTips", "Bt_Bag", "Joystick_Attack"}) {
            const std::optional<engine::Rect> control = DrawnOfHudPart(Part(szControl), eHudPartDrawn::Shown);
            if (!control) continue;
            for (const engine::Rect& card : listCard)
                ASSERT_GE(Apart(card, *control), fClear) << "a card by " << szControl << " in frame " << nFrame;
        }
        if (nFrame == 12)
            game.Screenshot(fmt::format("hud/notice_cards_coming_in_{}x{}", GetParam().nWidth, GetParam().nHeight));
    }
    game.Screenshot(fmt::format("hud/notice_cards_in_{}x{}", GetParam().nWidth, GetParam().nHeight));
    EXPECT_TRUE(bSeen) << "the cards came in";
    EXPECT_TRUE(DrawnOfHudPart(Part("Panel_Weapon"), eHudPartDrawn::Shown)) << "the hand's disc is shown";
    EXPECT_TRUE(DrawnOfHudPart(Part("Panel_BuffTips"), eHudPartDrawn::Shown)) << "the buff's notice is shown";
    // Narrower than before, a card still holds the longest name whole and clear of its mark.
    for (engine::Node* pCard : Part("Panel_Notify").FindChild("Content")->Children()) {
        if (!pCard->IsActiveInHierarchy()) continue;
        const engine::Text& name = *pCard->Find("Lb_Name")->Get<engine::Text>();
        EXPECT_FALSE(name.Overflows()) << name.GetText() << " does not fit its card";
        const engine::Rect mark = pCard->Find("Dot")->GetRect().WorldRect();
        for (const engine::Rect& line : LinesOf(name))
            EXPECT_FALSE(line.Overlaps(mark)) << name.GetText() << " runs under the card's mark";
    }
}

INSTANTIATE_TEST_SUITE_P(AtEachSize, NoticeCards,
                         testing::Values(sScreenSize{1280, 720}, sScreenSize{1280, 800}, sScreenSize{1280, 1024},
                                         sScreenSize{1366, 768}, sScreenSize{1920, 1080}, sScreenSize{2560, 1080},
                                         sScreenSize{3840, 2160}),
                         [](const testing::TestParamInfo<sScreenSize>& info) {
                             return fmt::format("{}x{}", info.param.nWidth, info.param.nHeight);
                         });

}  // namespace
