#pragma once

#include <vector>

#include "engine/base/any.h"
#include "story/building_scene_display.h"
#include "story/functions/do_and_continue.h"

class CEntity;

// Script functions that tie the story to the home economy and the people about the player: buildings placed, used,
// emptied and released, the baited traps of the hunting grounds, the hunter, mercenaries, teammates and workers, and
// the day's information.

/// Puts up a building of a row at a point of the current scene.
class CFSMFunction_AddBuilding final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_AddBuilding>& schema);

    int m_nPointID = 0;
    /// The building's row.
    int m_nConfigID = 0;

private:
    bool Do() override;
};

/// Hires a mercenary.
class CFSMFunction_HireAdd final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_HireAdd>& schema);

    int m_nHireID = 0;

private:
    bool Do() override;
};

/// Dismisses a mercenary, if he is hired.
class CFSMFunction_HireRemove final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_HireRemove>& schema);

    int m_nHireID = 0;

private:
    bool Do() override;
};

/// Takes the bait back out of a trap, once the player has confirmed it.
class CFSMFunction_Hunt_Pickup final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_Hunt_Pickup>& schema);

    /// The confirmation: the bait goes back to the bag and the machine moves on, if the hunt is still there.
    void OnClickConfirm(const engine::Any& pObject);

    int m_nHuntID = 0;

private:
    void OnTrigger(int nInputParam) override;
};

/// Baits a trap: the player picks one of the baits that he holds, and the machine moves on once it lies in the trap.
class CFSMFunction_Hunt_Place final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_Hunt_Place>& schema);

    /// The bait lies in the trap: the machine moves on with the function's number.
    void OnSuccCallback();

    int m_nHuntID = 0;
    /// The baits offered, by material id.
    std::vector<int> m_listBait;

private:
    void OnTrigger(int nInputParam) override;
};

/// Springs a trap once its bait has lain long enough: the bait's weights draw the machine's next number. The draw is
/// seeded with the hunt's start, so a hunt has one outcome however often it is sprung.
class CFSMFunction_Hunt_Trigger final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_Hunt_Trigger>& schema);

    int m_nHuntID = 0;

private:
    void OnTrigger(int nInputParam) override;
};

/// Dismisses the hired mercenary that an entity of the scene stands for. The machine stays.
class CFSMFunction_RemoveHire final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_RemoveHire>& schema);

    engine::Ref<CEntity> m_pEntity;

private:
    void OnTrigger(int nInputParam) override;
};

/// Parts with the teammate that an entity of the scene stands for, whether he came along or was captured, and lets
/// his figure go at once. The machine stays.
class CFSMFunction_RemoveTeamate final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_RemoveTeamate>& schema);

    engine::Ref<CEntity> m_pEntity;

private:
    void OnTrigger(int nInputParam) override;
};

/// Hands the player everything that the building at a point holds, its queue, its output and its fuel, and leaves it
/// empty and cold where it stands.
class CFSMFunction_ReturnBuildingItem final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_ReturnBuildingItem>& schema);

    int m_nSceneID = 0;
    int m_nPointID = 0;

private:
    bool Do() override;
};

/// Takes the hunter on. He brings nothing back on that first day.
class CFSMFunction_SetHunterActive final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_SetHunterActive>& schema);

private:
    bool Do() override;
};

/// Sits in a placed building's template and opens the building's window. The machine stays.
class CFSMFunction_TriggerBuilding final : public CFSMFunction_Base, public IBuildingSceneDisplay {
public:
    static void Describe(engine::Schema<CFSMFunction_TriggerBuilding>& schema);

    void SetBuildingID(int nCustomID) override;

    /// 0 until the building's point has placed the template.
    int m_nBuildingID = 0;

private:
    void OnTrigger(int nInputParam) override;
};

/// Releases every building of the current scene.
class CFSMFunction_UnbindCurSceneBuilding final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_UnbindCurSceneBuilding>& schema);

private:
    bool Do() override;
};

/// Releases every building of a scene, after a warning that the player may refuse.
class CFSMFunction_UnbindTargetSceneBuilding final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_UnbindTargetSceneBuilding>& schema);

    /// The release itself, which moves the machine on.
    void OnExTrigger(const engine::Any& obj);

    int m_nSceneID = 0;
    int m_nLanguageID_Title = 0;
    int m_nLanugageID_Desc = 0;
    bool m_bShowTips = true;

private:
    void OnTrigger(int nInputParam) override;
};

/// Uses up a piece of the day's information.
class CFSMFunction_UseInformation final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_UseInformation>& schema);

    int m_nInformationID = 0;

private:
    bool Do() override;
};

/// Takes a worker on.
class CFSMFunction_WorkerInviteSingle final : public CFSMFunction_DoAndContinue {
public:
    static void Describe(engine::Schema<CFSMFunction_WorkerInviteSingle>& schema);

    int m_nWorkerID = 0;

private:
    bool Do() override;
};
