#pragma once

#include <optional>
#include <vector>

#include "engine/base/math.h"

namespace engine {

struct DrawList;

/// Leaves out of the list what something opaque drawn later hides wholly, and cuts upright rectangles down to the parts
/// that can still be seen, so that a pixel is filled as few times as the picture allows. What goes into the map of
/// light is kept as it is. It notes whether the opaque parts cover the whole screen, which then needs no clearing.
void HideCovered(DrawList& list, Vec2 screenSize);
/// The same where only this area of the list's pixels is to be drawn: what lies wholly outside it is left out too, and
/// the note tells whether the opaque parts cover the area.
void HideCovered(DrawList& list, const Rect& area);
/// Whether these rectangles together cover the whole area.
bool UnionCovers(std::vector<Rect> rects, const Rect& area);
/// The bounds of what they leave of it uncovered; none when they cover all of it.
std::optional<Rect> UncoveredPart(std::vector<Rect> rects, const Rect& area);
/// The pieces of the list that meet the area, with the notes of what they cover, as they are drawn: what lies wholly
/// outside is left out before the rest is looked through, as a picture that is moved draws only its new strips.
void KeepMeeting(const DrawList& list, const Rect& area, DrawList& into);

}  // namespace engine
