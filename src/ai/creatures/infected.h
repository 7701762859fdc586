#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm.h"
#include "ai/creature_machine.h"
#include "ai/states/confront_state.h"

/// The infected beetle's tuning: how long it stands off before it makes its threat display.
class CAIData_Ganran_Jiachong : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Ganran_Jiachong>& schema);

    float Custom_fTimeConfront2Threat = 10;
};

/// The infected person's tuning: how long it chases before its leap, and where the leap starts.
class CAIData_Ganranzhe : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Ganranzhe>& schema);

    /// Seconds of chasing after which the next approach ends in the leap.
    float Custom_fTimeGapAttack2 = 10;
    /// The leaping approach stops this far, plus the target's attack radius, from the target.
    float Custom_fDistSeekAttack2 = 0;
};

enum class eAIState_Ganran_Jiachong {
    Spawn,
    H_Partrol,
    Partrol_Partrol,
    Partrol_Attract,
    QuitFight,
    CheckNoise,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Confront,
    Attack_Threat,
};

/// The infected beetle: it crawls out, patrols, goes to look at noises, and in a fight chases, strikes and circles
/// its target, with a threat display after every long enough stand-off.
class CAIFSM_Ganran_Jiachong : public TAIFSM_Creature<eAIState_Ganran_Jiachong> {
protected:
    void OnCreateState() override;
};

enum class eAIState_Ganranzhe {
    Partrol,
    CheckNoise,
    QuitFight,
    Support,
    H_Attack,
    Attack_Seek,
    Attack_Attack,
    Attack_Seek2,
    Attack_Attack2,
};

/// The infected person: it patrols, checks noises, helps its allies, and in a fight alternates its blow with a leap.
class CAIFSM_Ganranzhe : public TAIFSM_Creature<eAIState_Ganranzhe> {
protected:
    void OnCreateState() override;
};

/// The infected beetle's stand-off: the shared one, except that with neither side free for a side-step it tries the
/// place it stands on or the one across the target, as far as the way there is clear.
class CAIState_Ganran_Jiachong_Confront : public CAIState_Confront {
public:
    using CAIState_Confront::CAIState_Confront;

protected:
    engine::Vec3 GetWalkPosition() const override;
};
