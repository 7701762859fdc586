#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "hud/input/whole_hud_parts.h"

namespace engine {
class Camera;
class Node;
class Renderer;
}  // namespace engine

/// Keeps the labels of the world (names over heads and on their plates, speech bubbles, buff icons, the markers over
/// points of work and beside names, the marks over things, the hit points and the bars of a fight over bodies) beneath
/// the controls of the play screen, and the buff icons off the thing about to be used. The play screen is drawn over
/// the world, and a control that fades to show what stands under it shows the bodies, not their words: a label that
/// meets what is drawn of a control is hidden until it is clear of it again, as it is under a window. Another's label
/// that lies on the player's character fades so that she is seen through it. A name steps clear of the controls only
/// where a step that keeps it over its owner does, and is never sent away from him while he stands in the open; the
/// name of a creature or a person who stands under a control, seen through it, steps out from under it to the nearest
/// open place, so that it can be read by him; a speech bubble moves clear of them on its own where a short move does
/// (`BubbleClearOfControls`), so that only one that cannot is hidden. A name whose owner has the middle of his body on
/// the screen is moved within the view as a speech bubble is, so that it is never cut at an edge, as long as it still
/// stands over his middle there; one whose owner has gone further off the screen goes with it, and is hidden while a
/// piece of it would still show at the edge. The marks over things and the markers over points of work are kept whole
/// within the view the same way, while the middle of what they stand over is on the screen.
class CHudCover {
public:
    CHudCover() = default;
    CHudCover(const CHudCover&) = delete;
    CHudCover& operator=(const CHudCover&) = delete;
    ~CHudCover() { Release(); }

    /// The controls are the parts of the play screen by their paths below `root`; parts that are not shown count
    /// for nothing. The thing that the use button works now, if any, is kept clear of the buff icons too, so that
    /// what is to be used is seen.
    void Update(engine::Node& root, std::span<const std::string_view> listPart, const engine::Camera& camera,
                const engine::Node* pThingInUse = nullptr);
    /// The same for controls already found, as rectangles of the screen in pixels: those of a play screen made of
    /// several windows. `listSeenThrough` are those among them that are faded now to let the world beneath be seen:
    /// under them the tag that tells whose a character is, seen there with her, is dimmed with her bars rather than
    /// hidden.
    /// `listShowsBodies` are those that fade over a creature or a person beneath them, faded now or not: the name of
    /// one who stands under them steps out from under the controls, where it can be read.
    void Update(std::span<const engine::Rect> listControl, const engine::Camera& camera,
                const engine::Node* pThingInUse = nullptr, std::span<const engine::Rect> listSeenThrough = {},
                std::span<const engine::Rect> listShowsBodies = {});
    /// Hides the labels of the world that meet any of these rectangles of the screen, in pixels, as a control hides
    /// them, and gives back those that no longer do; unlike `Update`, it moves no name.
    void Cover(std::span<const engine::Rect> listScreenRect, const engine::Camera& camera);
    /// Lays the shade of the windows that dim the world over its labels as over the world itself: a label that meets
    /// `listScreenRect`, what those windows draw on the screen in pixels, is hidden whole rather than cut at their
    /// edges, and the others fade by as much as the night darkens the world where they stand, as they are drawn over
    /// its darkness. Like `Cover`, it moves no name.
    void DimUnder(std::span<const engine::Rect> listScreenRect, const engine::Camera& camera);
    /// Hides one label drawn by a canvas in the world while `screenRect`, what it covers on the screen in pixels as
    /// it stands now, meets a control that the play screen found in this frame or the one before, and gives it back
    /// once it does not. It is for a label that places itself in a hook of its own, as a speech bubble that follows
    /// its speaker does, so that it goes under a control in the frame in which it comes there, whichever of it and the
    /// play screen's cover runs first.
    void CoverPlaced(engine::Node& label, const engine::Rect& screenRect);
    /// Gives every moved name its place, and every hidden label its look, unless another cover still hides it: what
    /// decides whether a label is hidden is the covers together, whichever of them runs first in a frame.
    void Release();

    /// Whether the label on that node is hidden under a control now.
    bool Hides(const engine::Node& label) const;

private:
    /// Moves a name that far in the world, with the bars that it carries, until the cover lets them go.
    void MoveWithWhatItCarries(engine::Node& label, engine::Vec2 v2By);
    /// Moves a node that far in the world until the cover lets it go.
    void MoveBy(engine::Node& node, engine::Vec2 v2By);
    /// Moves names into the view, none onto another that it stood clear of; returns those whose owners have left it
    /// while a piece of the name still shows.
    std::vector<const engine::Node*> KeepNamesInView(const engine::Camera& camera);
    /// Moves the marks over things and the markers over points of work into the view, as little as it takes to show
    /// them whole, while the middle of the thing or the point that each stands over is on the screen; returns those
    /// over a thing that has gone further off it while a piece of the mark still shows.
    std::vector<const engine::Node*> KeepMarksInView(const engine::Camera& camera);
    /// Moves a name that reaches under a control, while its owner stands clear of them, as little as it takes to be
    /// clear of them all within the view, never onto a player's character, and never so far that it no longer stands
    /// over its owner: aside no further than its plate still spans him, up or down no further than its own height. The
    /// name of a creature or a person who stands under one of `listShowsBodies` goes out from under the controls, off
    /// his body, as little as it takes within the view, as does that of one who reaches under one of them where no
    /// short step clears it; the bars of his fight go out with it. One that cannot be stays where it is and is hidden.
    /// A tag that must always be seen, which no short step clears, goes to the other side of its character, and steps
    /// off from there.
    void KeepNamesOffControls(std::span<const engine::Rect> listControl, const engine::Camera& camera,
                              std::span<const engine::Rect> listShowsBodies);
    /// Hides the labels that meet a control, the buff icons over the thing in use, the labels in `listAlso`, and with
    /// `bCutBubbles` the speech bubbles that the edge of the view cuts. A tag that must always be seen, which meets
    /// only controls of `listSeenThrough`, is dimmed there with its owner's bars instead.
    void HideUnder(std::span<const engine::Rect> listControl, const engine::Camera& camera,
                   const std::optional<engine::Rect>& inUse, std::span<const engine::Node* const> listAlso,
                   bool bCutBubbles, std::span<const engine::Rect> listSeenThrough = {});

    /// A name moved into the view: where it stood, and where it was put, beside its parent.
    struct sMoved {
        engine::Ref<engine::Node> pNode;
        engine::Vec3 v3Home;
        engine::Vec3 v3Put;
    };
    /// Steps the marks over things, such as a task's pin, up or down off the name, the bars and the hit points of the
    /// player's own character, the shorter way, so that none of them lies on what tells how she fares.
    void KeepOffHerLabels(const engine::Camera& camera);
    /// Steps the name of a place or a thing up or down off the character's own name, the shorter way, where a step of
    /// not much more than its own height does; returns whether it did.
    bool StepOffHerName(engine::Node& label, const engine::Node& character);
    /// Fades out a group or a renderer to `fShare` of its look, or keeps it fainter where another cover has faded it
    /// further already.
    void Hide(engine::Object& target, float fShare = 0);
    /// Dims the tag that tells whose a character is, with the bars that she carries, as a control that she is seen
    /// through dims her.
    void DimTagWithItsBars(engine::Node& tag);
    /// Fades a label, its group or its words and plate, to `fShare` of its look.
    void HideLabel(engine::Node& label, bool bCanvas, bool bAnyLayer, float fShare = 0);
    /// Fades the names and marks of others while they lie over the body of the player's character on the screen, the
    /// bubbles of those who stand behind her, her buff icons where they lie on another's name, and her own name where
    /// it lies on one of `listInFront`, the parts of the picture of what the use button offers that hold notes to be
    /// read and stand in front of her, on the screen.
    void DimOverTheCharacter(const engine::Camera& camera, std::span<const engine::Rect> listInFront);
    /// On the screen, in pixels: the picture of the thing that the use button works, by the rule of PictureOfThePoint;
    /// none without a thing or a picture.
    std::optional<engine::Rect> PictureInUse(const engine::Camera& camera, const engine::Node* pThingInUse);
    /// The parts of that picture, as PictureInUse last found it, that hold notes to be read (`CNotesToRead`), are
    /// drawn over the body of the player's character and reach onto it, each on the screen in pixels.
    std::vector<engine::Rect> PictureInFrontOfHer(const engine::Camera& camera) const;
    /// The character that this machine's player walks: the game's own, or the one of a place for two.
    static const engine::Node* OwnCharacter();

    std::vector<engine::Ref<engine::Node>> m_listLabel;
    /// The groups and renderers that this cover keeps faded out.
    std::vector<engine::Ref<engine::Object>> m_listHidden;
    std::vector<sMoved> m_listMoved;
    /// The names of those under a control that stepped out from under it when last placed, each with how far it went
    /// on the screen, in pixels.
    std::vector<std::pair<engine::Ref<engine::Node>, engine::Vec2>> m_listOutFromUnder;
    /// The names whose owners KeepNamesInView last found in the view.
    std::vector<engine::Ref<engine::Node>> m_listOwnerInView;
    /// The thing that the use button worked when last looked at, and the parts of its picture then found.
    engine::Ref<engine::Node> m_pPictured;
    std::vector<engine::Ref<engine::Renderer>> m_listPicture;
};

/// How much of the node is seen, through the fades of its groups and of those above it: 1 when not at all.
float FadeOf(const engine::Node& node);

/// How far a label that covers `box` moves, as little as it takes, to stand within `view` and `fMargin` clear of each
/// of its edges; where it cannot clear both, the top and the left win, so that its words start on the screen.
engine::Vec2 IntoView(const engine::Rect& box, const engine::Rect& view, float fMargin);

/// Where the parts by their paths below `root` stand on the screen, in pixels, added to `listControl`; parts that are
/// not shown, or have no size, add nothing.
void AddControlsOnTheScreen(std::vector<engine::Rect>& listControl, engine::Node& root,
                            std::span<const std::string_view> listPart);
/// The same for parts that are seen whole or not at all, each by every child named as drawing it, as a stick by its
/// ring, knob and cancel mark, else by itself, with the key that it shows beside it on a desktop; and the line that
/// comes with it, such as the use button's, as a row of squares along the line. A part that shows nothing now adds
/// nothing. With `pSeenThrough`, what is added of the parts that are faded now to let the world beneath be seen is
/// added there too.
void AddControlsOnTheScreen(std::vector<engine::Rect>& listControl, engine::Node& root,
                            std::span<const sWholeHudPart> listPart, std::vector<engine::Rect>* pSeenThrough = nullptr);

/// How far a label that covers `rect` moves, as little as it takes and not beyond `fReach` (nor, when given, outside
/// `mostEachWay`, the least and the most of the move from side to side and up or down), to meet none of the controls
/// nor the other labels in `listOther` and stay within `view`, all in screen pixels; none where no short move does, or
/// where it meets no control.
std::optional<engine::Vec2> ClearOfControls(const engine::Rect& rect, std::span<const engine::Rect> listControl,
                                            const engine::Rect& view, std::span<const engine::Rect> listOther = {},
                                            float fReach = 120, std::optional<engine::Rect> mostEachWay = std::nullopt);

/// How far the name of one who stands under a control, covering `rect`, moves to the open place nearest `v2Owner` (the
/// middle of him on the screen) where it meets none of the controls nor the boxes in `listOther` (his own among them)
/// and stays within `view`, moving no further than `fReach`, all in screen pixels: out past whichever edge of what is
/// in its way leaves it nearest him, so that one who stands by a panel's lower edge has his name under his feet rather
/// than over the panel's top. None where no such move does.
std::optional<engine::Vec2> NearestClearOfControls(const engine::Rect& rect, engine::Vec2 v2Owner,
                                                   std::span<const engine::Rect> listControl, const engine::Rect& view,
                                                   std::span<const engine::Rect> listOther, float fReach);

/// How far a speech bubble that covers `rect` on the screen, in pixels, said by someone who stands at `fSpeakerX`
/// across the screen, moves to meet none of the controls that the play screen kept the labels under in this frame or
/// the one before, nor a name that is seen, nor the bubbles in `listOther`, nor the body of the player's character
/// unless `pSpeaker` is she, while it still stands over its speaker: aside no further than it still spans him, up or
/// down no further than its own height. None where it meets none of them, or where no such move does (under a control
/// it then stays, and goes under it).
std::optional<engine::Vec2> BubbleClearOfControls(const engine::Rect& rect, float fSpeakerX,
                                                  const engine::Camera& camera, std::span<const engine::Rect> listOther,
                                                  const engine::Node* pSpeaker = nullptr);

/// What the shown windows that dim the world behind them draw on the screen, in pixels; none while none is up.
std::vector<engine::Rect> WhatTheDimmingWindowsDraw();

/// What the shown windows that leave the world behind them undimmed draw on the screen, in pixels, as the portraits,
/// plates and lines of a talk do; none while none is up.
std::vector<engine::Rect> WhatTheClearWindowsDraw();

/// What the names in the world that are seen now cover, their words and plates, in world units: those of people and
/// creatures, and the tags over things and places; with `pLeaveOut`, none of those within that node.
std::vector<engine::Rect> NamesInTheWorld(const engine::Node* pLeaveOut = nullptr);

/// The controls that the play screen kept the labels of the world under in this frame or the one before, in screen
/// pixels, each measured by what it draws; none while no play screen is up.
std::vector<engine::Rect> ControlsOfThePlayScreen();

/// What the speech bubbles that are up now cover on the screen, in pixels: their backings.
std::vector<engine::Rect> SpeechBubblesOnTheScreen(const engine::Camera& camera);

/// Where the bars over `character` and the hit points beside them stand on the screen, in pixels, each piece that is
/// drawn now.
std::vector<engine::Rect> HerBarsOnTheScreen(const engine::Node& character, const engine::Camera& camera);

/// What is drawn of the node and below it in the world, its labels left out, in world units; none if nothing is.
std::optional<engine::Rect> BodyBox(const engine::Node& node);

/// On the screen, in pixels, as that camera shows them: the names of the player's own character, at her feet, with
/// their plates; none without a camera or a character.
std::vector<engine::Rect> OwnNamesOnTheScreen(const engine::Camera* pCamera);

/// The rectangle on the screen, in pixels, of a world rectangle.
engine::Rect ScreenRectOf(const engine::Camera& camera, const engine::Rect& world);
