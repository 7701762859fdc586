#pragma once

#include "engine/base/uid.h"
#include "engine/scene/bound_calls.h"
#include "story/functions/do_and_continue.h"
#include "ui/ui_define.h"

class CColliderTrigger;
class CEquipment;
class CFSMSpecialFunction_Boxing;
class CEntity;
class CFightObj;
class COperatePoint;

// Script functions that change the world directly: materials and loot, the player's gauges, buffs and talents, scenes,
// the clock, saving and travel. Most do their work and move their machine on at once.

/// Gives a buff to the player, who is also its caster. Without a player nothing happens and the machine stays.
class CFSMFunction_AddBuff final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_AddBuff>& schema);

    int m_nBuffID = 0;

private:
    bool Do() override;
};

/// A jump in time: the clock runs on by whole days, with everything it drives, and then shows a chosen day and hour.
class CFSMFunction_AddGameTimeOffset final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_AddGameTimeOffset>& schema);

    int m_nAddGameTimeDays = 5;
    /// The day and hour that the clock shows afterwards, at minute 0.
    int m_nTargetDay = 1;
    int m_nTargetHour = 12;

private:
    bool Do() override;
};

/// Rolls a bundle of loot into the player's bag, with a tip for each material.
class CFSMFunction_AutoDrop_ID final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_AutoDrop_ID>& schema);

    int m_nDropID = 0;

private:
    bool Do() override;
};

/// Gives the player one alternative of a group of loot, picked by weight, with a tip for each material.
class CFSMFunction_AutoDropRandom_ID final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_AutoDropRandom_ID>& schema);

    int m_nDropID = 0;

private:
    bool Do() override;
};

/// Adds pieces of a material to the player's bag, or takes them away when the count is below 0.
class CFSMFunction_ChangeMaterialNum final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_ChangeMaterialNum>& schema);

    int m_nMaterielID = 0;
    int m_nChangeNum = 0;

private:
    bool Do() override;
};

/// Branches on a condition group, through the calls that the scene sets for either answer. It never moves its machine
/// by itself.
class CFSMFunction_ConditionSelect final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_ConditionSelect>& schema);

    int m_nConditionID = 0;
    engine::BoundCalls onConditionSucc;
    engine::BoundCalls onConditionFail;

private:
    void OnTrigger(int nInputParam) override;
};

/// Runs one list when the weapon in the player's hand shoots ammunition of which the bag holds none, such as a
/// slingshot with no pebbles left, and the other list otherwise: with any other weapon, with fists, or with ammunition.
/// Given the ring's bout, a shooter counts as empty too while the bag holds fewer shots than it takes to knock down
/// every opponent of the tournament to come, each shot at its best. Given an area, one held back there is asked again
/// once she holds something else while she stays inside it, as soon as no window stands in front of the game.
class CFSMFunction_EmptyShooterSelect final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_EmptyShooterSelect>& schema);

    engine::BoundCalls onEmpty;
    engine::BoundCalls onReady;
    /// Where she is held; may be empty, and then a change of weapon asks nothing.
    engine::Ref<CColliderTrigger> m_pArea;
    /// The ring's tournament, whose opponents the shots must be enough for; may be empty, and then one shot is enough.
    engine::Ref<CFSMSpecialFunction_Boxing> m_pBout;

    /// The shots that the weapon needs at the least to knock down every opponent of the tournament to come: each shot
    /// charged in full and landing against no defence. 0 for a weapon that shoots nothing or when there is no
    /// tournament to fight.
    static int ShotsToWin(CEntity& character, const CEquipment& weapon);

private:
    void OnTrigger(int nInputParam) override;
    void OnDisabled() override { m_bWatching = false; }
    void OnFrame() override;
    bool TooFewShots(CEntity& character, const CEquipment& weapon) const;
    /// How many projectiles one unit of ammunition lets fly, by the weapon's attack behaviour.
    static int ProjectilesPerShot(int nBehaviorID);

    /// What she held when she was held back, while the function waits for her to hold something else.
    engine::Uid m_heldUID{};
    bool m_bWatching = false;
};

/// Takes what a condition group charges and moves on when the player meets it; the player says so either way.
class CFSMFunction_ConditionWithoutWnd final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_ConditionWithoutWnd>& schema);

    int m_nConditionID = 0;
    /// Text ids of what the player says.
    int m_nTalk_NotAchieve = 0;
    int m_nTalk_Achieve = 0;

private:
    bool Do() override;
};

/// Rolls a bundle of loot into the drop container of an entity, for the player to collect.
class CFSMFunction_Drop2Container_ID final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_Drop2Container_ID>& schema);

    engine::Ref<CEntity> m_pEntity;
    int m_nDropID = 0;

private:
    bool Do() override;
};

/// Goes home, to the current shelter.
class CFSMFunction_GoOutHome final : public CFSMFunction_ContinueAndLeave {
public:
    static void Describe(engine::Schema<CFSMFunction_GoOutHome>& schema);

private:
    void Leave() override;
};

/// Goes to a scene at one of its spawn points.
class CFSMFunction_GoOutScene final : public CFSMFunction_ContinueAndLeave {
public:
    static void Describe(engine::Schema<CFSMFunction_GoOutScene>& schema);

    int m_nSceneID = 0;
    int m_nSpawnPointID = 0;
    bool m_bShowLoading = true;
    bool m_bFadeIn = true;
    eLoadingColor m_eColor = eLoadingColor::White;

private:
    void Leave() override;
};

/// Goes to a scene, first offering to take teammates along when the scene allows them and there are any. The machine
/// stays.
class CFSMFunction_GoOutTeamate final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_GoOutTeamate>& schema);

    int m_nSceneID = 0;

private:
    void OnTrigger(int nInputParam) override;
};

/// Only moves its machine on.
class CFSMFunction_NotifySaveDeadLine final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_NotifySaveDeadLine>& schema);

private:
    bool Do() override { return true; }
};

/// Fills the player's hit points, energy, hunger and mood. It moves on also without a player.
class CFSMFunction_PlayerMaxProp final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_PlayerMaxProp>& schema);

private:
    bool Do() override;
};

/// Gives an interaction point's tool back its full hit points.
class CFSMFunction_ResetOperatePoint final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_ResetOperatePoint>& schema);

    engine::Ref<COperatePoint> m_pOperatePoint;

private:
    bool Do() override;
};

/// Saves the game with the saving notice, without waiting for the save.
class CFSMFunction_Save final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_Save>& schema);

private:
    bool Do() override;
};

/// Has every scene refreshed at its next visit.
class CFSMFunction_SceneRefreshAll final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SceneRefreshAll>& schema);

private:
    bool Do() override;
};

/// Raises one of the player's talents to a level.
class CFSMFunction_SetCharacterTalent final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SetCharacterTalent>& schema);

    int nTalentID = 0;
    int nLevel = 0;

private:
    bool Do() override;
};

/// Heals a fighter of the scene fully.
class CFSMFunction_SetHPToMax final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SetHPToMax>& schema);

    engine::Ref<CFightObj> m_pFightObj;

private:
    bool Do() override;
};

/// Leaves the player's bag with exactly so many pieces of a material. Between scenes nothing happens and the machine
/// stays.
class CFSMFunction_SetMaterial2Character final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SetMaterial2Character>& schema);

    int m_nMaterialID = 0;
    int m_nNum = 1;

private:
    bool Do() override;
};

/// Makes a scene the player's own; one that is already his is left alone.
class CFSMFunction_SetSceneOwn final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SetSceneOwn>& schema);

    int m_nSceneID = 0;

private:
    bool Do() override;
};

/// Moves the player's home to a scene.
class CFSMFunction_SetShelterID final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SetShelterID>& schema);

    int m_nSceneID = 0;

private:
    bool Do() override;
};
