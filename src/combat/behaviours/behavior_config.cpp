/*
 * Ties the settings of a behaviour record to the names under which a schema knows them, and picks
 * one animation entry out of a list. The two Describe functions pair each name with a pointer to
 * its member, so the setting's type comes from the member itself. Choose works on the lists of the
 * record: TBehavior::ChooseAnimation hands it the behaviour part's current parameter, and the
 * attack code plays the entry it returns on the owner and on the display object.
 */
#include "combat/behaviours/behavior_config.h"

#include "engine/scene/schema.h"

// An entry describes two things that are played together: an animation of the owner, and a display
// object with an animation of its own.
void CBehaviorConfig::sAnimationConfig::Describe(engine::Schema<sAnimationConfig>& schema) {
    // Compared with the behaviour parameter in Choose. Left empty, it makes the entry a fallback
    // for parameters that have no entry of their own.
    schema.Field("szParam", &sAnimationConfig::szParam);
    // ChooseAttackAnimation treats an entry with an empty name here as no entry at all, so its
    // display object is not shown either.
    schema.Field("szAnimationName", &sAnimationConfig::szAnimationName);
    // CBehavior::UpdatePrefab needs both this and the parent's name; with either one empty it
    // attaches nothing.
    schema.Field("szPrefabName", &sAnimationConfig::szPrefabName);
    // A node name, searched from the root of the owner's tree, so it has to match a node there for
    // a new object to appear.
    schema.Field("szPrefabParentTransform", &sAnimationConfig::szPrefabParentTransform);
    // Played on the display object's own animator, not the owner's; an empty name starts nothing.
    schema.Field("szPrefabAnimationName", &sAnimationConfig::szPrefabAnimationName);
}

// A setting added to the record needs a line here before this schema knows it. The text and the
// member are independent: renaming the member leaves the schema's name unchanged, while editing
// the text changes the name that data must use.
void CBehaviorConfig::Describe(engine::Schema<CBehaviorConfig>& schema) {
    schema.Field("szBehaviorName", &CBehaviorConfig::szBehaviorName);
    schema.Field("eBehavior", &CBehaviorConfig::eBehavior);
    schema.Field("Move_R_v3TargetPos", &CBehaviorConfig::Move_R_v3TargetPos);
    schema.Field("Move_bForceRotate2Path", &CBehaviorConfig::Move_bForceRotate2Path);
    schema.Field("Move_bUseA", &CBehaviorConfig::Move_bUseA);
    schema.Field("Move_fA", &CBehaviorConfig::Move_fA);
    schema.Field("Move_nMaxSpeed", &CBehaviorConfig::Move_nMaxSpeed);
    schema.Field("Move_nSplitSpeed", &CBehaviorConfig::Move_nSplitSpeed);
    schema.Field("Move_fAnimaWalkScale", &CBehaviorConfig::Move_fAnimaWalkScale);
    schema.Field("Move_fAnimaRunScale", &CBehaviorConfig::Move_fAnimaRunScale);
    schema.Field("Move_bMultiDir", &CBehaviorConfig::Move_bMultiDir);
    schema.Field("Move_R_pRotateAt", &CBehaviorConfig::Move_R_pRotateAt);
    schema.Field("Move_R_fStoppingDist", &CBehaviorConfig::Move_R_fStoppingDist);
    schema.Field("Move_szAnimWalk_Front", &CBehaviorConfig::Move_szAnimWalk_Front);
    schema.Field("Move_szAnimWalk_Left", &CBehaviorConfig::Move_szAnimWalk_Left);
    schema.Field("Move_szAnimWalk_Right", &CBehaviorConfig::Move_szAnimWalk_Right);
    schema.Field("Move_szAnimWalk_Back", &CBehaviorConfig::Move_szAnimWalk_Back);
    schema.Field("Move_szAnimRun_Front", &CBehaviorConfig::Move_szAnimRun_Front);
    schema.Field("Move_szAnimRun_Left", &CBehaviorConfig::Move_szAnimRun_Left);
    schema.Field("Move_szAnimRun_Right", &CBehaviorConfig::Move_szAnimRun_Right);
    schema.Field("Move_szAnimRun_Back", &CBehaviorConfig::Move_szAnimRun_Back);
    schema.Field("Move_listAnimationConfig_WalkFront", &CBehaviorConfig::Move_listAnimationConfig_WalkFront);
    schema.Field("Move_listAnimationConfig_WalkLeft", &CBehaviorConfig::Move_listAnimationConfig_WalkLeft);
    schema.Field("Move_listAnimationConfig_WalkRight", &CBehaviorConfig::Move_listAnimationConfig_WalkRight);
    schema.Field("Move_listAnimationConfig_WalkBack", &CBehaviorConfig::Move_listAnimationConfig_WalkBack);
    schema.Field("Move_listAnimationConfig_RunFront", &CBehaviorConfig::Move_listAnimationConfig_RunFront);
    schema.Field("Move_listAnimationConfig_RunLeft", &CBehaviorConfig::Move_listAnimationConfig_RunLeft);
    schema.Field("Move_listAnimationConfig_RunRight", &CBehaviorConfig::Move_listAnimationConfig_RunRight);
    schema.Field("Move_listAnimationConfig_RunBack", &CBehaviorConfig::Move_listAnimationConfig_RunBack);
    schema.Field("Attack_bPreNotRotate", &CBehaviorConfig::Attack_bPreNotRotate);
    schema.Field("Attack_nPropertyKey_MaxPower", &CBehaviorConfig::Attack_nPropertyKey_MaxPower);
    schema.Field("Attack_R_pTargetTransform", &CBehaviorConfig::Attack_R_pTargetTransform);
    schema.Field("Attack_eStrength", &CBehaviorConfig::Attack_eStrength);
    schema.Field("Attack_nEnum", &CBehaviorConfig::Attack_nEnum);
    schema.Field("Attack_fPrepareTime", &CBehaviorConfig::Attack_fPrepareTime);
    schema.Field("Attack_fDoTime", &CBehaviorConfig::Attack_fDoTime);
    schema.Field("Attack_fEndWait_Min", &CBehaviorConfig::Attack_fEndWait_Min);
    schema.Field("Attack_fEndWait_Max", &CBehaviorConfig::Attack_fEndWait_Max);
    schema.Field("Attack_nCombo_Probability", &CBehaviorConfig::Attack_nCombo_Probability);
    schema.Field("Attack_nCombo_LimitUpper", &CBehaviorConfig::Attack_nCombo_LimitUpper);
    schema.Field("Attack_fAttackDist", &CBehaviorConfig::Attack_fAttackDist);
    schema.Field("Attack_szBuffDic", &CBehaviorConfig::Attack_szBuffDic);
    schema.Field("Attack_szDisplayPrefab", &CBehaviorConfig::Attack_szDisplayPrefab);
    schema.Field("Attack_listAnimationConfig_Prepare", &CBehaviorConfig::Attack_listAnimationConfig_Prepare);
    // StartFly chooses from this list by the current parameter. When no entry fits, the flight
    // still runs, with the animation and display object left as they were.
    schema.Field("Attack_listAnimationConfig_Fly", &CBehaviorConfig::Attack_listAnimationConfig_Fly);
    schema.Field("Attack_listAnimationConfig_Do", &CBehaviorConfig::Attack_listAnimationConfig_Do);
    schema.Field("Attack_listAnimationConfig_Idle", &CBehaviorConfig::Attack_listAnimationConfig_Idle);
    schema.Field("Attack_szPrefabName", &CBehaviorConfig::Attack_szPrefabName);
    // Distance per second, since OnStepUpdate multiplies it by the step's time: 12 with a step of
    // 0.02 s moves the owner 0.24.
    schema.Field("Attack_fFlySpeed", &CBehaviorConfig::Attack_fFlySpeed);
    schema.Field("Attack_fFlyWidth", &CBehaviorConfig::Attack_fFlyWidth);
    schema.Field("Attack_fFlyCheckAhead", &CBehaviorConfig::Attack_fFlyCheckAhead);
    schema.Field("Attack_fFlyAnimationSpeed", &CBehaviorConfig::Attack_fFlyAnimationSpeed);
    // Makes a flight end before a step that would leave the mesh or cross a wall. It is tested
    // ahead of Attack_bFlyCheckLOS, so with both set a step refused here never reaches the second
    // test.
    schema.Field("Attack_bFlyOnNavmesh", &CBehaviorConfig::Attack_bFlyOnNavmesh);
    // Lets the step happen first and then pulls the owner back to the blocking point, so the
    // flight ends at the wall and not one step short of it.
    schema.Field("Attack_bFlyCheckLOS", &CBehaviorConfig::Attack_bFlyCheckLOS);
    schema.Field("Attack_fFarRandomAngle", &CBehaviorConfig::Attack_fFarRandomAngle);
    schema.Field("Attack_nFarMoreNum", &CBehaviorConfig::Attack_nFarMoreNum);
    schema.Field("Attack_fSectorAngle", &CBehaviorConfig::Attack_fSectorAngle);
    schema.Field("Attack_fBoxWidth", &CBehaviorConfig::Attack_fBoxWidth);
    schema.Field("Attack_nSelfAddBuff", &CBehaviorConfig::Attack_nSelfAddBuff);
    schema.Field("Attack_fJumpOffset", &CBehaviorConfig::Attack_fJumpOffset);
    schema.Field("Attack_fJumpRadius", &CBehaviorConfig::Attack_fJumpRadius);
    schema.Field("Attack_szAmmo_AudioHit", &CBehaviorConfig::Attack_szAmmo_AudioHit);
    schema.Field("Attack_szAmmo_AudioWall", &CBehaviorConfig::Attack_szAmmo_AudioWall);
    schema.Field("Attack_szAmmo_AudioMiss", &CBehaviorConfig::Attack_szAmmo_AudioMiss);
    schema.Field("PlayAnimation_bRandom", &CBehaviorConfig::PlayAnimation_bRandom);
    schema.Field("PlayAnimation_bLimitTime", &CBehaviorConfig::PlayAnimation_bLimitTime);
    schema.Field("PlayAnimation_fKeepTime", &CBehaviorConfig::PlayAnimation_fKeepTime);
    schema.Field("PlayAnimation_bAnimEndEventInterrupt", &CBehaviorConfig::PlayAnimation_bAnimEndEventInterrupt);
    schema.Field("PlayAnimation_szTickParam", &CBehaviorConfig::PlayAnimation_szTickParam);
    schema.Field("PlayAnimation_listAnimationConfig", &CBehaviorConfig::PlayAnimation_listAnimationConfig);
    schema.Field("PlayAnimation_listExitAnimationConfig", &CBehaviorConfig::PlayAnimation_listExitAnimationConfig);
}

// An exact match wins wherever it stands, and the first entry with an empty szParam is used only
// when there is none. With entries "", "a" and "b", asking for "b" gives the third and asking for
// "c" gives the first; without the "" entry, "c" gives null. The result points into the list, so
// it is valid only while the list lives and is not changed.
const CBehaviorConfig::sAnimationConfig* CBehaviorConfig::Choose(const AnimationList& list,
                                                                 const std::string& szParam) {
    const sAnimationConfig* pFallback = nullptr;
    for (const auto& entry : list) {
        // Among entries with the same parameter the first one wins. The comparison is exact,
        // including upper and lower case.
        if (entry.szParam == szParam) return &entry;
        // Only remembered, not returned, because a later entry may still match exactly.
        if (!pFallback && entry.szParam.empty()) pFallback = &entry;
    }
    // Still null when the list is empty or holds neither a match nor an entry without a parameter,
    // so callers have to check.
    return pFallback;
}
