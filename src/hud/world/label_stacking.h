#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/render/renderer.h"
#include "engine/scene/cached_cast.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace engine {
class NetIdentity;
}

/// How far a label must rise, in world units, to stand clear of every label before it that it would cover: each later
/// label climbs above the earlier ones in its way, which keep their places, with that gap between. Speech bubbles and
/// the labels over creatures stand apart by this one rule.
float LiftClearOfEarlier(const engine::Rect& box, std::span<const engine::Rect> listEarlier, float fGap);

/// The labels placed so far in a frame, each where it climbed to by the rule of LiftClearOfEarlier, kept by the
/// squares of the world that they cover: a newcomer is weighed only against those in the squares over its width, from
/// its foot up to as high as it climbs, since no other can ever be in its way. A crowd costs as many looks as there are
/// labels that stand near one another, not a look at every pair, nor at every label of the same column of the world.
class CLabelStack {
public:
    explicit CLabelStack(float fGap);

    /// How far the label must rise to stand clear of `pFirst` (when given) and of every label placed before it; it
    /// stays there for those that come after.
    float Place(const engine::Rect& box, const engine::Rect* pFirst = nullptr);
    /// How far the label would rise by the same rule, without placing it.
    float Weigh(const engine::Rect& box, const engine::Rect* pFirst = nullptr);
    /// Places a label where it stands, in the way of those that come after.
    void Add(const engine::Rect& placed);
    /// The labels placed so far that share the box's width, from its foot up to that far over its top, in world units:
    /// those that it may meet on its way up.
    void InItsColumn(const engine::Rect& box, float fOver, std::vector<engine::Rect>& list);
    void Clear();

private:
    /// Gathers the labels that share a square from `nLowest` to `nHighest` row with the box and may be in its way,
    /// in the order in which they were placed.
    void GatherNear(const engine::Rect& box, int nLowest, int nHighest);
    void GatherAll();
    float Lift(const engine::Rect& box, const engine::Rect* pFirst);

    /// A square that holds labels in this frame: one whose frame is another is free. Its labels are a chain of
    /// entries, the last placed first.
    struct sSquare {
        std::int64_t nKey = 0;
        std::uint32_t nFrame = 0;
        std::uint32_t nFirstEntry = 0;
    };
    struct sEntry {
        std::uint32_t nLabel;
        std::uint32_t nNextEntry;
    };
    static constexpr std::uint32_t kNoEntry = ~std::uint32_t{0};

    /// The square's place in the table, free or holding it.
    sSquare& SquareAt(std::int64_t nKey);
    void AddToSquare(std::int64_t nKey, std::uint32_t nLabel);

    float m_fGap;
    std::vector<engine::Rect> m_listPlaced;
    /// An open table, kept at most half full, whose squares lie side by side: a crowd's squares are looked into many
    /// times in each frame.
    std::vector<sSquare> m_listSquares;
    std::size_t m_nSquaresUsed = 0;
    std::uint32_t m_nFrame = 1;
    std::vector<sEntry> m_listEntries;
    std::vector<std::uint32_t> m_listWide;
    /// Kept between calls, so that a frame does not allocate.
    std::vector<std::uint32_t> m_listFound;
    std::vector<engine::Rect> m_listInTheWay;
};

/// The character that this machine's player walks where it is not the game's own character (in a place for two): the
/// stacked labels move off it as they move off her. It counts while it exists and the game's own character is none.
void SetStackedLabelsCharacter(engine::Node& character);

/// The character whose labels the stacked labels move off: the game's own, else the one of a place for two; none
/// while neither is.
const engine::Node* StackedLabelsCharacter();

/// Both characters of a place for two, one's own among them: the names of creatures keep off their bodies, bars and
/// tags, and stand by them alike on both machines.
void AddStackedLabelsPlayer(engine::Node& character);

/// What is drawn now of the bodies of the players' characters, each with its character, in world units: both of a
/// place for two, else the game's own. Whatever moves a name after it has stood moves none onto one of them.
std::vector<std::pair<const engine::Node*, engine::Rect>> StackedLabelsPlayersBodies();

/// For this frame, what the stacked labels keep off as off a tag that must be seen: where the friend's machine shows
/// its tag over one's own character, so that the names round her stand as they do there.
void ReserveForStackedLabels(const engine::Rect& box);

/// Places every stacked label of the frame, once all late hooks have run.
void PlaceStackedLabels();

/// What is drawn under its node stands in the way of every stacked label, as a name placed first that never moves:
/// the bars over the friend's character in a place for two, which the names of creatures climb over.
class CStackedLabelObstacle : public engine::Component {
public:
    static void Describe(engine::Schema<CStackedLabelObstacle>& /*schema*/) {}

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// A name label in the world that climbs above the stacked labels shown before it that it would cover, so that the
/// names of creatures who stand together can all be read, and moves off the player's character where it would sit on
/// her, up over her or aside, whichever is shorter; it settles back once they are gone. The labels are weighed in the
/// order of PlaceStackedLabels, each against those already placed in the same frame; one that stands off the
/// camera's view keeps its own place and is in no one's way. The name of a creature or a person stays near enough to
/// be read as its owner's: one that has no room there fades out until it has, unless it is one that must always be
/// seen, which is placed before all of them, so that they give way to it. A stunned creature's name never fades
/// either: placed next, it stands just over its owner's body, off the player's character's name and bars. In a place
/// for two a creature's name keeps off both players' bodies, bars and tags alike on both machines, and one in a fight
/// is never lost. What is drawn with a name, such as a creature's bar under it, moves with it and stands apart from the
/// others as one plate with it.
class CStackedWorldLabel : public engine::Component {
public:
    static void Describe(engine::Schema<CStackedWorldLabel>& schema) {
        schema.Field("m_bAlwaysShown", &CStackedWorldLabel::m_bAlwaysShown);
        schema.Field("m_listCarried", &CStackedWorldLabel::m_listCarried);
    }

    /// Never fades out of a crowd and keeps by its owner: for a tag that tells whose a character is. It is placed
    /// first in each frame, so the names around it climb over it or fade, as they do over their player's bars.
    bool m_bAlwaysShown = false;
    /// What moves with the label and is part of its plate: a creature's bar under its name, so that no two bars of a
    /// crowd lie on each other as their names stand apart.
    std::vector<engine::Ref<engine::Node>> m_listCarried;

    /// What the label and its plate cover now, in world units.
    engine::Rect Box() const;
    /// How far it stands above its own place now, in world units.
    float lift() const { return m_v2Offset.y; }
    /// How far it stands to the side of its own place now, in world units: negative to the left.
    float aside() const { return m_v2Offset.x; }
    /// Whether it is faded out now, having no room near its owner.
    bool faded() const { return !m_listFaded.empty(); }
    /// Whether its owner is in a fight: what it carries, its bar, is shown.
    bool InAFight() const;
    /// Whether a stun holds its owner still now: its name is placed before those of the creatures that walk.
    bool OwnerStunned() const;
    /// The net id of the networked object that it rides on, the same on both machines; 0 for none.
    std::uint32_t OwnersNetId() const;
    /// A component of that kind on its node or above it, if there is one: the one found is kept while it lasts and the
    /// label keeps its parent, so that what asks it of every name of a battle in a frame does not climb the tree for
    /// each. Where there is none it is looked for again each time, as one may be given to it.
    template <class T>
    const T* Above() const {
        if (const T* pKept = engine::CachedCast<const T>(m_pAbove.Get())) return pKept;
        const T* pFound = GetNode().GetInParents<T>();
        if (pFound) m_pAbove = const_cast<T*>(pFound);
        return pFound;
    }

private:
    friend void PlaceStackedLabels();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;

    /// Finds where it stands in this frame and takes that place in the stack.
    void Stand();
    /// Whether it stands as it did, out of the view given in world units, without being weighed again in this frame.
    bool StaysOutOfSight(const engine::Rect& view) const;
    /// Takes what the label and its plate cover at their own place around its owner, for StaysOutOfSight.
    void TakeItsReach(const engine::Rect& atItsPlace);
    /// What the label and its plate would cover at their own place, with nothing in their way, in world units.
    engine::Rect BoxAtItsPlace() const;
    /// The height of the label alone, without what it carries, in world units: how far it may climb is counted in it.
    float OwnHeight() const;
    /// What is shown of the part that it carries at this place among them, as Box counts it.
    std::optional<engine::Rect> CarriedBox(std::size_t n, const engine::Node& carried) const;
    void SetOffset(engine::Vec2 v2Offset);
    /// Takes where what it carries stands now as its place with the label at its own.
    void TakeTheCarriedPlaces();
    /// Where a node that stands at that place of its parent stands, in its parent's units, moved that far in the world.
    static engine::Vec3 MovedOff(const engine::Node& node, const engine::Vec3& v3Place, engine::Vec2 v2By);
    /// Puts the label back where the stack put it, whoever moved it.
    void KeepItsPlace();
    /// Puts what it carries back where it goes with the label, whoever moved it: with the label where the stack put it,
    /// or where it stands now.
    void KeepTheCarriedWithIt(bool bWhereTheStackPutIt);
    void SetFaded(bool bFaded);
    /// The room that the creature or person it rides on takes, in world units: from as far under where it stands as
    /// the label's own place stands over it, the label's box at that place given, alike on both machines.
    std::optional<engine::Rect> OwnersBody(const engine::Rect& atItsPlace) const;
    /// How far it must rise to stand clear of the bars over its own owner, in world units, whoever else stands by.
    float LiftOverItsOwnersBars(const engine::Rect& box) const;
    /// Whether it rides on a creature or a person, whose movement the other machine is shown.
    bool OwnerWalks();
    /// What the body of the creature or person it rides on draws, in world units; none without a body.
    std::optional<engine::Rect> OwnersDrawnBody() const;

    /// Where it stands over its owner when nothing is in its way, in its parent's units, and where what it carries
    /// stands then, in their parents' units, taken when it first moves.
    engine::Vec3 m_v3Place{};
    std::vector<engine::Vec3> m_listCarriedPlace;
    /// How far it stands from that place now, in world units.
    engine::Vec2 m_v2Offset{0, 0};
    /// The parts that it switched off to fade out.
    std::vector<engine::Ref<engine::Renderer>> m_listFaded;
    mutable engine::DrawnArea m_drawn;
    /// The same for each part that it carries, by its place among them, so that a walking crowd's bars are not
    /// measured again in each step either.
    mutable std::vector<std::unique_ptr<engine::DrawnArea>> m_listCarriedDrawn;
    /// The creature or person found above it, kept until it gets another parent or that one goes, so that a crowd's
    /// names do not search their owners' parts each frame.
    engine::Ref<engine::Component> m_pWalkingOwner;
    /// What the plate covers at its own place, from its owner's place, with a slack around: none until it has been
    /// weighed over an owner that walks.
    std::optional<engine::Rect> m_reach;
    /// The networked object that it rides on, found once in the same way.
    mutable engine::Ref<engine::NetIdentity> m_pNetOwner;
    /// What Above found.
    mutable engine::Ref<engine::Component> m_pAbove;
    /// The buffs of its owner, found once in the same way.
    mutable engine::Ref<engine::Component> m_pOwnersBuffs;
};
