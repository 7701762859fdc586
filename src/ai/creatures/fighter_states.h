#pragma once

// State ids that several kinds share because they are built on one graph, in one game or in both (the two-player
// twins of a kind keep its ids). Each kind still names them as its own `eAIState`.

/// A fighter in the boar's shape that warns and adds nothing of its own: patrol, warning, help, walk home and the
/// fight's chase, strike and stand-off.
enum class eWarningFighterAIState {
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    Warning,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
};

/// A fighter that stops to call whenever one clock, shared by its chase and its stand-off, runs out.
enum class eCallingFighterAIState {
    Partrol,
    QuitFight,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
    Attack_Call,
};

/// A fighter that lies faded out, shows itself to chase and strike, and fades again: the single-player rattlesnake
/// and the two-player scorpion.
enum class eHidingFighterAIState {
    Partrol = 0,
    QuitFight = 1,
    H_Attack = 2,
    Attack_Confront = 3,
    Attack_Attack = 4,
    Attack_Seek = 5,
};

/// The hired dog on an outing, in both games: it keeps near the player, fetches a drop, points out a hint and
/// follows the player who walks off from one.
enum class eHiredDogOutAIState {
    Partrol = 0,
    Collect = 1,
    Tips = 2,
    Follow = 3,
};
