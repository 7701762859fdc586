/*
 * Checks the panels and windows that tell the player about the clock, buffs, territory, a
 * countdown and tools. Panels are spawned by their fixtures, while windows are fetched from the UI
 * by their identifier and opened with a struct of arguments. The tests then change the game's
 * state, through buffs, tool wear, passing time or events, and read the texts, colours and active
 * nodes that follow. Several checks come right after a change with no step between, so those
 * updates must happen within the call itself.
 */
#include "hud/panels/status_panels.h"

#include "combat/buffs/buff_part.h"
#include "core/asset_mgr.h"
#include "core/client_global.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/buff_config.h"
#include "data/tables/scene_config.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "hud/panels/status_windows.h"
#include "hud_panel_test.h"
#include "support/game/ids.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "world/clock/clock_system.h"
#include "world/triggers/collider_trigger.h"

namespace {

constexpr int kBurning = 203;

class StatusPanels : public HudPanelTest {
protected:
    static std::string TextOf(const engine::Node& node) { return node.Get<engine::Text>()->GetText(); }
};

TEST_F(StatusPanels, TheClockAndTheSceneNameAreShownAndKeptUpToDate) {
    engine::Node& panel = ShowPanel("ui/hud/status_panel", "anchors: [0, 1], at: [220, -80]");
    game.Step();
    EXPECT_EQ(TextOf(*panel.Find("Lb_GameTime")), Systems().clockSystem->GetGameTimeDisplay().ToString());
    EXPECT_EQ(TextOf(*panel.Find("Lb_SceneName")), CGameSceneMgr::Instance()->GetConfig()->szStringName);
    // Kept so that the label is proved to have changed, and not just to agree with a clock that
    // stood still.
    const std::string szBefore = TextOf(*panel.Find("Lb_GameTime"));
    game.PassGameTime(std::chrono::minutes(10));
    EXPECT_NE(TextOf(*panel.Find("Lb_GameTime")), szBefore);
    EXPECT_EQ(TextOf(*panel.Find("Lb_GameTime")), Systems().clockSystem->GetGameTimeDisplay().ToString());
    game.Screenshot("hud/status_panel");
}

class BuffTips : public StatusPanels {
protected:
    // The panel is up before any buff is added, as the announcements answer buffs being added.
    BuffTips() : tips(*ShowPanel("ui/hud/buff_tips", "anchors: [0, 1], at: [260, -220]").Get<CUIInputBuffTips>()) {}
    void Add(int nBuffID) const { character->GetOrAdd<CBuffPart>().AddBuff(nBuffID); }
    CUIInputBuffTips& tips;
};

TEST_F(BuffTips, BuffsAreAnnouncedOneAfterAnotherAndUnshownOnesNever) {
    character->Add<CBuffPart>();
    game.Step();
    // The first buff is announced straight away and so is not in the queue. Startled is not a
    // shown buff and is dropped, which leaves poisoned and burning waiting in the order they came.
    for (const int nID : {kBleeding, kStartled, kPoisoned, kBurning}) Add(nID);
    EXPECT_EQ(tips.CurrentBuff(), kBleeding);
    EXPECT_THAT(tips.Queue(), testing::ElementsAre(kPoisoned, kBurning));
    EXPECT_EQ(tips.m_pLb_Name->GetText(), FindConfig<sBuffConfig>(kBleeding)->szName);
    EXPECT_EQ(tips.m_pLb_UITitle->GetText(), FindConfig<sBuffConfig>(kBleeding)->szUITitle);
    game.Pass(0.5f);
    game.Screenshot("hud/buff_tips");

    // With the half second above this makes 3.1 seconds, by which time the first notice has given
    // way to the next in the queue.
    game.Pass(2.6f);
    EXPECT_EQ(tips.CurrentBuff(), kPoisoned);
    // Removing the buff being announced ends it at once; a queued one just leaves the queue.
    character->Get<CBuffPart>()->RemoveBuff(kBurning);
    EXPECT_TRUE(tips.Queue().empty());
    // Nothing waits any longer, so ending this notice leaves no current buff, which reads as 0,
    // and hides the animated node.
    character->Get<CBuffPart>()->RemoveBuff(kPoisoned);
    EXPECT_EQ(tips.CurrentBuff(), 0);
    EXPECT_FALSE(tips.m_pAnimator->GetNode().IsActiveSelf());
}

// The notice shows the title over the name, so a title that repeats the name reads doubled.
TEST_F(BuffTips, EveryAnnouncedBuffHasATitleOfItsOwn) {
    for (const auto& pBuff : Table<CBuffConfigLoader>().GetAllConfig()) {
        if (!pBuff->bShow) continue;
        // Names the buff's ID in a failure, since one loop checks the whole table.
        SCOPED_TRACE(pBuff->nID);
        EXPECT_FALSE(pBuff->szUITitle.empty());
        EXPECT_NE(pBuff->szUITitle, pBuff->szName);
    }
}

TEST_F(BuffTips, AnotherEntitysBuffIsIgnored) {
    engine::Node& other = Spawn("CEntity: {}\nCBuffPart: {}");
    game.Step();
    // Bleeding is announced when the player's character gets it, as the first test shows, so
    // silence here comes from whose buff it is.
    other.Get<CBuffPart>()->AddBuff(kBleeding);
    EXPECT_EQ(tips.CurrentBuff(), 0);
    EXPECT_FALSE(tips.m_pAnimator->GetNode().IsActiveSelf());
}

class StatusWindows : public StatusPanels {
protected:
    // Finds a window whether or not it has been shown, and dereferences it unchecked, so the
    // window must already exist.
    static CUIBase& Window(eUIWnd eWnd) { return *FindWnd(eWnd); }
    static engine::Node& Part(eUIWnd eWnd, std::string_view szName) { return *Window(eWnd).GetNode(szName); }
};

TEST_F(StatusWindows, TheTerritoryKeepsTheTextThatItWasFirstOpenedWith) {
    Window(eUIWnd::UI_Game_Territory).Show(sUI_Game_Territory{5001});
    EXPECT_EQ(TextOf(Part(eUIWnd::UI_Game_Territory, "Lb_Text")), Tr(5001));
    // Shown again without being hidden first, so the new text must not replace the one on screen.
    Window(eUIWnd::UI_Game_Territory).Show(sUI_Game_Territory{4000});
    EXPECT_EQ(TextOf(Part(eUIWnd::UI_Game_Territory, "Lb_Text")), Tr(5001));
}

TEST_F(StatusWindows, TheTerritorysNameAndTheNoticeOfAnImportantThingCanShowTogether) {
    // The heart is got as the Rotmother's hall is entered: neither text may stand over the other.
    Window(eUIWnd::UI_Game_Territory).Show(sUI_Game_Territory{5001});
    game.Step();
    const engine::Rect banner = Part(eUIWnd::UI_Game_Territory, "Panel_Banner").GetRect().WorldRect();
    // The notice is measured without being opened, as its panel has its place in the layout even
    // then.
    const engine::Rect notice = Part(eUIWnd::UI_Game_TipsImportant, "Panel_Common").GetRect().WorldRect();
    EXPECT_FALSE(banner.Overlaps(notice));
    // Clear of each other could also mean one above the other; this holds them side by side.
    EXPECT_GT(banner.min.x, notice.max.x) << "the territory's name stands right of the notice";
}

TEST_F(StatusWindows, ACountdownTurnsRedAtTenSecondsAndStaysAtNought) {
    auto& window = Window(eUIWnd::UI_Game_TimeCount);
    engine::Node& label = Part(eUIWnd::UI_Game_TimeCount, "Lb_Text");
    const auto Outline = [&] { return label.Get<engine::Outline>()->GetColor(); };
    window.Show(sUI_Game_TimeCount{12});
    EXPECT_EQ(TextOf(label), "00:12");
    EXPECT_EQ(Outline(), CUIDefine::sTextProp::defaultColor);
    game.Screenshot("hud/countdown");
    // The extra 0.05 takes the count safely past its second tick, from 12 to 10. Ten itself is
    // already red.
    game.Pass(2.05f);
    EXPECT_EQ(TextOf(label), "00:10");
    EXPECT_EQ(Outline(), CUIDefine::sTextProp::redColor_BlackBG);
    // Two seconds longer than what is left, so the count must stop at nought instead of running
    // below it, and the window must stay open.
    game.Pass(12);
    EXPECT_EQ(TextOf(label), "00:00");
    EXPECT_TRUE(window.IsVisable());

    window.Hide();
    // Opened afresh with 75 seconds, which is split into one minute and fifteen.
    window.Show(sUI_Game_TimeCount{75});
    EXPECT_EQ(TextOf(label), "01:15");
}

class ToolNotice : public StatusWindows {
protected:
    void Open(std::vector<int> listTool) {
        // The point is put two units right of the camera's middle, so that it is in view wherever
        // the camera stands.
        const engine::Vec3 v3View = engine::Camera::Main()->GetNode().Position();
        point = &Spawn(fmt::format("at: [{}, {}]", v3View.x + 2, v3View.y));
        Window(eUIWnd::UI_Game_ToolInformation).Show(sUI_Game_ToolInformation{std::move(listTool), point});
    }
    bool ShowsTool() const { return Part(eUIWnd::UI_Game_ToolInformation, "Panel_NotEmpty").IsActiveSelf(); }
    engine::Node& Panel(std::string_view szName) const { return Part(eUIWnd::UI_Game_ToolInformation, szName); }
    static std::shared_ptr<engine::Sprite> Icon(std::string_view szName) {
        return CAssetMgr::Instance().Get<engine::Sprite>(szName);
    }
    engine::Node* point = nullptr;
};

TEST_F(ToolNotice, TheLastListedToolThatStillWorksIsShown) {
    Give(kStoneAxe)->SetEndurance(5, false);
    Give(kIronAxe)->SetEndurance(0, false);
    // The iron axe is listed last but is worn out, so the choice falls back to the stone axe
    // before it.
    Open({kStoneAxe, kIronAxe});
    EXPECT_TRUE(ShowsTool());
    EXPECT_FALSE(Panel("Panel_Empty").IsActiveSelf());
    EXPECT_EQ(Panel("Panel_NotEmpty").Find<engine::Image>("Img_Icon")->GetSprite(), Icon("icon_stone_axe.png"));
    game.Pass(0.3f);
    game.Screenshot("hud/tool_notice");
}

TEST_F(ToolNotice, WithoutAWorkingToolTheFirstListedOneShowsAsMissingAndWearRedrawsAtOnce) {
    CMaterial* pAxe = Give(kStoneAxe);
    // The iron axe is not owned, so the stone axe is shown at first. Once that wears out nothing
    // listed works, and the notice turns to the first tool in the list, the iron axe, as the
    // missing one.
    Open({kIronAxe, kStoneAxe});
    EXPECT_TRUE(ShowsTool());
    pAxe->SetEndurance(0, true);
    EXPECT_FALSE(ShowsTool());
    EXPECT_EQ(Panel("Panel_Empty").Find<engine::Image>("Img_Icon")->GetSprite(), Icon("icon_iron_axe.png"));

    // The end of the scene must close the notice, with no call to Hide.
    Events::Fire(eMSG::Scene_Destroy_Finish);
    EXPECT_FALSE(Window(eUIWnd::UI_Game_ToolInformation).IsVisable());
}

TEST_F(ToolNotice, AToolWithoutDurabilityWorksAndShowsAFullGauge) {
    Give(kFishingRod);
    Open({kFishingRod});
    EXPECT_TRUE(ShowsTool());
    // With no durability to divide by, the gauge has to read full, not empty.
    EXPECT_FLOAT_EQ(Panel("Panel_NotEmpty").Find<engine::Slider>("Slider_Endurance")->Fraction(), 1);
}

}  // namespace
