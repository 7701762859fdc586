#include "hud/head_talk.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/kinds.h"
#include "engine/scene/schema.h"
#include "engine/tween/tween.h"
#include "hud/world/hud_cover.h"
#include "hud/world/label_stacking.h"
#include "ui/rect_union.h"
#include "ui/tips/floating_tips.h"
#include "world/game_scene_mgr.h"

namespace {

/// Canvas units between two stacked bubbles.
constexpr float kStackGap = 6;
constexpr float kMinWorldScale = 1e-4f;
/// Canvas units that a bubble keeps inside the edges of the view, so that its line is never cut.
constexpr float kViewMargin = 12;
/// Canvas units that a bubble held down by the top of the view keeps beside a name level with it: a plate without a
/// border, as a name's, reads as pressed against the bubble at the gap between two bubbles.
constexpr float kNameApart = 18;
/// The least gap, in canvas units, that two bubbles parted side by side keep, even over two who stand on one spot.
constexpr float kSliver = 1;
/// How many of its own heights the lines over a head may move up or down to keep clear of the play screen's controls.
constexpr float kLinesHeightsUpOrDown = 3;
/// What a sum in world units may be off by, which a bound that it meets exactly allows.
constexpr float kRoundOff = 1e-4f;

/// What a bubble under the main camera is placed by: its canvas units to the world unit, the gap that it keeps beside
/// another bubble and the margin inside the view's edges in world units, and the view.
struct sBubbleMeasures {
    float fUnitsPerWorld;
    float fGap;
    float fMargin;
    engine::Rect view;
};

std::optional<sBubbleMeasures> MeasuresOf(const engine::Node& bubble) {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return std::nullopt;
    const float fUnitsPerWorld = 1 / std::max(bubble.WorldScale().y, kMinWorldScale);
    return sBubbleMeasures{fUnitsPerWorld, kStackGap / fUnitsPerWorld, kViewMargin / fUnitsPerWorld, pCamera->View()};
}

}  // namespace

void CUIHeadTalk::OnCreated() {
    if (engine::Node* pLabel = GetNode().Find("Lb_Text")) {
        m_pLb_Text = pLabel->GetInChildren<engine::Text>(engine::Inactive::Include);
    }
    if (engine::Text* pLabel = m_pLb_Text.Get()) m_fDefaultWidth = pLabel->GetNode().GetRect().Size().x;
    for (engine::Node* pPart : GetNode().Children()) {
        m_listPartPlace.emplace_back(pPart, pPart->GetRect().AnchoredPosition());
    }
    Hide();
}

void CUIHeadTalk::Show(int nStringID, engine::Node* pTransform) {
    Show(Tr(nStringID), pTransform);
}

void CUIHeadTalk::Show(std::string_view szText, engine::Node* pTransform) {
    if (szText.empty()) return;
    CancelCall(&CUIHeadTalk::Hide);
    engine::Text* pLabel = m_pLb_Text.Get();
    if (!pLabel) return;

    engine::tween::Kill(*pLabel);
    pLabel->GetNode().GetRect().SetSize({m_fDefaultWidth, 0});
    SetChildrenActive(true);
    pLabel->SetText(std::string(szText));
    const engine::Vec2 v2Size = pLabel->FitWithin(m_fDefaultWidth);
    if (engine::Node* pContent = GetNode().FindChild("Content")) pContent->GetRect().SetSize(v2Size);
    pLabel->SetText("");

    m_pFollowTransform = pTransform;
    if (pTransform) GetNode().SetPosition(pTransform->Position());
    m_bWorking = true;
    // Typed in real time, so that a line said just as a talk or a window stops the game reads while it stands still;
    // the wait before it goes is the game's own time. Its first letter comes with the bubble: a bubble drawn before
    // it reads as one with nothing to say.
    engine::tween::Type(*pLabel, std::string(szText), kCharsPerSecond, 1)
        .BySpeed()
        .Linear()
        .Unscaled()
        .Then({this, &CUIHeadTalk::ReqHide});
}

void CUIHeadTalk::ReqHide() {
    CallLater(REQ_HIDE_TIME, &CUIHeadTalk::Hide);
}

void CUIHeadTalk::Hide() {
    CancelAllCalls();
    m_bWorking = false;
    m_pFollowTransform = nullptr;
    SetChildrenActive(false);
    m_fShiftX = 0;
    SetLift(0);
    m_controlCover.Release();
}

void CUIHeadTalk::SetChildrenActive(bool bActive) const {
    for (engine::Node* pChild : GetNode().Children()) pChild->SetActive(bActive);
}

void CUIHeadTalk::OnLateFrame() {
    if (!m_bWorking) return;
    const engine::Node* pFollow = m_pFollowTransform.Get();
    if (!pFollow || !pFollow->IsActiveInHierarchy()) return Hide();
    GetNode().SetPosition(pFollow->Position());
    m_fShiftX = 0;
    StackAboveEarlierBubbles();
    KeepInView();
    StepAsideOfEarlierBubbles();
    KeepOffControls();
    ClimbOverNames();
    HideUnderControls();
}

void CUIHeadTalk::ClimbOverPlacedNames() {
    std::vector<const engine::Node*> listPool;
    for (const CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
        const engine::Node* pPool = pBubble->GetNode().Parent();
        if (pBubble->IsWorking() && pPool && std::ranges::find(listPool, pPool) == listPool.end())
            listPool.push_back(pPool);
    }
    for (const engine::Node* pPool : listPool) {
        for (engine::Node* pChild : pPool->Children()) {
            CUIHeadTalk* pBubble = pChild->Get<CUIHeadTalk>();
            if (!pBubble || !pBubble->IsEnabled() || !pBubble->IsWorking()) continue;
            // Only now does each stand where its own late step put it, whichever of them took that step first.
            pBubble->StandBesideEarlierBubbles();
            pBubble->ClimbOverNames();
            pBubble->HideUnderControls();
        }
    }
}

void CUIHeadTalk::ClimbOverNames() {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return;
    const std::vector<engine::Rect> listName = NamesInTheWorld();
    const engine::Rect box = Box();
    if (std::ranges::none_of(listName, [&](const engine::Rect& name) { return name.Overlaps(box); })) return;
    std::vector<engine::Rect> listInTheWay = EarlierBubbles();
    listInTheWay.insert(listInTheWay.end(), listName.begin(), listName.end());
    const float fUnitsPerWorld = 1 / std::max(GetNode().WorldScale().y, kMinWorldScale);
    const float fGap = kStackGap / fUnitsPerWorld;
    const float fLift = LiftClearOfEarlier(box, listInTheWay, fGap);
    const engine::Rect view = pCamera->View();
    const float fMargin = kViewMargin / fUnitsPerWorld;
    if (box.max.y + fLift <= view.max.y - fMargin) return SetLift(m_fLift + fLift * fUnitsPerWorld);
    // One that the top of the view holds down onto a name, as onto its speaker's own while he stands at the top of the
    // screen, goes down below the names in its way, over him still, as long as that keeps it in the view and takes it
    // down no more than twice its own height; else it stays where it was put.
    engine::Rect dropped = box;
    for (std::size_t nTries = 0; nTries <= listInTheWay.size(); ++nTries) {
        const auto found =
            std::ranges::find_if(listInTheWay, [&](const engine::Rect& other) { return other.Overlaps(dropped); });
        if (found == listInTheWay.end()) break;
        const float fDown = dropped.max.y - (found->min.y - fGap);
        dropped = {dropped.min - engine::Vec2{0, fDown}, dropped.max - engine::Vec2{0, fDown}};
    }
    // Nor onto the player's character, unless she is the one who speaks: the player watches her.
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
        pCharacter && !(m_pFollowTransform && m_pFollowTransform->IsWithin(pCharacter->GetNode()))) {
        if (const std::optional<engine::Rect> body = BodyBox(pCharacter->GetNode())) listInTheWay.push_back(*body);
    }
    const bool bClear =
        std::ranges::none_of(listInTheWay, [&](const engine::Rect& other) { return other.Overlaps(dropped); });
    const float fDrop = box.min.y - dropped.min.y;
    if (!bClear || dropped.min.y < view.min.y + fMargin || fDrop > 2 * box.Size().y) return;
    SetLift(m_fLift - fDrop * fUnitsPerWorld);
}

void CUIHeadTalk::KeepInView() {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return;
    // One held at the edge of the screen for a speaker who has left it reads as the line of whoever stands there.
    if (!pCamera->View().Contains(engine::Vec2(GetNode().Position()))) return;
    const float fUnitsPerWorld = 1 / std::max(GetNode().WorldScale().y, kMinWorldScale);
    const float fMargin = kViewMargin / fUnitsPerWorld;
    const engine::Vec2 v2Move = IntoView(Box(), pCamera->View(), fMargin);
    if (v2Move == engine::Vec2{}) return;
    m_fShiftX = v2Move.x * fUnitsPerWorld;
    SetLift(m_fLift + v2Move.y * fUnitsPerWorld);
}

void CUIHeadTalk::StepAsideOfEarlierBubbles() {
    const std::optional<sBubbleMeasures> measures = MeasuresOf(GetNode());
    if (!measures) return;
    const auto [fUnitsPerWorld, fGap, fMargin, view] = *measures;
    const engine::Rect box = Box();
    // What the bubble keeps clear of, each grown sideways by the gap that it keeps beside it: the bubbles before it,
    // and, while the top of the view holds it down so that it cannot climb over them, the names level with it.
    std::vector<engine::Rect> listInTheWay;
    for (const engine::Rect& earlier : EarlierBubbles()) {
        listInTheWay.push_back({earlier.min - engine::Vec2{fGap, 0}, earlier.max + engine::Vec2{fGap, 0}});
    }
    const std::size_t nBubbles = listInTheWay.size();
    if (box.max.y >= view.max.y - fMargin - fGap) {
        const float fApart = kNameApart / fUnitsPerWorld;
        for (const engine::Rect& name : NamesInTheWorld()) {
            if (name.min.y > box.max.y || name.max.y < box.min.y) continue;
            listInTheWay.push_back({name.min - engine::Vec2{fApart, 0}, name.max + engine::Vec2{fApart, 0}});
        }
    }
    // A bubble meets one before it where they overlap, and a name where it comes within the gap; a step leaves the
    // gap whole.
    const auto meetsOne = [&](const engine::Rect& rect, std::size_t i) {
        const engine::Rect& other = listInTheWay[i];
        if (i >= nBubbles) return other.Overlaps(rect);
        return other.min.x + fGap <= rect.max.x && rect.min.x <= other.max.x - fGap && other.min.y <= rect.max.y &&
               rect.min.y <= other.max.y;
    };
    const auto meets = [&](const engine::Rect& rect) {
        for (std::size_t i = 0; i < listInTheWay.size(); ++i) {
            if (meetsOne(rect, i)) return true;
        }
        return false;
    };
    if (!meets(box)) return;
    const float fSpeakerX = GetNode().Position().x;
    constexpr float kBeyond = 1e-4f;
    std::vector<float> listMove;
    for (std::size_t i = 0; i < listInTheWay.size(); ++i) {
        if (!meetsOne(box, i)) continue;
        listMove.push_back(listInTheWay[i].max.x + kBeyond - box.min.x);
        listMove.push_back(listInTheWay[i].min.x - kBeyond - box.max.x);
    }
    std::ranges::sort(listMove, {}, [](float fMove) { return std::abs(fMove); });
    for (const float fMove : listMove) {
        const engine::Rect moved{box.min + engine::Vec2{fMove, 0}, box.max + engine::Vec2{fMove, 0}};
        const bool bOverHim = moved.min.x <= fSpeakerX && fSpeakerX <= moved.max.x;
        const bool bInView = moved.min.x >= view.min.x + fMargin && moved.max.x <= view.max.x - fMargin;
        if (!bOverHim || !bInView || meets(moved)) continue;
        m_fShiftX += fMove * fUnitsPerWorld;
        SetLift(m_fLift);
        return;
    }
}

namespace {

/// A bubble of a row that the top of the view holds down, and where it stands now, in world units.
struct sInRow {
    CUIHeadTalk* pBubble;
    engine::Rect box;
    float fSpeakerX;
    /// Its place in the pool, which sets two over one spot apart: the earlier goes west.
    std::size_t nOrder;
    /// How far its edge may come short of its speaker, where speakers stand closer together than two bubbles' gap.
    float fReach = kRoundOff;
    /// The gap that it keeps from the next one to the east.
    float fGapEast = 0;
    float fMove = 0;
};

/// A run of bubbles of the row that stand side by side without a gap between them beyond their own.
struct sRun {
    std::size_t nFirst;
    std::size_t nLast;
    /// From the west edge of the first to the east edge of the last, gaps included.
    float fWidth;
    /// Over its bubbles, where each wants its run to start: its own west edge less how far into the run it stands.
    float fWantedSum;
    float fStart;
};

/// Where each bubble of the row, west to east, stands when they part: runs of them that would lie on each other stand
/// side by side, each run as near as it can to where its bubbles stand now, within the view and, `bOverSpeakers`, as
/// each must be to stay over its own speaker. False where a run cannot be placed so.
bool PartSideBySide(std::vector<sInRow>& listRow, const engine::Rect& view, float fMargin, bool bOverSpeakers) {
    std::vector<sRun> listRun;
    for (std::size_t n = 0; n < listRow.size(); ++n) {
        const float fWidth = listRow[n].box.Size().x;
        sRun run{n, n, fWidth, listRow[n].box.min.x, listRow[n].box.min.x};
        while (!listRun.empty()) {
            const sRun& west = listRun.back();
            const float fApart = west.fWidth + listRow[west.nLast].fGapEast;
            if (west.fStart + fApart <= run.fStart) break;
            const auto nCount = static_cast<float>(run.nLast - run.nFirst + 1);
            const auto nWest = static_cast<float>(west.nLast - west.nFirst + 1);
            run = {west.nFirst, run.nLast, fApart + run.fWidth, west.fWantedSum + run.fWantedSum - nCount * fApart, 0};
            run.fStart = run.fWantedSum / (nWest + nCount);
            listRun.pop_back();
        }
        listRun.push_back(run);
    }
    for (const sRun& run : listRun) {
        if (run.nFirst == run.nLast) continue;
        float fLeast = view.min.x + fMargin;
        float fMost = view.max.x - fMargin - run.fWidth;
        float fInto = 0;
        for (std::size_t n = run.nFirst; n <= run.nLast && bOverSpeakers; ++n) {
            const sInRow& bubble = listRow[n];
            fLeast = std::max(fLeast, bubble.fSpeakerX - bubble.fReach - bubble.box.Size().x - fInto);
            fMost = std::min(fMost, bubble.fSpeakerX + bubble.fReach - fInto);
            fInto += bubble.box.Size().x + bubble.fGapEast;
        }
        if (fLeast > fMost) return false;
        const float fStart = std::clamp(run.fStart, fLeast, fMost);
        fInto = 0;
        for (std::size_t n = run.nFirst; n <= run.nLast; ++n) {
            listRow[n].fMove = fStart + fInto - listRow[n].box.min.x;
            fInto += listRow[n].box.Size().x + listRow[n].fGapEast;
        }
    }
    return true;
}

engine::Rect Moved(const engine::Rect& box, float fMove) {
    return {box.min + engine::Vec2{fMove, 0}, box.max + engine::Vec2{fMove, 0}};
}

}  // namespace

void CUIHeadTalk::StandBesideEarlierBubbles() {
    const std::optional<sBubbleMeasures> measures = MeasuresOf(GetNode());
    if (!measures) return;
    const auto [fUnitsPerWorld, fGap, fMargin, view] = *measures;
    const engine::Rect box = Box();
    const std::vector<CUIHeadTalk*> listEarlier = EarlierWorkingBubbles();
    if (std::ranges::none_of(listEarlier, [&](const CUIHeadTalk* pBubble) { return pBubble->Box().Overlaps(box); }))
        return;
    // The row: this bubble and those before it level with it, west to east by their speakers.
    std::vector<sInRow> listRow;
    for (std::size_t n = 0; n < listEarlier.size(); ++n) {
        const engine::Rect earlier = listEarlier[n]->Box();
        if (earlier.min.y <= box.max.y && box.min.y <= earlier.max.y)
            listRow.push_back({listEarlier[n], earlier, listEarlier[n]->GetNode().Position().x, n});
    }
    listRow.push_back({this, box, GetNode().Position().x, listEarlier.size()});
    std::ranges::sort(listRow, [](const sInRow& a, const sInRow& b) {
        return std::tie(a.fSpeakerX, a.nOrder) < std::tie(b.fSpeakerX, b.nOrder);
    });
    // Two who stand closer together than the gap keep a gap half as wide as the space between them; two on one spot
    // keep a sliver, each reaching to within it of its speaker, so that neither ever lies on the other.
    for (std::size_t n = 0; n + 1 < listRow.size(); ++n) {
        const float fHalfApart = (listRow[n + 1].fSpeakerX - listRow[n].fSpeakerX) / 2;
        const float fHalfGap = std::max(std::min(fGap / 2, fHalfApart / 2), kSliver / fUnitsPerWorld);
        const float fReach = std::max(fHalfGap - fHalfApart, 0.f) + kRoundOff;
        listRow[n].fGapEast = 2 * fHalfGap;
        listRow[n].fReach = std::max(listRow[n].fReach, fReach);
        listRow[n + 1].fReach = std::max(listRow[n + 1].fReach, fReach);
    }
    // Where the speakers stand too close together for each line to stay over its own, as three in a row may, the lines
    // still stand side by side in the order of their speakers, the whole gap apart, as near them as the view allows:
    // read in their order rather than one on another.
    if (!PartSideBySide(listRow, view, fMargin, true)) {
        for (sInRow& inRow : listRow) inRow.fGapEast = fGap;
        if (!PartSideBySide(listRow, view, fMargin, false)) return;
    }
    // Nor onto a bubble before it of another row.
    for (const CUIHeadTalk* pBubble : listEarlier) {
        if (std::ranges::any_of(listRow, [&](const sInRow& inRow) { return inRow.pBubble == pBubble; })) continue;
        const engine::Rect other = pBubble->Box();
        if (std::ranges::any_of(listRow,
                                [&](const sInRow& inRow) { return Moved(inRow.box, inRow.fMove).Overlaps(other); }))
            return;
    }
    for (const sInRow& inRow : listRow) {
        if (inRow.fMove == 0) continue;
        CUIHeadTalk& bubble = *inRow.pBubble;
        bubble.m_fShiftX += inRow.fMove * fUnitsPerWorld;
        bubble.SetLift(bubble.m_fLift);
        if (&bubble != this) bubble.HideUnderControls();
    }
}

void CUIHeadTalk::KeepOffControls() {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return;
    const engine::Rect rect = ScreenRectOf(*pCamera, Box());
    std::vector<engine::Rect> listEarlier;
    for (const engine::Rect& earlier : EarlierBubbles()) listEarlier.push_back(ScreenRectOf(*pCamera, earlier));
    const float fSpeakerX = pCamera->WorldToScreen(engine::Vec2(GetNode().Position())).x;
    const std::optional<engine::Vec2> v2Move =
        BubbleClearOfControls(rect, fSpeakerX, *pCamera, listEarlier, m_pFollowTransform.Get());
    if (!v2Move) return;
    const engine::Vec2 v2World =
        pCamera->ScreenToWorld(rect.Center() + *v2Move) - pCamera->ScreenToWorld(rect.Center());
    const float fUnitsPerWorld = 1 / std::max(GetNode().WorldScale().y, kMinWorldScale);
    m_fShiftX += v2World.x * fUnitsPerWorld;
    SetLift(m_fLift + v2World.y * fUnitsPerWorld);
}

void CUIHeadTalk::HideUnderControls() {
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pCamera) return m_controlCover.Release();
    m_controlCover.CoverPlaced(GetNode(), ScreenRectOf(*pCamera, Box()));
}

std::vector<CUIHeadTalk*> CUIHeadTalk::EarlierWorkingBubbles() const {
    std::vector<CUIHeadTalk*> listEarlier;
    const engine::Node* pPool = GetNode().Parent();
    if (!pPool) return listEarlier;
    for (const engine::Node* pOther : pPool->Children()) {
        if (pOther == &GetNode()) break;
        CUIHeadTalk* pBubble = pOther->Get<CUIHeadTalk>();
        if (pBubble && pBubble->IsWorking()) listEarlier.push_back(pBubble);
    }
    return listEarlier;
}

std::vector<engine::Rect> CUIHeadTalk::EarlierBubbles() const {
    std::vector<engine::Rect> listEarlier;
    for (const CUIHeadTalk* pBubble : EarlierWorkingBubbles()) listEarlier.push_back(pBubble->Box());
    return listEarlier;
}

void CUIHeadTalk::StackAboveEarlierBubbles() {
    SetLift(0);
    const float fUnitsPerWorld = 1 / std::max(GetNode().WorldScale().y, kMinWorldScale);
    SetLift(LiftClearOfEarlier(Box(), EarlierBubbles(), kStackGap / fUnitsPerWorld) * fUnitsPerWorld);
}

void CUIHeadTalk::SetLift(float fLift) {
    m_fLift = fLift;
    for (const auto& [pPart, v2Place] : m_listPartPlace) {
        if (engine::Node* pNode = pPart.Get())
            pNode->GetRect().SetAnchoredPosition(v2Place + engine::Vec2{m_fShiftX, fLift});
    }
}

engine::Rect CUIHeadTalk::Box() const {
    engine::Node* pContent = GetNode().FindChild("Content");
    if (!pContent) return {};
    // The backing reaches a little beyond the line that it carries.
    engine::Node* pBacking = pContent->FindChild("Bubble");
    return (pBacking ? pBacking : pContent)->GetRect().WorldRect();
}

void CHeadTipsPart::OnCreated() {
    m_pTipsGroup = GetNode().GetInChildren<CUITipsGroup>(engine::Inactive::Include);
    if (const CUITipsGroup* pGroup = m_pTipsGroup.Get()) m_v3Home = pGroup->GetNode().LocalPosition();
}

void CHeadTipsPart::OnLateFrame() {
    CUITipsGroup* pGroup = m_pTipsGroup.Get();
    const engine::Camera* pCamera = engine::Camera::Main();
    if (!pGroup || !pCamera) return;
    engine::Node& group = pGroup->GetNode();
    group.SetLocalPosition(m_v3Home);
    std::optional<engine::Rect> lines;
    for (const engine::Node* pChild : group.Children()) {
        const engine::RectTransform* pRect = pChild->FindRect();
        if (!pRect || !pChild->IsActiveInHierarchy() || !pChild->Get<CUITipsItem>() || pRect->Size().x <= 0) continue;
        const engine::Rect rect = pRect->WorldRect();
        lines = lines ? Union(*lines, rect) : rect;
    }
    if (!lines) return;
    const engine::Rect rect = ScreenRectOf(*pCamera, *lines);
    const std::vector<engine::Rect> listControl = ControlsOfThePlayScreen();
    if (std::ranges::none_of(listControl, [&](const engine::Rect& control) { return control.Overlaps(rect); })) return;
    // Aside no further than the lines still span her head, up or down no further than a few of their heights, so
    // that they still read as told to her: a long line rising between the task panel and the held weapon's disc
    // finds no room beside them and stays below them.
    const float fHeadX = pCamera->WorldToScreen(engine::Vec2(GetNode().Position())).x;
    const float fUpOrDown = kLinesHeightsUpOrDown * rect.Size().y;
    const engine::Rect mostEachWay{{fHeadX - rect.max.x, -fUpOrDown}, {fHeadX - rect.min.x, fUpOrDown}};
    const float fReach = std::max(glm::length(mostEachWay.min), glm::length(mostEachWay.max));
    const std::optional<engine::Vec2> v2Move =
        ClearOfControls(rect, listControl, ScreenRectOf(*pCamera, pCamera->View()), {}, fReach, mostEachWay);
    if (!v2Move) return;
    const engine::Vec2 v2World =
        pCamera->ScreenToWorld(rect.Center() + *v2Move) - pCamera->ScreenToWorld(rect.Center());
    group.SetPosition(group.Position() + engine::Vec3(v2World, 0));
}

void CHeadTipsPart::ShowFlowTips(eTipsUrgentType eType, std::string_view szText) {
    if (CUITipsGroup* pGroup = m_pTipsGroup.Get()) pGroup->AddTips(eType, szText);
}
