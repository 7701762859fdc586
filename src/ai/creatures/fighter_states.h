#pragma once

// State ids that several kinds of fighter share because they are built on one graph. Each kind still names them as
// its own `eAIState`.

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
