#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/language_mgr.h"
#include "engine/canvas/graphic.h"
#include "engine/scene/node.h"
#include "hud/drawn_hud_part.h"
#include "hud/hud_part_path.h"
#include "hud_test.h"
#include "ui/tips/notify_system.h"

namespace {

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

// The playtest woke to the day's news and payday, and their cards slid in from the right across the hand's disc, so
// that what Ahe held could not be read until they came to rest. Each card is seen only in its own place, at every size
// of the screen, for the whole of its way in.
TEST_P(NoticeCards, TheMorningsCardsComeInOverNoControl) {
    Systems().notifySystem->AddNotify("News", "icon_wood.png", "News", "...");
    Systems().notifySystem->AddNotify("Payday", "icon_wood.png", "Payday", "...");
    bool bSeen = false;
    for (int nFrame = 0; nFrame < 90; ++nFrame) {
        game.Step();
        const std::vector<engine::Rect> listCard = CardsSeen();
        bSeen |= !listCard.empty();
        for (const char* szControl : {"Panel_Weapon", "Panel_SmallMap", "Panel_NotJoystick", "Panel_Task",
                                      "Panel_Status", "Bt_Bag", "Joystick_Attack"}) {
            const std::optional<engine::Rect> control = DrawnOfHudPart(Part(szControl), eHudPartDrawn::Shown);
            if (!control) continue;
            for (const engine::Rect& card : listCard)
                ASSERT_FALSE(card.Overlaps(*control)) << "a card over " << szControl << " in frame " << nFrame;
        }
        if (nFrame == 12)
            game.Screenshot(fmt::format("hud/notice_cards_coming_in_{}x{}", GetParam().nWidth, GetParam().nHeight));
    }
    game.Screenshot(fmt::format("hud/notice_cards_in_{}x{}", GetParam().nWidth, GetParam().nHeight));
    EXPECT_TRUE(bSeen) << "the cards came in";
    EXPECT_TRUE(DrawnOfHudPart(Part("Panel_Weapon"), eHudPartDrawn::Shown)) << "the hand's disc is shown";
}

INSTANTIATE_TEST_SUITE_P(AtEachSize, NoticeCards,
                         testing::Values(sScreenSize{1280, 720}, sScreenSize{1280, 800}, sScreenSize{1280, 1024},
                                         sScreenSize{1366, 768}, sScreenSize{1920, 1080}, sScreenSize{2560, 1080},
                                         sScreenSize{3840, 2160}),
                         [](const testing::TestParamInfo<sScreenSize>& info) {
                             return fmt::format("{}x{}", info.param.nWidth, info.param.nHeight);
                         });

}  // namespace
