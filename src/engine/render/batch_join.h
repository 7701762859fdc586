#pragma once

#include <span>
#include <vector>

namespace engine {

struct DrawList;

/// Draws what the list draws in fewer batches: a batch joins the last one before it with the same drawing state (its
/// texture, blend, clip, opacity and kind) when nothing drawn between the two meets it, so that pieces apart from each
/// other, such as the cells of a long list with their frames, icons and counts, take a batch for each picture rather
/// than a few for each cell. `kinds` tells batches apart further, one number for each. What meets, and everything
/// around a batch that is not plainly blended (the darkness and its lamps), keeps its order. `joined` holds the list
/// that is drawn, without its pieces; it is left empty when no batch joins another.
void JoinApartBatches(const DrawList& list, std::span<const int> kinds, DrawList& joined);

/// Draws a small opaque batch together with the plainly blended one of the same picture, clip and kind next to it, as
/// one blended batch: an opaque pixel blended over what lies beneath is that very pixel, and each change of blending
/// between two batches costs the card more than blending a few thousand pixels. Batches next to each other that draw
/// alike join too. Opaque batches that paint more than `mostPixels` keep their own. `kinds` holds one number for each
/// batch of the list and is shortened with it.
void JoinSmallOpaque(DrawList& list, std::vector<int>& kinds, double mostPixels);

}  // namespace engine
