#include "hud/world/label_stacking.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "combat/buffs/buff_table.h"
#include "combat/entity.h"
#include "engine/base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/net/identity.h"
#include "engine/net/synchronisers.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "hud/fight/keep_upright.h"
#include "hud/world/beside_name.h"
#include "hud/world/hud_cover.h"
#include "hud/world/unbounded.h"
#include "world/game_scene_mgr.h"

namespace {

/// World units between two stacked labels.
constexpr float kLabelGap = 0.04f;

/// World units that the names climbing over a label that must always be seen keep above it, besides the gap.
constexpr float kRoomOverATag = 0.1f;

/// How far past the camera's view a label still counts as seen: the camera moves after the labels have been placed.
constexpr float kViewMargin = 1;

/// What a canvas in the world shows, in world units, picture by picture and word by word: the canvas itself has no
/// bounds of its own.
void ShownOnCanvas(const engine::WorldCanvas& canvas, std::vector<engine::Rect>& list) {
    for (const engine::Graphic* pShown : canvas.GetNode().GetAllInChildren<engine::Graphic>()) {
        const engine::Node& shown = pShown->GetNode();
        if (!shown.IsActiveInHierarchy() || !pShown->IsEnabled() || pShown->GetColor().a <= 0) continue;
        const engine::RectTransform* pRect = shown.FindRect();
        const engine::Rect rect = pRect ? pRect->WorldRect() : engine::Rect{};
        if (rect.Size().x > 0 && rect.Size().y > 0) list.push_back(rect);
    }
}

/// What is drawn of the player's character, her bars and her own name included, in world units; none when there is
/// no character.
std::optional<engine::Rect> CharacterBox(const engine::Node& character) {
    std::optional<engine::Rect> box;
    const auto add = [&](const engine::Rect& rect) {
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    };
    std::vector<engine::Rect> listOnCanvas;
    character.VisitInChildren<engine::Renderer>([&](const engine::Renderer& part) {
        if (!part.GetNode().IsActiveInHierarchy() || !part.IsEnabled()) return;
        if (const auto* pCanvas = dynamic_cast<const engine::WorldCanvas*>(&part)) {
            listOnCanvas.clear();
            ShownOnCanvas(*pCanvas, listOnCanvas);
            for (const engine::Rect& rect : listOnCanvas) add(rect);
            return;
        }
        const engine::Rect rect = part.WorldBounds();
        if (rect.Size().x > kUnbounded) return;
        add(rect);
    });
    return box;
}

/// The parts of her name and bars, in world units, each apart: together they would take in her body between them. A
/// canvas of hers, such as the bar of the work in hand with its words, counts by what it shows.
void CharacterLabels(const engine::Node& character, std::vector<engine::Rect>& list) {
    character.VisitInChildren<engine::Renderer>([&](const engine::Renderer& part) {
        if (!part.GetNode().IsActiveInHierarchy() || !part.IsEnabled()) return;
        if (part.GetSortingLayer() != engine::SortingLayer::UI) return;
        if (const auto* pCanvas = dynamic_cast<const engine::WorldCanvas*>(&part)) return ShownOnCanvas(*pCanvas, list);
        const engine::Rect rect = part.WorldBounds();
        if (rect.Size().x <= kUnbounded && rect.Size().x > 0) list.push_back(rect);
    });
}

bool RidesOn(const engine::Node& label, const engine::Node* pCharacter) {
    for (const engine::Node* pNode = &label; pNode; pNode = pNode->Parent()) {
        if (pNode == pCharacter) return true;
    }
    return false;
}

/// What the stacked labels share in a frame: the player's character, the view and the labels placed so far. The
/// first label whose late hook runs in a frame gathers it afresh.
struct sStackFrame {
    std::int64_t nFrame = -1;
    const engine::Node* pCharacter = nullptr;
    std::optional<engine::Rect> character;
    /// Her own name and bars, each apart, which no other label may lie on.
    std::vector<engine::Rect> listCharacterLabels;
    std::optional<engine::Rect> view;
    CLabelStack stack{kLabelGap};
    /// In a place for two: what no creature's name may lie on, whoever's machine this is: both players' bodies, their
    /// bars and the friend's tag over each, as both machines show them, and the markers of points of work.
    bool bForTwo = false;
    std::vector<engine::Rect> listHard;
    /// How many of those are obstacles, which stand in the stack from the start; the players follow the tags.
    std::size_t nObstacles = 0;
    /// Kept between labels, so that a frame does not allocate.
    std::vector<engine::Vec2> listFrom;
    std::vector<engine::Rect> listInItsColumn;
};

/// The character of a place for two that this machine's player walks, as it was last given, and what stands in the
/// labels' way there.
struct sPlaceForTwo {
    engine::Ref<engine::Node> pNode;
    std::vector<engine::Ref<engine::Node>> listObstacles;
    /// Both players' characters, one's own among them.
    std::vector<engine::Ref<engine::Node>> listPlayers;
    /// Where the friend's machine shows its tag over one's own character, in the frame given.
    engine::Rect reserved;
    std::int64_t nReservedFrame = -1;
};

/// The stacked labels that are enabled, in the order in which they were, which is the order of their late hooks.
struct sStackedLabels {
    std::vector<engine::Ref<CStackedWorldLabel>> list;
};

/// What is drawn under the node and shown, in world units; none when nothing is. With `bFadedToo` the parts that are
/// switched off count as well: those of a label faded out of a crowd.
std::optional<engine::Rect> DrawnBox(const engine::Node& node, bool bFadedToo = false) {
    std::optional<engine::Rect> box;
    node.VisitInChildren<engine::Renderer>([&](const engine::Renderer& part) {
        if (!part.GetNode().IsActiveInHierarchy() || (!part.IsEnabled() && !bFadedToo)) return;
        const engine::Rect rect = part.WorldBounds();
        box = box ? engine::Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    });
    return box;
}

/// The parts of a player's bars and marks, each apart, in world units, without the tag that rides on them, which is a
/// stacked label of its own.
void PlayersLabels(const engine::Node& player, std::vector<engine::Rect>& list) {
    player.VisitInChildren<engine::Renderer>([&](const engine::Renderer& part) {
        if (!part.GetNode().IsActiveInHierarchy() || !part.IsEnabled()) return;
        if (part.GetSortingLayer() != engine::SortingLayer::UI) return;
        if (part.GetNode().GetInParents<CStackedWorldLabel>()) return;
        if (const auto* pCanvas = dynamic_cast<const engine::WorldCanvas*>(&part)) return ShownOnCanvas(*pCanvas, list);
        const engine::Rect rect = part.WorldBounds();
        if (rect.Size().x <= kUnbounded && rect.Size().x > 0) list.push_back(rect);
    });
}

/// What is drawn of a player's body, without the ring under it and the marks of aiming, which only one machine shows.
std::optional<engine::Rect> PlayersBody(engine::Node& player) {
    const engine::Node* pBody = player.FindChild("Body");
    return DrawnBox(pBody ? *pBody : player);
}

void PlaceTheObstacles(sStackFrame& frame) {
    sPlaceForTwo* pOther = engine::FindGlobal<sPlaceForTwo>();
    frame.bForTwo = pOther && pOther->pNode;
    frame.listHard.clear();
    frame.nObstacles = 0;
    if (!pOther) return;
    std::erase_if(pOther->listObstacles, [](const engine::Ref<engine::Node>& pNode) { return !pNode; });
    for (const engine::Ref<engine::Node>& pNode : pOther->listObstacles) {
        // An obstacle never moves: it stands in the stack where it is drawn, though another obstacle lies on it.
        if (const auto box = DrawnBox(*pNode)) {
            frame.stack.Add(*box);
            frame.listHard.push_back(*box);
        }
    }
    if (!frame.bForTwo) return;
    frame.nObstacles = frame.listHard.size();
    // Both players alike, so that a creature's name stands where it stands on the other machine too.
    std::erase_if(pOther->listPlayers, [](const engine::Ref<engine::Node>& pNode) { return !pNode; });
    for (const engine::Ref<engine::Node>& pPlayer : pOther->listPlayers) {
        if (!pPlayer->IsActiveInHierarchy()) continue;
        if (const auto body = PlayersBody(*pPlayer)) frame.listHard.push_back(*body);
        PlayersLabels(*pPlayer, frame.listHard);
    }
    if (pOther->nReservedFrame == engine::Time::Frame()) {
        const engine::Rect& tag = pOther->reserved;
        frame.listHard.push_back({tag.min, tag.max + engine::Vec2{0, kRoomOverATag}});
    }
}

const engine::Node* PlayersCharacter() {
    if (const CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity()) return &pCharacter->GetNode();
    const sPlaceForTwo* pOther = engine::FindGlobal<sPlaceForTwo>();
    return pOther ? pOther->pNode.Get() : nullptr;
}

sStackFrame& ThisFrame() {
    sStackFrame& frame = engine::Global<sStackFrame>();
    const std::int64_t nNow = engine::Time::Frame();
    if (frame.nFrame == nNow) return frame;
    frame.nFrame = nNow;
    frame.stack.Clear();
    PlaceTheObstacles(frame);
    frame.pCharacter = PlayersCharacter();
    frame.character = frame.pCharacter ? CharacterBox(*frame.pCharacter) : std::nullopt;
    frame.listCharacterLabels.clear();
    if (frame.pCharacter) CharacterLabels(*frame.pCharacter, frame.listCharacterLabels);
    frame.view.reset();
    if (const engine::Camera* pCamera = engine::Camera::Main()) {
        const engine::Rect view = pCamera->View();
        frame.view = engine::Rect{view.min - engine::Vec2{kViewMargin}, view.max + engine::Vec2{kViewMargin}};
    }
    return frame;
}

/// World units of a side of a square of the labels' stack: about as wide as a name's plate. A whole number, so that
/// a label's squares are its own coordinates rounded down, without a division that could round.
constexpr float kSquareSide = 1;
/// A label that spans more than this many squares from side to side, or from foot to top, is weighed by every
/// newcomer instead.
constexpr int kMostSquares = 8;
constexpr float kFarthest = 1e8f;
/// A label that climbs higher than this many squares is weighed against every label instead.
constexpr int kMostRowsClimbed = 1 << 12;

/// The squares of the world that a label spans, from side to side and from its foot to its top.
struct sSquares {
    int nLeft = 0, nRight = 0;
    int nLow = 0, nHigh = 0;
    bool bWide = true;
};

/// A row or column of squares; none for a coordinate far beyond where they can be counted.
std::optional<int> SquareOf(float fAt) {
    const float fSquare = std::floor(fAt / kSquareSide);
    if (!(std::abs(fSquare) < kFarthest)) return std::nullopt;
    return static_cast<int>(fSquare);
}

// A label too wide or too tall for the squares, or far beyond where they can be counted, is wide.
sSquares SquaresOf(const engine::Rect& box) {
    const auto nLeft = SquareOf(box.min.x), nRight = SquareOf(box.max.x);
    const auto nLow = SquareOf(box.min.y), nHigh = SquareOf(box.max.y);
    if (!nLeft || !nRight || !nLow || !nHigh || !(*nRight - *nLeft < kMostSquares) || !(*nHigh - *nLow < kMostSquares))
        return {};
    return {*nLeft, *nRight, *nLow, *nHigh, false};
}

std::int64_t KeyOf(int nColumn, int nRow) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(nColumn)) << 32 |
                                     static_cast<std::uint32_t>(nRow));
}

}  // namespace

void CStackedLabelObstacle::OnEnabled() {
    engine::Global<sPlaceForTwo>().listObstacles.emplace_back(&GetNode());
}

void CStackedLabelObstacle::OnDisabled() {
    if (sPlaceForTwo* pOther = engine::FindGlobal<sPlaceForTwo>()) {
        std::erase_if(pOther->listObstacles,
                      [this](const engine::Ref<engine::Node>& pNode) { return pNode == &GetNode(); });
    }
}

void SetStackedLabelsCharacter(engine::Node& character) {
    engine::Global<sPlaceForTwo>().pNode = &character;
}

const engine::Node* StackedLabelsCharacter() {
    return PlayersCharacter();
}

void AddStackedLabelsPlayer(engine::Node& character) {
    auto& listPlayers = engine::Global<sPlaceForTwo>().listPlayers;
    if (std::ranges::find(listPlayers, &character) == listPlayers.end()) listPlayers.emplace_back(&character);
}

std::vector<std::pair<const engine::Node*, engine::Rect>> StackedLabelsPlayersBodies() {
    std::vector<std::pair<const engine::Node*, engine::Rect>> list;
    const auto add = [&](engine::Node& player) {
        if (!player.IsActiveInHierarchy()) return;
        if (std::ranges::any_of(list, [&](const auto& body) { return body.first == &player; })) return;
        if (const auto body = PlayersBody(player)) list.emplace_back(&player, *body);
    };
    if (CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity()) add(pCharacter->GetNode());
    if (sPlaceForTwo* pOther = engine::FindGlobal<sPlaceForTwo>(); pOther && pOther->pNode) {
        for (const engine::Ref<engine::Node>& pPlayer : pOther->listPlayers) {
            if (engine::Node* pNode = pPlayer.Get()) add(*pNode);
        }
    }
    return list;
}

void ReserveForStackedLabels(const engine::Rect& box) {
    sPlaceForTwo& other = engine::Global<sPlaceForTwo>();
    other.reserved = box;
    other.nReservedFrame = engine::Time::Frame();
}

float LiftClearOfEarlier(const engine::Rect& box, std::span<const engine::Rect> listEarlier, float fGap) {
    float fLift = 0;
    // Each pass climbs over every one still in the way; as many passes as there are labels are always enough.
    for (std::size_t nPass = 0; nPass <= listEarlier.size(); ++nPass) {
        bool bMoved = false;
        for (const engine::Rect& other : listEarlier) {
            const engine::Rect lifted{box.min + engine::Vec2{0, fLift}, box.max + engine::Vec2{0, fLift}};
            if (!lifted.Overlaps(other)) continue;
            fLift += other.max.y - lifted.min.y + fGap;
            bMoved = true;
        }
        if (!bMoved) break;
    }
    return fLift;
}

// What it carries is taken at its place here too, before anything has moved it: a place taken later, say while the
// play screen has moved the plate into the view for a frame, would part the bar from the name for good.
void CStackedWorldLabel::OnCreated() {
    m_v3Place = GetNode().LocalPosition();
    TakeTheCarriedPlaces();
}

void CStackedWorldLabel::TakeTheCarriedPlaces() {
    m_listCarriedPlace.clear();
    for (const engine::Ref<engine::Node>& pCarried : m_listCarried)
        m_listCarriedPlace.push_back(pCarried ? pCarried->LocalPosition() : engine::Vec3{});
}

void CStackedWorldLabel::OnEnabled() {
    engine::Global<sStackedLabels>().list.emplace_back(this);
}

void CStackedWorldLabel::OnDisabled() {
    SetOffset({0, 0});
    SetFaded(false);
    if (sStackedLabels* pLabels = engine::FindGlobal<sStackedLabels>()) {
        std::erase_if(pLabels->list,
                      [this](const engine::Ref<CStackedWorldLabel>& pLabel) { return !pLabel || pLabel == this; });
    }
}

CLabelStack::CLabelStack(float fGap) : m_fGap(fGap) {}

// Only those that overlap the label from side to side and reach as high as its foot can ever be in its way, as it
// only climbs; the rest are passed over by the rule anyway. Of those, the ones whose foot lies above where the label's
// top ends up are never met on its way up either, so the label is first weighed against the squares that it covers,
// and, whenever it climbs out of them, weighed again from its own place against the squares up to where it got to:
// leaving out the labels that it never meets changes no lift. Those found are weighed in the order in which they were
// placed, as the rule asks.
float CLabelStack::Weigh(const engine::Rect& box, const engine::Rect* pFirst) {
    const sSquares squares = SquaresOf(box);
    float fLift = 0;
    if (squares.bWide) {
        GatherAll();
        fLift = Lift(box, pFirst);
    } else {
        for (int nHighest = squares.nHigh;;) {
            GatherNear(box, squares.nLow, nHighest);
            fLift = Lift(box, pFirst);
            const float fTop = box.max.y + fLift;
            if (fTop < static_cast<float>(nHighest + 1) * kSquareSide) break;
            const std::optional<int> nReached = SquareOf(fTop);
            if (!nReached || *nReached - squares.nLow > kMostRowsClimbed) {
                GatherAll();
                fLift = Lift(box, pFirst);
                break;
            }
            // A tall stack is climbed in few rounds: each at least doubles the rows looked at.
            nHighest = std::max(*nReached, nHighest + (nHighest - squares.nLow + 1));
        }
    }

    return fLift;
}

void CLabelStack::InItsColumn(const engine::Rect& box, float fOver, std::vector<engine::Rect>& list) {
    const sSquares squares = SquaresOf({box.min, box.max + engine::Vec2{0, fOver}});
    if (squares.bWide) {
        GatherAll();
    } else {
        GatherNear(box, squares.nLow, squares.nHigh);
    }
    for (const std::uint32_t nIndex : m_listFound) {
        const engine::Rect& other = m_listPlaced[nIndex];
        if (other.min.x <= box.max.x && box.min.x <= other.max.x && other.max.y >= box.min.y &&
            other.min.y <= box.max.y + fOver)
            list.push_back(other);
    }
}

float CLabelStack::Place(const engine::Rect& box, const engine::Rect* pFirst) {
    const float fLift = Weigh(box, pFirst);
    Add({box.min + engine::Vec2{0, fLift}, box.max + engine::Vec2{0, fLift}});
    return fLift;
}

void CLabelStack::Add(const engine::Rect& placed) {
    const auto nIndex = static_cast<std::uint32_t>(m_listPlaced.size());
    m_listPlaced.push_back(placed);
    const sSquares covered = SquaresOf(placed);
    if (covered.bWide) {
        m_listWide.push_back(nIndex);
        return;
    }
    for (int nColumn = covered.nLeft; nColumn <= covered.nRight; ++nColumn) {
        for (int nRow = covered.nLow; nRow <= covered.nHigh; ++nRow) AddToSquare(KeyOf(nColumn, nRow), nIndex);
    }
}

CLabelStack::sSquare& CLabelStack::SquareAt(std::int64_t nKey) {
    const std::size_t nMask = m_listSquares.size() - 1;
    std::size_t nAt =
        static_cast<std::size_t>((static_cast<std::uint64_t>(nKey) * 0x9E3779B97F4A7C15ull) >> 32) & nMask;
    while (m_listSquares[nAt].nFrame == m_nFrame && m_listSquares[nAt].nKey != nKey) nAt = (nAt + 1) & nMask;
    return m_listSquares[nAt];
}

void CLabelStack::AddToSquare(std::int64_t nKey, std::uint32_t nLabel) {
    constexpr std::size_t kFewestSquares = 256;
    if (2 * (m_nSquaresUsed + 1) > m_listSquares.size()) {
        std::vector<sSquare> listOld(std::max(kFewestSquares, 2 * m_listSquares.size()));
        std::swap(listOld, m_listSquares);
        for (const sSquare& square : listOld) {
            if (square.nFrame == m_nFrame) SquareAt(square.nKey) = square;
        }
    }
    sSquare& square = SquareAt(nKey);
    if (square.nFrame != m_nFrame) {
        square = {nKey, m_nFrame, kNoEntry};
        ++m_nSquaresUsed;
    }
    m_listEntries.push_back({nLabel, square.nFirstEntry});
    square.nFirstEntry = static_cast<std::uint32_t>(m_listEntries.size() - 1);
}

void CLabelStack::GatherAll() {
    m_listFound.clear();
    for (std::uint32_t nIndex = 0; nIndex < m_listPlaced.size(); ++nIndex) m_listFound.push_back(nIndex);
}

void CLabelStack::GatherNear(const engine::Rect& box, int nLowest, int nHighest) {
    m_listFound.clear();
    const sSquares squares = SquaresOf(box);
    for (int nColumn = squares.nLeft; nColumn <= squares.nRight && !m_listSquares.empty(); ++nColumn) {
        for (int nRow = nLowest; nRow <= nHighest; ++nRow) {
            const sSquare& square = SquareAt(KeyOf(nColumn, nRow));
            if (square.nFrame != m_nFrame) continue;
            for (std::uint32_t nEntry = square.nFirstEntry; nEntry != kNoEntry;) {
                m_listFound.push_back(m_listEntries[nEntry].nLabel);
                nEntry = m_listEntries[nEntry].nNextEntry;
            }
        }
    }
    m_listFound.insert(m_listFound.end(), m_listWide.begin(), m_listWide.end());
    // A label that spans two squares is found in both.
    std::sort(m_listFound.begin(), m_listFound.end());
    m_listFound.erase(std::unique(m_listFound.begin(), m_listFound.end()), m_listFound.end());
}

float CLabelStack::Lift(const engine::Rect& box, const engine::Rect* pFirst) {
    m_listInTheWay.clear();
    if (pFirst) m_listInTheWay.push_back(*pFirst);
    for (const std::uint32_t nIndex : m_listFound) {
        const engine::Rect& other = m_listPlaced[nIndex];
        if (other.min.x <= box.max.x && box.min.x <= other.max.x && other.max.y >= box.min.y)
            m_listInTheWay.push_back(other);
    }
    return LiftClearOfEarlier(box, m_listInTheWay, m_fGap);
}

void CLabelStack::Clear() {
    m_listPlaced.clear();
    m_listWide.clear();
    m_listEntries.clear();
    // A new frame frees every square at once; the table keeps its room for the next crowd.
    m_nSquaresUsed = 0;
    if (++m_nFrame == 0) {
        std::fill(m_listSquares.begin(), m_listSquares.end(), sSquare{});
        m_nFrame = 1;
    }
}

namespace {

// How far a label steps aside, in world units, to stand clear of the player's character from side to side: away from
// her middle, towards the side it stands on, where its owner is.
float AsideOfCharacter(const engine::Rect& box, const engine::Rect& character, float fGap) {
    const float fMiddle = (character.min.x + character.max.x) / 2;
    if ((box.min.x + box.max.x) / 2 < fMiddle) return std::min(0.0f, character.min.x - fGap - box.max.x);
    return std::max(0.0f, character.max.x + fGap - box.min.x);
}

}  // namespace

// The buffs of a creature of the game alone and of a place for two share their table, which counts the stuns. Only a
// table found is kept: a label over nothing with buffs looks again each time, as they may be given to it.
bool CStackedWorldLabel::OwnerStunned() const {
    const auto* pBuffs = engine::CachedCast<const CBuffTable>(m_pOwnersBuffs.Get());
    if (!pBuffs) {
        pBuffs = GetNode().GetInParents<CBuffTable>();
        m_pOwnersBuffs = dynamic_cast<engine::Component*>(const_cast<CBuffTable*>(pBuffs));
    }
    return pBuffs && pBuffs->OwnerStunned();
}

// A creature or a person, of the game alone or of a place for two, whose movement the other machine is shown. Only an
// owner found is kept: a label over nothing that walks looks again each time, as one may be given to it.
bool CStackedWorldLabel::OwnerWalks() {
    if (m_pWalkingOwner) return true;
    const engine::Node& label = GetNode();
    engine::Component* pOwner = label.GetInParents<CEntity>();
    if (!pOwner) pOwner = label.GetInParents<engine::NetTransformSync>();
    m_pWalkingOwner = pOwner;
    return pOwner != nullptr;
}

void CStackedWorldLabel::OnParentChanged() {
    m_reach.reset();
    m_pWalkingOwner = nullptr;
    m_pOwnersBuffs = nullptr;
    m_pNetOwner = nullptr;
    m_pAbove = nullptr;
}

/// How far, in its parent's units, what a label carries may stand from where it goes before it is put back there.
constexpr float kNearEnough = 1e-4f;

/// How far the name of a creature or a person may stand above its own place, in heights of its own: over her, or over
/// two names in its way, each height then with the gap under it. Higher than that it reads as the name of whoever
/// stands there.
constexpr float kMostClimb = 2;

namespace {

/// The labels in the order in which they take their places in a frame: those that must always be seen first, then the
/// names of stunned creatures, which the names of those who walk about them give way to, then in a place for two the
/// names of those in a fight, then the rest. In a place for two each group goes by its owner's net id, which both
/// machines share, so that both place a crowd alike however their hooks run; alone, by the order in which the labels
/// came.
std::vector<CStackedWorldLabel*> InTheirOrder(bool bForTwo) {
    sStackedLabels* pLabels = engine::FindGlobal<sStackedLabels>();
    std::vector<CStackedWorldLabel*> list;
    if (!pLabels) return list;
    std::erase_if(pLabels->list, [](const engine::Ref<CStackedWorldLabel>& pLabel) { return !pLabel; });
    std::vector<CStackedWorldLabel*> listStunned, listRest;
    for (const engine::Ref<CStackedWorldLabel>& pLabel : pLabels->list) {
        if (pLabel->m_bAlwaysShown) {
            list.push_back(pLabel.Get());
        } else {
            (pLabel->OwnerStunned() ? listStunned : listRest).push_back(pLabel.Get());
        }
    }
    list.insert(list.end(), listStunned.begin(), listStunned.end());
    list.insert(list.end(), listRest.begin(), listRest.end());
    if (!bForTwo) return list;
    const auto Key = [](const CStackedWorldLabel* pLabel) {
        const int nGroup = pLabel->m_bAlwaysShown ? 0 : pLabel->OwnerStunned() ? 1 : pLabel->InAFight() ? 2 : 3;
        return std::pair{nGroup, pLabel->OwnersNetId()};
    };
    std::ranges::stable_sort(list, {}, Key);
    return list;
}

}  // namespace

// After every late hook, when whatever the other machine moves has taken its place in this frame. The tags that must be
// seen stand first, over the bars of their own characters; in a place for two both players, with their bars and tags,
// then stand in the way of every other, which moves off them by the rule of its kind. Each mark kept beside a name
// follows it once the names stand.
void PlaceStackedLabels() {
    sStackFrame& frame = ThisFrame();
    bool bPlayersPlaced = false;
    for (CStackedWorldLabel* pLabel : InTheirOrder(frame.bForTwo)) {
        if (!pLabel->m_bAlwaysShown && !std::exchange(bPlayersPlaced, true)) {
            for (std::size_t n = frame.nObstacles; n < frame.listHard.size(); ++n) frame.stack.Add(frame.listHard[n]);
        }
        pLabel->Stand();
    }
    for (CBesideWorldName* pMark : engine::EnabledOfKind<CBesideWorldName>()) pMark->KeepBesideTheName();
}

namespace {

/// How far above a creature's name, in world units, what it would climb over in a fight is looked at for a way aside.
constexpr float kFarthestForAFight = 2.5f;

/// Straight over its own body, as high as it must, or straight under its feet, whichever is nearer its body, not its
/// own place, since one who stands over it may push it far up: aside, a plate in a fight would be read as a
/// neighbour's.
engine::Vec2 OverOrUnder(sStackFrame& frame, const engine::Rect& box, engine::Vec2 v2Over, const engine::Rect& body) {
    const float fOverBy = box.min.y + v2Over.y - body.max.y;
    engine::Vec2 v2Under{0, std::min(0.0f, body.min.y - kLabelGap - box.max.y)};
    const auto Nearer = [&] { return body.min.y - (box.max.y + v2Under.y) < fOverBy; };
    if (!Nearer()) return v2Over;
    // It sinks just under each that is in its way there, whatever its height, as it climbs over them above: steps of
    // its own height may each land on the same tall one.
    const engine::Rect firstUnder{box.min + v2Under, box.max + v2Under};
    const float fDeepest = body.min.y - fOverBy - firstUnder.max.y;
    const engine::Rect deepest{firstUnder.min + engine::Vec2{0, fDeepest}, firstUnder.max + engine::Vec2{0, fDeepest}};
    frame.listInItsColumn.clear();
    frame.stack.InItsColumn(deepest, -fDeepest, frame.listInItsColumn);
    // Each pass sinks under every one still in the way; as many passes as there are of them are always enough.
    for (std::size_t nPass = 0; nPass <= frame.listInItsColumn.size(); ++nPass) {
        bool bSank = false;
        for (const engine::Rect& other : frame.listInItsColumn) {
            const engine::Rect under{box.min + v2Under, box.max + v2Under};
            if (!under.Overlaps(other)) continue;
            v2Under.y = other.min.y - kLabelGap - box.max.y;
            bSank = true;
        }
        if (!Nearer()) return v2Over;
        if (!bSank) return v2Under;
    }
    return v2Over;
}

/// How far over its owner's body or under its feet, in world units, the plate of a creature in a fight may stand. Any
/// further it reads as whoever stands there, or as no one's.
constexpr float kFarthestFromItsBody = 1.5f;

/// Where a creature's name stands in a place for two, from its own place, or none where it has no room: it climbs at
/// most two of its heights, or steps aside no further than its plate still spans its owner, off both players, their
/// bars and tags, the markers and the names placed before it, whichever is the shorter way. One in a fight takes the
/// nearest room clear of them all straight over its owner's body or straight under its feet, within a short reach of
/// its body. Where two players stand on it, over and under, and there is no room that near, it stands at that reach on
/// the nearer side all the same, over a name placed before it if it must, and fades only for as long as it would lie
/// on either player, their bars or tags, or a marker: by its body it still tells who fights and how it fares.
std::optional<engine::Vec2> PlaceByItsBody(sStackFrame& frame, const engine::Rect& box, float fOwnHeight,
                                           bool bInAFight, const std::function<std::optional<engine::Rect>()>& owner) {
    const float fMostLift = (fOwnHeight + kLabelGap) * kMostClimb + kLabelGap / 2;
    const auto Lifted = [&](engine::Vec2 v2From) {
        const engine::Rect from{box.min + v2From, box.max + v2From};
        return engine::Vec2{v2From.x, v2From.y + frame.stack.Weigh(from)};
    };
    // Most names of a crowd have room where they are.
    if (const engine::Vec2 v2Up = Lifted({0, 0}); v2Up.y == 0) return v2Up;
    std::vector<engine::Vec2>& listFrom = frame.listFrom;
    listFrom.assign(1, engine::Vec2{0, 0});
    // Aside off each of them that stands in its way up, and off all those together, such as a player with her bars and
    // tag over her.
    std::optional<engine::Rect> inTheWay;
    frame.listInItsColumn.clear();
    frame.stack.InItsColumn(box, kFarthestForAFight, frame.listInItsColumn);
    for (const engine::Rect& hard : frame.listInItsColumn) {
        listFrom.push_back({hard.min.x - kLabelGap - box.max.x, 0});
        listFrom.push_back({hard.max.x + kLabelGap - box.min.x, 0});
        inTheWay = inTheWay ? engine::Rect{glm::min(inTheWay->min, hard.min), glm::max(inTheWay->max, hard.max)} : hard;
    }
    if (inTheWay) {
        listFrom.push_back({inTheWay->min.x - kLabelGap - box.max.x, 0});
        listFrom.push_back({inTheWay->max.x + kLabelGap - box.min.x, 0});
    }
    const auto Way = [](engine::Vec2 v2To) { return std::abs(v2To.x) + std::abs(v2To.y); };
    std::optional<engine::Vec2> best;
    for (const engine::Vec2& v2From : listFrom) {
        if (std::abs(v2From.x) > box.Size().x / 2) continue;
        const engine::Vec2 v2To = Lifted(v2From);
        if (v2To.y <= fMostLift && (!best || Way(v2To) < Way(*best))) best = v2To;
    }
    if (best || !bInAFight) return best;
    const std::optional<engine::Rect> body = owner();
    if (!body) return Lifted({0, 0});
    engine::Vec2 v2At = OverOrUnder(frame, box, Lifted({0, 0}), *body);
    const float fOver = box.min.y + v2At.y - body->max.y;
    const float fUnder = body->min.y - (box.max.y + v2At.y);
    if (fOver > kFarthestFromItsBody) {
        v2At.y -= fOver - kFarthestFromItsBody;
    } else if (fUnder > kFarthestFromItsBody) {
        v2At.y += fUnder - kFarthestFromItsBody;
    } else {
        return v2At;
    }
    const engine::Rect at{box.min + v2At, box.max + v2At};
    if (std::ranges::any_of(frame.listHard, [&](const engine::Rect& hard) { return hard.Overlaps(at); }))
        return std::nullopt;
    return v2At;
}

/// Where the name of a stunned creature stands, from its own place just over the top of its body: there, or the
/// shortest way off her own name and bars and the names placed before it, straight up, aside no further than its plate
/// still spans its owner, or down no lower than the top of its body; and where it would lie on her, aside off her
/// while its plate still reaches over its body. Up over her bars it would be read as hers, and lying still without its
/// name the creature would be taken for dead.
engine::Vec2 PlaceOverAStunnedBody(sStackFrame& frame, const engine::Rect& box,
                                   const std::optional<engine::Rect>& body) {
    const std::optional<float> fBodyTop = body ? std::optional(body->max.y) : std::nullopt;
    const auto At = [&](engine::Vec2 v2By) { return engine::Rect{box.min + v2By, box.max + v2By}; };
    const auto OnHers = [&](const engine::Rect& at) {
        return std::ranges::any_of(frame.listCharacterLabels,
                                   [&](const engine::Rect& part) { return part.Overlaps(at); });
    };
    const auto Clear = [&](engine::Vec2 v2By) { return !OnHers(At(v2By)) && frame.stack.Weigh(At(v2By)) == 0; };
    // Up over whatever is in its way, hers and the others', until nothing is: each pass only climbs.
    engine::Vec2 v2Up{0, 0};
    for (std::size_t nPass = 0; nPass <= frame.listCharacterLabels.size() + 1; ++nPass) {
        const float fOverNames = frame.stack.Weigh(At(v2Up));
        const float fOverHers =
            LiftClearOfEarlier(At(v2Up + engine::Vec2{0, fOverNames}), frame.listCharacterLabels, kLabelGap);
        if (fOverNames + fOverHers <= 0) break;
        v2Up.y += fOverNames + fOverHers;
    }
    engine::Vec2 v2Best = v2Up;
    const auto Way = [](engine::Vec2 v2To) { return std::abs(v2To.x) + std::abs(v2To.y); };
    const auto Try = [&](engine::Vec2 v2By) {
        if (Way(v2By) < Way(v2Best) && Clear(v2By)) v2Best = v2By;
    };
    // Down just under each of hers that it lies on, as long as it stays over its body.
    if (fBodyTop) {
        engine::Vec2 v2Down{0, 0};
        for (std::size_t nPass = 0; nPass <= frame.listCharacterLabels.size(); ++nPass) {
            bool bSank = false;
            for (const engine::Rect& part : frame.listCharacterLabels) {
                if (!part.Overlaps(At(v2Down))) continue;
                v2Down.y = part.min.y - kLabelGap - box.max.y;
                bSank = true;
            }
            if (!bSank) break;
        }
        if (box.min.y + v2Down.y >= *fBodyTop) Try(v2Down);
    }
    // Aside off each of hers that it lies on, and off all of them together.
    std::optional<engine::Rect> hers;
    for (const engine::Rect& part : frame.listCharacterLabels) {
        if (!part.Overlaps(box)) continue;
        hers = hers ? engine::Rect{glm::min(hers->min, part.min), glm::max(hers->max, part.max)} : part;
        for (const float fAside : {part.min.x - kLabelGap - box.max.x, part.max.x + kLabelGap - box.min.x}) {
            if (std::abs(fAside) <= box.Size().x / 2) Try({fAside, 0});
        }
    }
    if (hers) {
        for (const float fAside : {hers->min.x - kLabelGap - box.max.x, hers->max.x + kLabelGap - box.min.x}) {
            if (std::abs(fAside) <= box.Size().x / 2) Try({fAside, 0});
        }
    }
    // Where that lies on her, who stands over the creature, it would be seen through, faint, as another's name over
    // her is: it steps aside off her at that height instead, while its plate still reaches over its body.
    const std::optional<engine::Rect> her = frame.pCharacter ? BodyBox(*frame.pCharacter) : std::nullopt;
    if (!her || !body || !her->Overlaps(At(v2Best))) return v2Best;
    std::optional<engine::Vec2> v2Aside;
    for (const float fAside : {her->min.x - kLabelGap - box.max.x, her->max.x + kLabelGap - box.min.x}) {
        const engine::Vec2 v2By{fAside, v2Best.y};
        const engine::Rect at = At(v2By);
        if (at.max.x < body->min.x || at.min.x > body->max.x || !Clear(v2By)) continue;
        if (!v2Aside || std::abs(fAside) < std::abs(v2Aside->x)) v2Aside = v2By;
    }
    return v2Aside.value_or(v2Best);
}

}  // namespace

// It is moved only when its place changes, so that a still crowd is not placed again each frame. The player's
// character stands first of all, with her own name and bars, which stay where they are: the player watches her, so
// whatever name would sit on her moves off her, up over her or aside, whichever is shorter. The name of a creature or a
// person must still read as its owner's, so it climbs at most two of its heights and steps aside no further than its
// plate still spans its owner; where neither is enough it keeps its own place over its owner, who then stands in front
// of her. The name of a thing that stays where it is, such as a board, climbs over her as far as it must: she comes
// and goes. Then it climbs over the names already placed in its way. A name of a creature or a person that would have
// to stand higher than two of its heights over its place, or lie on her name or bars, fades out rather than be read as
// another's or be seen half hidden, and is in no one's way until it has room again. A stunned creature's name keeps
// just over its owner's body instead, by the rule of PlaceOverAStunnedBody. In a place for two a creature's name keeps
// off both players' bodies as well, by the rule of PlaceByItsBody.
void CStackedWorldLabel::Stand() {
    sStackFrame& frame = ThisFrame();
    if (frame.view && !frame.bForTwo && StaysOutOfSight(*frame.view)) return;
    const engine::Rect atItsPlace = BoxAtItsPlace();
    TakeItsReach(atItsPlace);
    engine::Vec2 v2Offset{0, 0};
    bool bFade = false;
    const bool bOnCharacter = frame.pCharacter && RidesOn(GetNode(), frame.pCharacter);
    if (!bOnCharacter && (!frame.view || atItsPlace.Overlaps(*frame.view))) {
        const bool bWalks = OwnerWalks();
        const bool bForTwo = frame.bForTwo && bWalks && !m_bAlwaysShown;
        const bool bStunned = bWalks && !m_bAlwaysShown && OwnerStunned();
        const engine::Rect* pFirst = frame.character && !bForTwo ? &*frame.character : nullptr;
        if (pFirst && !bStunned && atItsPlace.Overlaps(*frame.character)) {
            const float fAside = AsideOfCharacter(atItsPlace, *frame.character, kLabelGap);
            const float fUp = frame.character->max.y + kLabelGap - atItsPlace.min.y;
            const bool bMayStepAside = std::abs(fAside) <= atItsPlace.Size().x / 2;
            const bool bMayClimb = !bWalks || fUp <= OwnHeight() * kMostClimb;
            if (bMayStepAside && (!bMayClimb || std::abs(fAside) < fUp)) {
                v2Offset.x = fAside;
                pFirst = nullptr;
            } else if (!bMayClimb) {
                pFirst = nullptr;
            }
        }
        const engine::Rect moved{atItsPlace.min + v2Offset, atItsPlace.max + v2Offset};
        if (bStunned) {
            // A stunned creature lies still: without its name it is taken for dead, and with its name up over her it
            // is read as hers. Its name stays just over the top of its body, off her own name and bars, however the
            // crowd stands, until it can stand up again.
            v2Offset = PlaceOverAStunnedBody(frame, atItsPlace, OwnersDrawnBody());
        } else if (frame.bForTwo && bWalks && m_bAlwaysShown) {
            // The friend's tag keeps just over the friend's own bars, or just under the feet, which its side rule picks
            // off one's own character: over anyone else's bars or names it reads as theirs.
            v2Offset = {0, LiftOverItsOwnersBars(atItsPlace)};
        } else if (bForTwo) {
            const std::optional<engine::Vec2> v2At =
                PlaceByItsBody(frame, atItsPlace, OwnHeight(), InAFight(), [&] { return OwnersBody(atItsPlace); });
            bFade = !v2At;
            v2Offset = v2At.value_or(engine::Vec2{0, 0});
        } else {
            v2Offset.y = frame.stack.Weigh(moved, pFirst);
        }
        if (bWalks && !m_bAlwaysShown && !bForTwo && !bStunned) {
            const float fMostLift = (OwnHeight() + kLabelGap) * kMostClimb + kLabelGap / 2;
            const auto Fits = [&](float fLift) {
                const engine::Rect lifted{moved.min + engine::Vec2{0, fLift}, moved.max + engine::Vec2{0, fLift}};
                return fLift <= fMostLift &&
                       std::ranges::none_of(frame.listCharacterLabels,
                                            [&](const engine::Rect& part) { return part.Overlaps(lifted); });
            };
            // Over its owner in front of her, where climbing over her is too far but the names in its way are not.
            if (!Fits(v2Offset.y) && pFirst) v2Offset.y = frame.stack.Weigh(moved, nullptr);
            bFade = !Fits(v2Offset.y);
        }
        if (bFade) {
            v2Offset = {0, 0};
        } else {
            // The names that climb over a tag keep a little further off it than from each other, so that it reads
            // with the bars under it, of its own character, and not with the plate above it.
            const float fRoomOver = m_bAlwaysShown ? kRoomOverATag : 0;
            frame.stack.Add({atItsPlace.min + v2Offset, atItsPlace.max + v2Offset + engine::Vec2{0, fRoomOver}});
        }
    }
    if (v2Offset != m_v2Offset) SetOffset(v2Offset);
    // In a place for two the play screen moves names after they stand, for the frame, and gives them back before the
    // next: the stack's place is where each name and its bar belong. Alone it moves them before, in the frame itself.
    if (frame.bForTwo) KeepItsPlace();
    KeepTheCarriedWithIt(frame.bForTwo);
    // A faded label fades again what has come up under it since, such as its bar once its creature is hurt.
    if (bFade || faded()) SetFaded(bFade);
}

namespace {

/// World units that a creature's plate is taken to reach past where it was last measured around its owner: its bar
/// coming up under its name, or its owner turning about, moves it by less.
constexpr float kReachSlack = 2;

}  // namespace

// The plate of a walking owner at its own place goes where its owner goes, so where it lies is known from the owner's
// place alone, within the slack, without working out where its own parts lie. One that has stood off the view since it
// last stood there, and cannot have come near it, has nothing to change: it keeps its own place, unfaded, and is in no
// one's way. The first frame that it may reach into the view it is placed in full, as if it had been all along, and
// what it carries goes back under it then.
bool CStackedWorldLabel::StaysOutOfSight(const engine::Rect& view) const {
    if (!m_reach || m_v2Offset != engine::Vec2{0, 0} || faded()) return false;
    const engine::Component* pOwner = m_pWalkingOwner.Get();
    if (!pOwner || m_listCarriedPlace.size() != m_listCarried.size()) return false;
    const engine::Vec2 v2At(pOwner->GetNode().Position());
    const engine::Rect reach{v2At + m_reach->min, v2At + m_reach->max};
    return !reach.Overlaps(view);
}

// Mirrored about its owner, so that it still holds once the owner has turned about. The box is at its own place however
// the label stands now.
void CStackedWorldLabel::TakeItsReach(const engine::Rect& atItsPlace) {
    const engine::Component* pOwner = OwnerWalks() ? m_pWalkingOwner.Get() : nullptr;
    if (!pOwner) {
        m_reach.reset();
        return;
    }
    const engine::Vec2 v2At(pOwner->GetNode().Position());
    const float fWide = std::max(std::abs(atItsPlace.min.x - v2At.x), std::abs(atItsPlace.max.x - v2At.x));
    m_reach = engine::Rect{{-fWide - kReachSlack, atItsPlace.min.y - v2At.y - kReachSlack},
                           {fWide + kReachSlack, atItsPlace.max.y - v2At.y + kReachSlack}};
}

float CStackedWorldLabel::LiftOverItsOwnersBars(const engine::Rect& box) const {
    const sPlaceForTwo* pOther = engine::FindGlobal<sPlaceForTwo>();
    if (!pOther || !m_pWalkingOwner) return 0;
    std::vector<engine::Rect> listBars;
    for (const engine::Ref<engine::Node>& pNode : pOther->listObstacles) {
        if (!pNode || !RidesOn(*pNode, &m_pWalkingOwner->GetNode())) continue;
        if (const auto bars = DrawnBox(*pNode)) listBars.push_back(*bars);
    }
    return LiftClearOfEarlier(box, listBars, kLabelGap);
}

// Taken from where its owner stands, which the host sends to both machines, and not from the pose drawn, which each
// machine plays on its own: the room under its feet is as deep as its own place stands over its middle.
std::optional<engine::Rect> CStackedWorldLabel::OwnersBody(const engine::Rect& atItsPlace) const {
    if (!m_pWalkingOwner) return std::nullopt;
    const engine::Vec2 v2At(m_pWalkingOwner->GetNode().Position());
    const float fOver = std::max(0.0f, atItsPlace.min.y - kLabelGap - v2At.y);
    return engine::Rect{{atItsPlace.min.x, v2At.y - fOver}, {atItsPlace.max.x, v2At.y + fOver}};
}

// The body as it is drawn now, by whose top its names and bars stand over it.
std::optional<engine::Rect> CStackedWorldLabel::OwnersDrawnBody() const {
    const engine::Component* pOwner = m_pWalkingOwner.Get();
    if (!pOwner) return std::nullopt;
    const engine::Node& owner = pOwner->GetNode();
    std::optional<engine::Rect> body;
    for (const engine::Vec2& v2Corner : DrawnBodyCorners(owner)) {
        const engine::Vec2 v2At(owner.LocalToWorld().Point(engine::ToVec3(v2Corner)));
        body = body ? engine::Rect{glm::min(body->min, v2At), glm::max(body->max, v2At)} : engine::Rect{v2At, v2At};
    }
    return body;
}

// Its bar is up only while its owner is hurt or fighting.
bool CStackedWorldLabel::InAFight() const {
    return std::ranges::any_of(m_listCarried, [](const engine::Ref<engine::Node>& pCarried) {
        const engine::Node* pNode = pCarried.Get();
        return pNode && pNode->IsActiveInHierarchy();
    });
}

std::uint32_t CStackedWorldLabel::OwnersNetId() const {
    if (!m_pNetOwner) m_pNetOwner = GetNode().GetInParents<engine::NetIdentity>();
    const engine::NetIdentity* pOwner = m_pNetOwner.Get();
    return pOwner ? pOwner->NetId() : 0;
}

namespace {

/// Where the node stands in the world when it stands at that place of its parent.
engine::Vec3 WorldAt(const engine::Node& node, const engine::Vec3& v3Place) {
    const engine::Node* pParent = node.Parent();
    return pParent ? pParent->LocalToWorld().Point(v3Place) : v3Place;
}

}  // namespace

// Whatever moved what it carries, a bar shown again at its own place say, it goes back under the label: where the stack
// put the label, or where the label stands now, moved by the stack or by the play screen in this frame.
void CStackedWorldLabel::KeepTheCarriedWithIt(bool bWhereTheStackPutIt) {
    if (m_listCarriedPlace.size() != m_listCarried.size()) TakeTheCarriedPlaces();
    const engine::Node& label = GetNode();
    const engine::Vec2 v2Stands =
        bWhereTheStackPutIt ? m_v2Offset : engine::Vec2(label.Position() - WorldAt(label, m_v3Place));
    for (std::size_t n = 0; n < m_listCarried.size(); ++n) {
        engine::Node* pNode = m_listCarried[n].Get();
        if (!pNode) continue;
        const engine::Vec3 v3At = MovedOff(*pNode, m_listCarriedPlace[n], v2Stands);
        if (glm::distance(pNode->LocalPosition(), v3At) > kNearEnough) pNode->SetLocalPosition(v3At);
    }
}

// Whatever moved the name since, such as the play screen for a frame, whose giving back another move of its own
// may have spoilt, it stands where the stack put it: its bar goes there too.
void CStackedWorldLabel::KeepItsPlace() {
    const engine::Vec3 v3At = MovedOff(GetNode(), m_v3Place, m_v2Offset);
    if (glm::distance(GetNode().LocalPosition(), v3At) > kNearEnough) GetNode().SetLocalPosition(v3At);
}

void CStackedWorldLabel::SetFaded(bool bFaded) {
    if (!bFaded) {
        for (const engine::Ref<engine::Renderer>& pPart : std::exchange(m_listFaded, {})) {
            if (engine::Renderer* pRenderer = pPart.Get()) pRenderer->SetEnabled(true);
        }
        return;
    }
    const auto fade = [&](engine::Renderer& part) {
        if (!part.IsEnabled()) return;
        part.SetEnabled(false);
        m_listFaded.emplace_back(&part);
    };
    GetNode().VisitInChildren<engine::Renderer>(fade);
    for (const engine::Ref<engine::Node>& pCarried : m_listCarried) {
        if (engine::Node* pNode = pCarried.Get()) pNode->VisitInChildren<engine::Renderer>(fade);
    }
}

// The offset is taken back through the parent's own transform, so that it lands where it is meant in the world however
// the parent stands: a level display over a body that faces left is not mirrored with it, though its scale says so.
void CStackedWorldLabel::SetOffset(engine::Vec2 v2Offset) {
    // What was given to it after it was made stands where it goes with the label at its own place.
    if (m_listCarriedPlace.size() != m_listCarried.size()) TakeTheCarriedPlaces();
    m_v2Offset = v2Offset;
    GetNode().SetLocalPosition(MovedOff(GetNode(), m_v3Place, v2Offset));
    for (std::size_t n = 0; n < m_listCarried.size(); ++n) {
        if (engine::Node* pNode = m_listCarried[n].Get())
            pNode->SetLocalPosition(MovedOff(*pNode, m_listCarriedPlace[n], v2Offset));
    }
}

engine::Vec3 CStackedWorldLabel::MovedOff(const engine::Node& node, const engine::Vec3& v3Place, engine::Vec2 v2By) {
    const engine::Vec3 v3World{v2By, 0};
    const engine::Node* pParent = node.Parent();
    return v3Place + (pParent ? pParent->LocalToWorld().Inverse().Vector(v3World) : v3World);
}

engine::Rect CStackedWorldLabel::Box() const {
    // A faded label's parts are switched off and so not among the shown ones that the kept area follows.
    std::optional<engine::Rect> box = faded() ? DrawnBox(GetNode(), true) : m_drawn.Of(GetNode());
    for (std::size_t n = 0; n < m_listCarried.size(); ++n) {
        const engine::Node* pNode = m_listCarried[n].Get();
        const std::optional<engine::Rect> carried = pNode ? CarriedBox(n, *pNode) : std::nullopt;
        if (!carried) continue;
        box = box ? engine::Rect{glm::min(box->min, carried->min), glm::max(box->max, carried->max)} : *carried;
    }
    return box.value_or(engine::Rect{});
}

std::optional<engine::Rect> CStackedWorldLabel::CarriedBox(std::size_t n, const engine::Node& carried) const {
    if (faded()) return DrawnBox(carried, true);
    if (m_listCarriedDrawn.size() <= n) m_listCarriedDrawn.resize(n + 1);
    if (!m_listCarriedDrawn[n]) m_listCarriedDrawn[n] = std::make_unique<engine::DrawnArea>();
    return m_listCarriedDrawn[n]->Of(carried);
}

namespace {

std::optional<engine::Rect> MovedBy(const std::optional<engine::Rect>& box, engine::Vec2 v2By) {
    if (!box) return box;
    return engine::Rect{box->min + v2By, box->max + v2By};
}

}  // namespace

// Each part is taken back from where it stands now to its own place, whoever moved it there: a name that the play
// screen has moved into the view for a frame, and not yet given back, is weighed at its own place all the same.
engine::Rect CStackedWorldLabel::BoxAtItsPlace() const {
    const engine::Node& label = GetNode();
    std::optional<engine::Rect> box = MovedBy(faded() ? DrawnBox(label, true) : m_drawn.Of(label),
                                              engine::Vec2(WorldAt(label, m_v3Place) - label.Position()));
    for (std::size_t n = 0; n < m_listCarried.size(); ++n) {
        const engine::Node* pNode = m_listCarried[n].Get();
        if (!pNode) continue;
        const engine::Vec2 v2Back = n < m_listCarriedPlace.size()
                                        ? engine::Vec2(WorldAt(*pNode, m_listCarriedPlace[n]) - pNode->Position())
                                        : engine::Vec2{0, 0};
        const std::optional<engine::Rect> carried = MovedBy(CarriedBox(n, *pNode), v2Back);
        if (!carried) continue;
        box = box ? engine::Rect{glm::min(box->min, carried->min), glm::max(box->max, carried->max)} : *carried;
    }
    return box.value_or(engine::Rect{});
}

float CStackedWorldLabel::OwnHeight() const {
    const std::optional<engine::Rect> own = faded() ? DrawnBox(GetNode(), true) : m_drawn.Of(GetNode());
    return own ? own->Size().y : 0;
}
