#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "data/language_mgr.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "hud/world/hud_cover.h"
#include "hud_test.h"
#include "story/tasks/task_system.h"
#include "support/game/ids.h"

namespace {

/// The least contrast that body text needs against what lies behind it.
constexpr double kReadableContrast = 4.5;

double Linear(float fChannel) {
    return fChannel <= 0.04045f ? fChannel / 12.92 : std::pow((fChannel + 0.055) / 1.055, 2.4);
}

double Luminance(engine::Color color) {
    return 0.2126 * Linear(color.r) + 0.7152 * Linear(color.g) + 0.0722 * Linear(color.b);
}

/// The play screen on a small desktop, in English, with the quarry's task in hand as the playtest had it.
class TaskWords : public HudTest {
protected:
    TaskWords() {
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ResizeScreen(1280, 720);
        ITaskSystem& tasks = *Systems().taskSystem;
        for (const int nID : tasks.GetAcceptTaskList()) tasks.RemoveAcceptTask(nID);
        tasks.AddAcceptTask(kQuarryTask);
        Events::Fire(eMSG::Task_UpdateTrigger);
        game.Step(3);
    }
    engine::Node& Panel() const { return *Hud().GetRootNode()->Find("Panel_Task"); }
    std::vector<engine::Text*> Words() const {
        std::vector<engine::Text*> list;
        for (engine::Text* pText : Panel().GetAllInChildren<engine::Text>())
            if (pText->GetNode().IsActiveInHierarchy() && !pText->GetText().empty()) list.push_back(pText);
        return list;
    }
    /// Lantern posts, barrels, hay, a cart and a pile to gather in a row along the foot of each of the panel's texts.
    void CrowdTheYardUnderThePanel() {
        const engine::Camera& camera = *engine::Camera::Main();
        const char* kThings[] = {"from: world/lantern", "from: scenery/barrel", "from: scenery/haystack",
                                 "from: scenery/cart", "from: world/points/gather"};
        std::size_t nNext = 0;
        for (engine::Text* pText : Words()) {
            const engine::Rect rect = pText->GetNode().GetRect().WorldRect();
            for (float fX = rect.min.x + 20; fX < rect.max.x; fX += 70) {
                engine::Node& thing = Spawn(kThings[nNext++ % std::size(kThings)]);
                thing.SetPosition(engine::Vec3(camera.ScreenToWorld({fX, rect.min.y}), 0));
            }
        }
        game.Step(3);
    }
    /// Of the pixels of the letters' light faces, the faintest twentieth's contrast against what is drawn behind them
    /// there: the frame drawn again with no letter shown, and all else as it was.
    double FaintestContrastOfTheWords(const char* szShot) {
        const auto with = game.Screenshot(szShot);
        for (engine::Text* pText : Words()) pText->ShowFirstLetters(0);
        const auto behind = game.Look();
        for (engine::Text* pText : Words()) pText->ShowFirstLetters(std::nullopt);
        std::vector<double> listContrast;
        for (engine::Text* pText : Words()) {
            const engine::Rect rect = pText->GetNode().GetRect().WorldRect();
            for (int nY = static_cast<int>(rect.min.y); nY < static_cast<int>(rect.max.y); ++nY) {
                for (int nX = static_cast<int>(rect.min.x); nX < static_cast<int>(rect.max.x); ++nX) {
                    const double fWord = Luminance(with->GetPixel(nX, nY));
                    const double fBehind = Luminance(behind->GetPixel(nX, nY));
                    if (fWord < 0.5 || fWord - fBehind < 0.2) continue;
                    listContrast.push_back((fWord + 0.05) / (fBehind + 0.05));
                }
            }
        }
        if (listContrast.empty()) return 0;
        std::ranges::sort(listContrast);
        return listContrast[listContrast.size() / 20];
    }
};

// The playtest read its task over lantern posts, barrels and a beetle that showed through the panel across the words.
// Over a crowded yard the words keep the contrast that body text needs against what is drawn behind them, as they have
// over bare ground, and beyond them the panel still lets the yard be seen.
TEST_F(TaskWords, ReadOverACrowdedYardAsOverBareGround) {
    EXPECT_GE(FaintestContrastOfTheWords("hud/task_words_over_bare_ground"), kReadableContrast);

    CrowdTheYardUnderThePanel();
    EXPECT_GE(FaintestContrastOfTheWords("hud/task_words_over_a_crowded_yard"), kReadableContrast);
    for (engine::Node* pRow : Panel().Children()) {
        const engine::Node* pBacking = pRow->IsActiveInHierarchy() ? pRow->FindChild("BG") : nullptr;
        if (!pBacking) continue;
        EXPECT_LT(FadeOf(*pBacking) * pBacking->Get<engine::Image>()->GetColor().a,
                  pBacking->Get<engine::Image>()->GetColor().a * 0.8f)
            << "the yard shows through the backing beyond the words";
    }
}

// A newcomer lit the campfire with all her wood and then could not roast the boar's meat, which takes a piece of wood
// that the task never named: its line on the panel names what the roast takes, the wood among it, in each language.
TEST_F(TaskWords, TheRoastsLineNamesTheWoodThatItTakes) {
    ITaskSystem& tasks = *Systems().taskSystem;
    for (const int nID : tasks.GetAcceptTaskList()) tasks.RemoveAcceptTask(nID);
    tasks.AddAcceptTask(kRoastTask);
    const struct {
        LanguageEnum eLanguage;
        const char* szWood;
    } listCase[] = {
        {LanguageEnum::English, "1 wood"},
        {LanguageEnum::ChineseSimplified, "1木头"},
        {LanguageEnum::ChineseTraditional, "1木頭"},
    };
    for (const auto& c : listCase) {
        CLanguageMgr::Instance().ChangeLanguage(c.eLanguage);
        Events::Fire(eMSG::Task_UpdateTrigger);
        game.Step(3);
        std::vector<std::string> listLine;
        for (const engine::Text* pText : Words()) listLine.push_back(pText->GetText());
        EXPECT_TRUE(std::ranges::any_of(
            listLine, [&](const std::string& szLine) { return szLine.find(c.szWood) != std::string::npos; }))
            << "no line names " << c.szWood;
        if (c.eLanguage == LanguageEnum::English) game.Screenshot("hud/task_roast_names_the_wood");
    }
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
}

}  // namespace
