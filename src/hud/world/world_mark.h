#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

/// A mark drawn over a thing of the world by what it draws under its node, such as the notice on a board: a label of
/// the world, which goes under the controls of the play screen as the names do, so that a control that fades to show
/// the ground beneath never shows the mark through it.
class CWorldMark final : public engine::Component {
public:
    static void Describe(engine::Schema<CWorldMark>& /*schema*/) {}
};

/// A picture that holds notes read where they hang, such as the board by the gate: while the use button offers one of
/// them, the player's own name at her feet lets the picture be read through it where it lies on it. Over anything
/// else that the use button offers, a cart, a tree or a signpost, her name is drawn whole, as the rest of her is.
class CNotesToRead final : public engine::Component {
public:
    static void Describe(engine::Schema<CNotesToRead>& /*schema*/) {}
};
