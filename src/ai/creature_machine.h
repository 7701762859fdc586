#pragma once

class CAIFSM;

/// What the machines of the creature kinds of both games declare alike. A kind's machine is a mind whose states it
/// names in `eAIState` (the ids its graph keeps them under) and builds in `OnCreateState`; most add no fields to the
/// mind's, so they need no description of their own and take the mind's (see `engine::ClassOf`). `Base` is the mind
/// of the kind's game, or a richer one that the kind shares with its cousins; a single-player kind leaves it out.
template <class States, class Base = CAIFSM>
class TAIFSM_Creature : public Base {
public:
    using eAIState = States;
};
