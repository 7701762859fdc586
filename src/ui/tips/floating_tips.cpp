#include "ui/tips/floating_tips.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "core/asset_mgr.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "ui/palette.h"
#include "ui/rect_union.h"
#include "ui/ui_mgr.h"
#include "ui/window_covers.h"

namespace {

/// How far the tips keep within the panel of a window that they rise over, clear of its border, in canvas units.
constexpr float kInsidePanel = 30;
/// How far above a row, a list or a button of a window the tips start, where they must rise over it, in canvas units.
constexpr float kAboveRows = 10;
/// How far to the side of a window's title banner the tips rise, where they must rise beside it, in canvas units.
constexpr float kBesideBanner = 10;

bool Within(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
}

/// Whether `way` starts on the panel, between its sides: from there it may rise over the title band and on.
bool StartsWithin(const engine::Rect& way, const engine::Rect& inner) {
    return way.min.x >= inner.min.x && way.max.x <= inner.max.x && way.min.y >= inner.min.y && way.min.y <= inner.max.y;
}

/// Whether `way` lies wholly over the window: on its panel, or, above the panel, over its title banner.
bool WithinTheWindow(const engine::Rect& way, const engine::Rect& inner, const sWindowCover& cover) {
    if (Within(way, inner)) return true;
    const std::optional<engine::Rect>& banner = cover.banner;
    return StartsWithin(way, inner) && banner && banner->min.y <= inner.max.y && way.min.x >= banner->min.x &&
           way.max.x <= banner->max.x && way.max.y <= banner->max.y;
}

/// Where the note that the world is being saved stands while it is seen: it is drawn over every window, like the tips,
/// and the tips keep clear of its words.
std::optional<engine::Rect> SavingNote() {
    const CUIBase* pWnd = CUIMgr::Instance().GetWnd(eUIWnd::UI_Common_SaveTips);
    const engine::Node* pPanel = pWnd && pWnd->IsVisable() ? pWnd->GetOptionalNode("Panel_Tips") : nullptr;
    if (!pPanel || !pPanel->IsActiveInHierarchy() || !pPanel->FindRect()) return std::nullopt;
    return pPanel->FindRect()->WorldRect();
}

/// Any other urgency keeps the colour of the template.
std::optional<engine::Color> TipsColorOf(eTipsUrgentType eType) {
    using Colors = CUIDefine::sTextProp;
    switch (eType) {
        case eTipsUrgentType::Normal: return Colors::tipsNormalColor;
        case eTipsUrgentType::Warning: return Colors::tipsWarningColor;
        case eTipsUrgentType::Error: return Colors::tipsErrorColor;
    }
    return std::nullopt;
}

void FadeOut(engine::Graphic& graphic, float fSeconds, float fAfterSeconds) {
    engine::tween::Kill(graphic);
    engine::tween::Fade(graphic, 0, fSeconds).Linear().Unscaled().After(fAfterSeconds);
}

/// A key or the screen pressed this frame: the player is at the game.
bool ThePlayerPressedSomething() {
    return std::ranges::any_of(engine::Input::Events(), [](const engine::InputEvent& event) {
        if (const auto* pKey = std::get_if<engine::KeyChange>(&event)) return pKey->down;
        if (const auto* pPointer = std::get_if<engine::PointerChange>(&event)) return pPointer->down;
        return false;
    });
}

}  // namespace

void CUITipsItem::Describe(engine::Schema<CUITipsItem>& schema) {
    schema.Field("fFadeSeconds", &CUITipsItem::fFadeSeconds);
}

void CUITipsItem::Create(CUITipsGroup* pMaster, float fDestroyDistance, float fSpeed) {
    m_pMaster = pMaster;
    m_fDestroyDistance = fDestroyDistance;
    m_fSpeed = fSpeed;
    engine::Node& node = GetNode();
    node.SetParent(&pMaster->GetNode(), engine::Keep::Local);
    node.SetLocalPosition({});
    node.SetLocalScale({1, 1, 1});
    node.SetLocalAngles({});
    m_bInit = true;
}

void CUITipsItem::SetText(eTipsUrgentType eType, std::string_view szText, float fHoldSeconds, bool bUntilSeen) {
    m_fHoldLeft = fHoldSeconds;
    m_bUntilSeen = bUntilSeen;
    auto* pText = GetNode().GetInChildren<engine::Text>(engine::Inactive::Include);
    if (!pText) return;
    pText->SetText(std::string(szText));
    if (const auto color = TipsColorOf(eType)) pText->SetColor(*color);
    if (!bUntilSeen) StartFading(fHoldSeconds);
    // The group stacks the tips by their height, in this very frame.
    engine::RebuildLayout(GetNode());
}

void CUITipsItem::StartFading(float fAfterSeconds) {
    if (auto* pText = GetNode().GetInChildren<engine::Text>(engine::Inactive::Include))
        FadeOut(*pText, fFadeSeconds, fAfterSeconds);
    if (auto* pImage = GetNode().GetInChildren<engine::Image>(engine::Inactive::Include))
        FadeOut(*pImage, fFadeSeconds, fAfterSeconds);
}

void CUITipsItem::SetLastingText(eTipsUrgentType eType, std::string_view szText) {
    m_bLasting = true;
    auto* pText = GetNode().GetInChildren<engine::Text>(engine::Inactive::Include);
    if (!pText) return;
    pText->SetText(std::string(szText));
    if (const auto color = TipsColorOf(eType)) pText->SetColor(*color);
    engine::RebuildLayout(GetNode());
}

float CUITipsItem::GetY() const {
    return GetNode().GetRect().AnchoredPosition().y;
}

float CUITipsItem::GetHeight() const {
    return GetNode().GetRect().Size().y;
}

void CUITipsItem::SetY(float fy) {
    GetNode().GetRect().SetAnchoredPosition({0, fy});
}

float CUITipsItem::SeenRiseLeft() const {
    if (m_bLasting) return 0;
    return m_fSpeed * std::max(0.0f, fFadeSeconds - m_fFading);
}

void CUITipsItem::Release() {
    m_pMaster = nullptr;
    GetNode().Destroy();
}

void CUITipsItem::KeepBack(bool bBack) {
    if (m_bKeptBack == bBack) return;
    m_bKeptBack = bBack;
    auto* pGroup = GetNode().Get<engine::CanvasGroup>();
    if (!pGroup) pGroup = &GetNode().Add<engine::CanvasGroup>();
    pGroup->alpha = bBack ? 0 : 1;
}

void CUITipsItem::OnFrame() {
    if (!m_bInit || m_bLasting) return;
    if (m_bKeptBack && m_bUntilSeen) return;
    if (m_fHoldLeft > 0) {
        m_fHoldLeft -= engine::Time::UnscaledDelta();
        return;
    }
    if (m_bUntilSeen) {
        if (!ThePlayerPressedSomething()) return;
        m_bUntilSeen = false;
        StartFading(0);
    }
    m_fFading += engine::Time::UnscaledDelta();
    SetY(GetY() + m_fSpeed * engine::Time::UnscaledDelta());
    if (GetY() <= m_fDestroyDistance) return;
    if (CUITipsGroup* pMaster = m_pMaster.Get()) pMaster->RemoveTips(this);
    Release();
}

void CUITipsGroup::Describe(engine::Schema<CUITipsGroup>& schema) {
    schema.Field("m_fDestroyDistance", &CUITipsGroup::m_fDestroyDistance);
    schema.Field("m_fSpeed", &CUITipsGroup::m_fSpeed);
    schema.Field("m_szPrefabName", &CUITipsGroup::m_szPrefabName);
}

CUITipsItem* CUITipsGroup::MakeItem() {
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(m_szPrefabName);
    if (!pTemplate) return nullptr;
    engine::Node& node = pTemplate->Root().Clone(&GetNode());
    auto* pItem = node.Get<CUITipsItem>();
    if (!pItem) {
        node.Destroy();
        return nullptr;
    }
    pItem->Create(this, m_fDestroyDistance, m_fSpeed);
    return pItem;
}

bool CUITipsGroup::AddTips(eTipsUrgentType eType, std::string_view szText, float fHoldSeconds, bool bUntilSeen) {
    CUITipsItem* pItem = MakeItem();
    if (!pItem) return false;
    pItem->SetText(eType, szText, fHoldSeconds, bUntilSeen);
    m_listItems.emplace_front(pItem);
    Refresh();
    return true;
}

void CUITipsGroup::AddLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText) {
    const auto it = std::ranges::find_if(m_listLasting, [nKey](const auto& each) { return each.first == nKey; });
    CUITipsItem* pItem = it != m_listLasting.end() ? it->second.Get() : nullptr;
    if (!pItem) {
        if (it != m_listLasting.end()) m_listLasting.erase(it);
        pItem = MakeItem();
        if (!pItem) return;
        m_listLasting.emplace_back(nKey, pItem);
    }
    pItem->SetLastingText(eType, szText);
    Refresh();
}

void CUITipsGroup::RemoveLastingTips(int nKey) {
    const auto it = std::ranges::find_if(m_listLasting, [nKey](const auto& each) { return each.first == nKey; });
    if (it == m_listLasting.end()) return;
    if (CUITipsItem* pItem = it->second.Get()) pItem->Release();
    m_listLasting.erase(it);
    Refresh();
}

void CUITipsGroup::Refresh() {
    std::erase_if(m_listLasting, [](const auto& each) { return !each.second; });
    float fLastingTop = 0;
    for (const auto& [nKey, pItem] : m_listLasting) {
        pItem->SetY(fLastingTop);
        fLastingTop += pItem->GetHeight();
    }
    std::erase_if(m_listItems, [](const auto& pItem) { return !pItem; });
    if (!m_listItems.empty() && m_listItems.front()->GetY() < fLastingTop) m_listItems.front()->SetY(fLastingTop);
    for (auto it = m_listItems.begin(); it != m_listItems.end() && std::next(it) != m_listItems.end(); ++it) {
        CUITipsItem& newer = **it;
        CUITipsItem& older = **std::next(it);
        const float fTop = newer.GetY() + newer.GetHeight();
        if (older.GetY() >= fTop) break;
        older.SetY(fTop);
    }
    KeepWaitingOnTheScreen();
}

void CUITipsGroup::KeepWaitingOnTheScreen() {
    float fCeiling = engine::Screen::Size().y;
    for (auto it = m_listItems.rbegin(); it != m_listItems.rend(); ++it) {
        CUITipsItem* pItem = it->Get();
        const engine::RectTransform* pRect = pItem ? pItem->GetNode().FindRect() : nullptr;
        if (!pRect || !pItem->WaitsToBeSeen() || pRect->Size().y <= 0) continue;
        const engine::Rect rect = pRect->WorldRect();
        const float fPast = std::max(0.0f, rect.max.y - fCeiling);
        if (fPast > 0) pItem->SetY(pItem->GetY() - fPast * pRect->Size().y / rect.Size().y);
        fCeiling = std::min(fCeiling, rect.min.y - fPast);
    }
}

void CUITipsGroup::RemoveTips(CUITipsItem* pItem) {
    m_listItems.remove_if([pItem](const auto& pEach) { return pEach.Get() == pItem; });
}

void CUITipsGroup::Release() {
    for (const auto& pItem : std::exchange(m_listItems, {})) {
        if (pItem) pItem->Release();
    }
    for (const auto& [nKey, pItem] : std::exchange(m_listLasting, {})) {
        if (pItem) pItem->Release();
    }
}

bool CUI_Game_Tips::ShowTips(eTipsUrgentType eType, std::string_view szText, float fHoldSeconds, bool bUntilSeen) {
    CUITipsGroup* pGroup = m_pTipsGroup.Get();
    if (!pGroup || !pGroup->AddTips(eType, szText, fHoldSeconds, bUntilSeen)) return false;
    // A new tip is seen where the tips stand in this very frame: find them their place with it at once.
    if (IsVisable()) PlaceTips();
    return true;
}

void CUI_Game_Tips::ShowLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText) {
    if (CUITipsGroup* pGroup = m_pTipsGroup.Get()) pGroup->AddLastingTips(nKey, eType, szText);
}

void CUI_Game_Tips::HideLastingTips(int nKey) {
    if (CUITipsGroup* pGroup = m_pTipsGroup.Get()) pGroup->RemoveLastingTips(nKey);
}

bool CUI_Game_Tips::OnLoadWidget() {
    m_pTipsGroup = GetPart<CUITipsGroup>("TipsGroup");
    if (m_pTipsGroup) {
        m_pTipsGroup->Create(nullptr);
        m_v2Rest = m_pTipsGroup->GetNode().GetRect().AnchoredPosition();
    }
    return true;
}

void CUI_Game_Tips::OnShowPre(const engine::Any& /*pData*/) {
    Frames::Sub(this);
}

void CUI_Game_Tips::OnHideEnd() {
    Frames::UnSub(this);
}

void CUI_Game_Tips::OnRelease() {
    Frames::UnSub(this);
    if (CUITipsGroup* pGroup = m_pTipsGroup.Get()) pGroup->Release();
}

void CUI_Game_Tips::OnFrameCallback(float /*fDt*/) {
    PlaceTips();
}

void CUI_Game_Tips::PlaceTips() {
    KeepWholeOverWindows();
    // Where the tips rise from over a window, a line that waits may stand higher than the screen lets it.
    if (CUITipsGroup* pGroup = m_pTipsGroup.Get()) pGroup->KeepWaitingOnTheScreen();
    KeepWaitingOffWindows();
}

// A line that waits stands still where the tips after it pushed it, which may be across the frame of a big window or
// over its rows; the window is what the player reads then, and the line would be read as part of it, or cut. It keeps
// off every window until the player can read it on its own.
void CUI_Game_Tips::KeepWaitingOffWindows() {
    CUITipsGroup* pGroup = m_pTipsGroup.Get();
    const auto* pCanvas = GetRootNode()->Get<engine::Canvas>();
    if (!pGroup || !pCanvas) return;
    const WindowCoverList listCover = WindowCoversBetween(kPlayScreensTop, pCanvas->order.value_or(0));
    for (const engine::Ref<CUITipsItem>& pEach : pGroup->Items()) {
        CUITipsItem* pItem = pEach.Get();
        const engine::RectTransform* pRect = pItem ? pItem->GetNode().FindRect() : nullptr;
        if (!pRect) continue;
        if (!pItem->WaitsToBeSeen() || pRect->Size().x <= 0) {
            pItem->KeepBack(false);
            continue;
        }
        const engine::Rect rect = pRect->WorldRect();
        const bool bAcross =
            std::ranges::any_of(listCover, [&](const sWindowCover* pCover) { return pCover->StandsOver(rect); });
        pItem->KeepBack(bAcross);
    }
}

// The tips are told over every window, and rise from low on the screen. A window in their way would leave a tip half
// over its frame, or over a row, a list, a button or a word of it: they rise from where their way, for as long as they
// are seen, lies wholly over the window's panel and clear of all that it shows, or wholly clear of the window, the
// lowest such place. That may be in the strip above its frame, to one side of its title banner, so that the title
// is not read through them. Where a window leaves no such place, as the big ones do for more than one tip, they rise
// from just above what it shows, beside its title, over the top of its frame, and fade away there. Once the window
// has gone they rise from their own place again.
void CUI_Game_Tips::KeepWholeOverWindows() {
    CUITipsGroup* pGroup = m_pTipsGroup.Get();
    const auto* pCanvas = GetRootNode()->Get<engine::Canvas>();
    if (!pGroup || !pCanvas) return;
    auto& group = pGroup->GetNode().GetRect();
    const engine::Vec2 v2Origin = engine::Vec2(pGroup->GetNode().Position());
    std::optional<engine::Rect> tips;
    float fPixels = 0;
    float fReach = 0;
    for (const engine::Node* pChild : pGroup->GetNode().Children()) {
        const engine::RectTransform* pRect = pChild->FindRect();
        const auto* pItem = pChild->Get<CUITipsItem>();
        if (!pRect || !pItem || pItem->HasFaded() || !pChild->IsActiveInHierarchy() || pRect->Size().x <= 0) continue;
        const engine::Rect rect = pRect->WorldRect();
        tips = tips ? Union(*tips, rect) : rect;
        fPixels = rect.Size().x / pRect->Size().x;
        fReach = std::max(fReach, rect.max.y + pItem->SeenRiseLeft() * fPixels - v2Origin.y);
    }
    if (fPixels <= 0) {
        if (group.AnchoredPosition() != m_v2Rest) group.SetAnchoredPosition(m_v2Rest);
        return;
    }
    const engine::Vec2 v2Rest = v2Origin - (group.AnchoredPosition() - m_v2Rest) * fPixels;
    const float fRestMinX = tips->min.x - (v2Origin.x - v2Rest.x);
    const float fRestMaxX = tips->max.x - (v2Origin.x - v2Rest.x);
    const float fInside = kInsidePanel * fPixels;
    const engine::Vec2 v2Screen = engine::Screen::Size();
    // `fX` is how far the tips stand to the right of their own place.
    const auto way = [&](float fX, float fY) {
        return engine::Rect{{fRestMinX + fX, fY}, {fRestMaxX + fX, fY + fReach}};
    };
    const std::optional<engine::Rect> note = SavingNote();
    const auto onTheScreen = [&](const engine::Rect& rect) {
        return rect.min.x >= 0 && rect.max.x <= v2Screen.x && rect.max.y <= v2Screen.y &&
               !(note && StandsOver(*note, rect));
    };
    const WindowCoverList listCover = WindowCoversBetween(kPlayScreensTop, pCanvas->order.value_or(0));
    const auto inner = [&](const sWindowCover& cover) {
        return engine::Rect{cover.panel.min + fInside, cover.panel.max - fInside};
    };
    const auto whole = [&](const engine::Rect& rect) {
        return onTheScreen(rect) && std::ranges::all_of(listCover, [&](const sWindowCover* pCover) {
                   return !pCover->StandsOver(rect) ||
                          (WithinTheWindow(rect, inner(*pCover), *pCover) && !pCover->ShowsOver(rect));
               });
    };
    const auto overTheTopOfTheFrame = [&](const engine::Rect& rect) {
        return onTheScreen(rect) && std::ranges::all_of(listCover, [&](const sWindowCover* pCover) {
                   return !pCover->StandsOver(rect) || (StartsWithin(rect, inner(*pCover)) && !pCover->ShowsOver(rect));
               });
    };
    std::vector<float> listY{v2Rest.y};
    // How far to the side the tips may stand, and the window to whose title they stand aside, if any.
    std::vector<std::pair<float, const sWindowCover*>> listX{{0.0f, nullptr}};
    for (const sWindowCover* pCover : listCover) {
        listY.push_back(pCover->panel.min.y + fInside);
        listY.push_back(pCover->panel.max.y);
        listY.push_back(pCover->bounds.max.y + fInside);
        for (const engine::Rect& shown : pCover->listShown) listY.push_back(shown.max.y + kAboveRows * fPixels);
        if (const std::optional<engine::Rect>& banner = pCover->banner) {
            listX.emplace_back(banner->min.x - kBesideBanner * fPixels - fRestMaxX, pCover);
            listX.emplace_back(banner->max.x + kBesideBanner * fPixels - fRestMinX, pCover);
        }
    }
    std::ranges::sort(listY);
    const auto from = [&](const auto& fits) -> std::optional<engine::Vec2> {
        for (const float fY : listY) {
            if (fY < v2Rest.y) continue;
            for (const auto& [fX, pAside] : listX) {
                const engine::Rect rect = way(fX, fY);
                // They stand aside only where they would rise to the title.
                if (pAside && rect.max.y <= inner(*pAside).max.y) continue;
                if (fits(rect)) return engine::Vec2{fX, fY - v2Rest.y};
            }
        }
        return std::nullopt;
    };
    std::optional<engine::Vec2> v2Move = from(whole);
    if (!v2Move) v2Move = from(overTheTopOfTheFrame);
    const engine::Vec2 v2To = m_v2Rest + v2Move.value_or(engine::Vec2{}) / fPixels;
    if (group.AnchoredPosition() != v2To) group.SetAnchoredPosition(v2To);
}
