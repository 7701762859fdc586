/*
 * Puts one creature machine after another on a body without giving it any tuning values, and
 * checks whether it enters a state. Each table row supplies the machine, the body and the expected
 * outcome, and runs as a test of its own in a fresh blight arena.
 */
#include <fmt/format.h>

#include <string>

#include "ai/creatures/blight_arena.h"

namespace {

struct sTuningRow {
    const char* szMachine;
    const char* szBody;
    /// Whether the machine builds its graph on the shared tuning alone.
    bool bBuildsWithoutItsOwn;
};

// GoogleTest finds this by argument-dependent lookup and shows the machine's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const sTuningRow& row, std::ostream* os) {
    *os << row.szMachine;
}

class WithoutItsTuning : public BlightArena, public testing::WithParamInterface<sTuningRow> {};

// A kind that needs its own tuning record stays without a state, and so inactive, rather than run half a mind.
TEST_P(WithoutItsTuning, AKindThatNeedsItsOwnRecordHasNoStates) {
    // The body fills the first placeholder and the machine the second. At (25, 16) the creature
    // stands about 16.2 from the centre of Home, outside its radius of 12.
    Load(fmt::format(R"(Creature:
  from: [combat/creatures/{}, combat/creature]
  at: [25, 16]
  CFightObj: {{campID: 5}}
  {}: {{}})",
                     GetParam().szBody, GetParam().szMachine));
    game.Pass(0.5f);
    // The comparison works both ways: a true row must have reached a state, and a false row must
    // have none.
    EXPECT_EQ(State() != -1, GetParam().bBuildsWithoutItsOwn);
}

// The same body occurs with both outcomes, as nest_body does, so the outcome belongs to the
// machine and not to its body.
INSTANTIATE_TEST_SUITE_P(EveryKind, WithoutItsTuning,
                         testing::Values(sTuningRow{"CAIFSM_Ganran_Chaoxue", "nest_body", false},
                                         sTuningRow{"CAIFSM_Jiachongchaoxue", "nest_body", false},
                                         sTuningRow{"CAIFSM_FengChao", "nest_body", true},
                                         sTuningRow{"CAIFSM_Jiachong", "beetle_body", true},
                                         sTuningRow{"CAIFSM_Baozhajiachong", "beetle_body", false},
                                         sTuningRow{"CAIFSM_Jiachong_Shichao", "beetle_body", true},
                                         sTuningRow{"CAIFSM_Ganran_Jiachong", "beetle_body", false},
                                         sTuningRow{"CAIFSM_Ganranzhe", "guard_body", false},
                                         sTuningRow{"CAIFSM_Zibaochongmu", "beetle_body", false},
                                         sTuningRow{"CAIFSM_Chushou", "vine_body", true},
                                         sTuningRow{"CAIFSM_Chushouguai", "vine_walker_body", false},
                                         sTuningRow{"CAIFSM_Chushouguai_atk", "vine_walker_body", false},
                                         sTuningRow{"CAIFSM_Chushouguai_def", "vine_walker_body", false}),
                         [](const testing::TestParamInfo<sTuningRow>& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so a second row for the same machine would clash.
                             return std::string(info.param.szMachine);
                         });

}  // namespace
