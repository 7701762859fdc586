/*
 * Collects what tests of windows share. The text checks go through the graphics shown at the
 * moment of the call and add a failure for each text that does not fit or that the font cannot
 * draw, carrying on to the next one, so one run reports them all. Other helpers choose the widest
 * of several texts or items as the hardest case for a layout, and set a screen size and test
 * controls against it. A map from window id to opener, filled by constructors and read by lookup,
 * lets a test open a window with prepared data.
 */
#include "support/game/window_checks.h"

#include <fmt/format.h>

#include "data/language_mgr.h"
#include "data/tables/material_config.h"
#include "engine/base/globals.h"
#include "engine/base/strings.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_block.h"
#include "engine/scene/scenes.h"
#include "items/containers/container_system.h"
#include "ui/screen/canvas_scale_fitter.h"
#include "ui/ui_mgr.h"
#include "ui/ui_view.h"

namespace {

// The map is built on first use, so a sample constructed at namespace scope in another source file
// can register before main, whatever order the files are initialised in.
std::map<eUIWnd, WindowSample::Opener>& Samples() {
    static std::map<eUIWnd, WindowSample::Opener> samples;
    return samples;
}

const char* LanguageCode() {
    switch (CLanguageMgr::Instance().GetCurrentLanguage()) {
        case LanguageEnum::ChineseSimplified: return "cn";
        case LanguageEnum::ChineseTraditional: return "hk";
        case LanguageEnum::English: return "en";
    }
    return "?";
}

/// "the window, then the label within it": the path from the first node that is named for a window id, or the whole
/// path when no window holds the label.
std::string WhereIs(const engine::Node& node) {
    // "/Root/UI_Bag/Title" gives "UI_Bag/Title": the search includes the slash, so the cut starts
    // one character after it.
    const std::string path = node.Path();
    const std::size_t window = path.find("/UI_");
    return window == std::string::npos ? path : path.substr(window + 1);
}

std::string HowItFails(const engine::Text& text) {
    const engine::TextBlock& block = text.Block();
    const engine::Vec2 room = text.GetNode().GetRect().Size();
    // The block is measured in units of the font size: a block 12.5 wide drawn at size 20 takes
    // 250.
    const engine::Vec2 drawn = block.Size() * text.DrawnFontSize();
    if (block.SplitsAWord()) return fmt::format("cuts a word at size {}", text.DrawnFontSize());
    return fmt::format("takes {:.0f} x {:.0f} in {} line(s) at size {}, in a box of {:.0f} x {:.0f}", drawn.x, drawn.y,
                       block.Lines().size(), text.DrawnFontSize(), room.x, room.y);
}

std::string LettersTheFontLacks(const engine::Text& text) {
    engine::Font& font = engine::Global<engine::Font>();
    std::u32string lacking;
    for (const auto& letter : text.Block().Letters()) {
        // Each lacking letter is listed once, in the order of first appearance, however often the
        // text repeats it.
        if (!font.Provides(letter.code) && lacking.find(letter.code) == std::u32string::npos) lacking += letter.code;
    }
    return engine::EncodeUtf8(lacking);
}

// The two checks are independent, so one label can add two failures.
void ExpectTextFits(const engine::Text& text) {
    if (text.GetText().empty()) return;
    const std::string where = fmt::format("{} ({})", WhereIs(text.GetNode()), LanguageCode());
    if (text.Overflows()) ADD_FAILURE() << where << " " << HowItFails(text) << ": " << text.GetText();
    if (const std::string lacking = LettersTheFontLacks(text); !lacking.empty())
        ADD_FAILURE() << where << " has letters that the font lacks, \"" << lacking << "\": " << text.GetText();
}

}  // namespace

// A result of 0 tells the caller that no text was checked, which would otherwise look like
// success.
int ExpectTextsFit(const engine::Node& within) {
    int nLooked = 0;
    for (const engine::ShownGraphic& shown : engine::ShownGraphics()) {
        const auto* pText = dynamic_cast<const engine::Text*>(shown.graphic);
        if (!pText || pText->GetText().empty() || !pText->GetNode().IsWithin(within)) continue;
        ExpectTextFits(*pText);
        ++nLooked;
    }
    return nLooked;
}

void ExpectSoundInterface() {
    for (const engine::ShownGraphic& shown : engine::ShownGraphics()) {
        if (const auto* pText = dynamic_cast<const engine::Text*>(shown.graphic)) ExpectTextFits(*pText);
    }
    EXPECT_THAT(CUIView::MissedNodes(), testing::IsEmpty()) << "the code asks for parts that the templates lack";
}

// Widths are compared without a font size, so they serve only to rank the texts. On a tie the
// first one wins, and an empty list gives an empty string.
std::string Widest(const std::vector<std::string>& listText) {
    const auto Width = [](const std::string& szText) { return engine::TextBlock(szText).Size().x; };
    const auto found = std::ranges::max_element(listText, {}, Width);
    return found == listText.end() ? std::string() : *found;
}

std::string WidestText(std::initializer_list<int> listTextID) {
    std::vector<std::string> listText;
    for (const int nID : listTextID) listText.push_back(Tr(nID));
    return Widest(listText);
}

const sMaterialConfig& WidestItem() {
    const sMaterialConfig* pWidest = nullptr;
    for (const auto& pItem : Table<CMaterialConfigLoader>().GetAllConfig()) {
        if (CContainerSystem::ConvertContainerType(eContainerTypeEnum::Bag, pItem->eType) != eContainerTypeEnum::Bag)
            continue;
        // The current widest is passed first and wins ties, so only a strictly wider name replaces
        // it: of widths 5, 7 and 7 the second item is kept.
        if (!pWidest || Widest({pWidest->szStringName, pItem->szStringName}) != pWidest->szStringName)
            pWidest = pItem.get();
    }
    if (!pWidest) throw std::runtime_error("no item goes into the bag");
    return *pWidest;
}

WindowSample::WindowSample(eUIWnd eWnd, Opener open) {
    // A later sample for the same window replaces the earlier one.
    Samples()[eWnd] = std::move(open);
}

WindowSample::Opener WindowSample::Find(eUIWnd eWnd) {
    const auto found = Samples().find(eWnd);
    return found == Samples().end() ? nullptr : found->second;
}

void WindowSample::Open(Game& game, eUIWnd eWnd) {
    if (const Opener open = Find(eWnd)) {
        open(game);
    } else {
        ShowWnd(eWnd);
    }
}

std::string sScreen::Name(const sScreen& screen) {
    return fmt::format("{}x{}{}", screen.nWidth, screen.nHeight, screen.bWidened ? "_widened" : "");
}

void ShapeTheScreen(Game& game, const sScreen& screen) {
    game.ResizeScreen(screen.nWidth, screen.nHeight);
    // Leaving here skips the recalculation below, which is what sets a widened screen apart from
    // one fitted from the start.
    if (screen.bWidened) return;
    for (CCanvasScaleFitter* pFitter : engine::Scenes::FindAll<CCanvasScaleFitter>()) pFitter->CalculateScale();
    game.Step();
}

void ExpectWholeAndApart(const std::vector<const engine::Node*>& listControl, sScreen screen) {
    const engine::Rect whole{{0, 0}, {static_cast<float>(screen.nWidth), static_cast<float>(screen.nHeight)}};
    for (std::size_t i = 0; i < listControl.size(); ++i) {
        ASSERT_TRUE(listControl[i]) << "control " << i;
        const engine::Rect rect = listControl[i]->FindRect()->WorldRect();
        EXPECT_TRUE(whole.Contains(rect.min) && whole.Contains(rect.max)) << listControl[i]->Name();
        // Starting after i compares each pair once: three controls give 0-1, 0-2 and 1-2.
        for (std::size_t j = i + 1; j < listControl.size(); ++j) {
            EXPECT_FALSE(rect.Overlaps(listControl[j]->FindRect()->WorldRect()))
                << listControl[i]->Name() << " and " << listControl[j]->Name();
        }
    }
}
