#pragma once

#include <string>
#include <vector>

#include "engine/base/any.h"
#include "engine/scene/schema.h"
#include "story/fsm/fsm_function.h"

class CFSMPart;
class CPhonograph;

// Script functions that open the windows of buildings, workers and the player's pastimes: building at a point,
// gathering output, hiring, boxing, a cost to pay, a place's monsters, the gramophone, kill counts and
// information. Each moves its machine on from the window's callback, or never.

/// The build window of a point of this place, offering the building rows of the scene; the machine moves on once a
/// building stands there. Without rows nothing opens.
class CFSMFunction_OpenUI_Build final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Build>& schema);

    int m_nPointID = 0;
    std::vector<int> m_listConfigID;

private:
    void OnTrigger(int nInputParam) override;
    void OnConfirmCallback();
};

/// Gathers what the buildings of this place have made. The machine stays.
class CFSMFunction_OpenUI_CollectBuildingOutput_CurScene final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_CollectBuildingOutput_CurScene>& schema);

private:
    void OnTrigger(int nInputParam) override;
};

/// Signing up for a boxing tournament; the machine moves on once the player is signed up.
class CFSMFunction_OpenUI_BoxingSign final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_BoxingSign>& schema);

private:
    void OnTrigger(int nInputParam) override;
    void OnConfirmCallback();
};

/// Offers one worker for hire; the machine moves on once he is hired.
class CFSMFunction_OpenUI_WorkerInviteSingle final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_WorkerInviteSingle>& schema);

    int m_nWorkerID = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnInviteCallback();
};

/// A cost to meet and pay by the window's button, perhaps after a first condition; the machine moves on once it is
/// paid.
class CFSMFunction_OpenUI_ConditionWnd final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_ConditionWnd>& schema);

    /// Text ids of the title, the description and the button.
    int nStringTitle = 0;
    int nStringDesc = 0;
    int nConditionID = 0;
    int nStringConfirm = 0;
    /// A group that must hold first, 0 for none, and the text id of the tip shown when it does not.
    int nSecConditionID = 0;
    int nSecConditionText = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnConfirmCallback();
};

/// The monsters of a place, kind by kind, with how many are still about. The machine stays.
class CFSMFunction_OpenUI_SceneDetail115 final : public CFSMFunction_Base {
public:
    /// One kind of monster of the place.
    struct sMonsterData {
        static void Describe(engine::Schema<sMonsterData>& schema);

        std::string szIcon;
        /// The material that the kind drops, and how many.
        int nDropConfigID = 0;
        int nDropNum = 0;
        /// A weapon shown beside the kind, by its material.
        int nWeaponConfigID = 0;
        /// The machines of the monsters of this kind in the scene.
        std::vector<engine::Ref<CFSMPart>> arrayFSMPart;
    };

    static void Describe(engine::Schema<CFSMFunction_OpenUI_SceneDetail115>& schema);

    std::vector<sMonsterData> m_listMonsterData;

private:
    void OnTrigger(int nInputParam) override;
};

/// The gramophone's window, listing its records that the player holds. Without a gramophone nothing opens; the
/// machine stays.
class CFSMFunction_OpenUI_Phonograph final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Phonograph>& schema);

    engine::Ref<CPhonograph> m_pPhonograph;

private:
    void OnTrigger(int nInputParam) override;
};

/// The first talk of information not yet heard whose condition holds, or else the information window. The machine
/// stays.
class CFSMFunction_OpenUI_Information final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Information>& schema);

private:
    void OnTrigger(int nInputParam) override;
    /// Marks the talk whose id the dialogue carries as heard.
    void OnTalkFinishCallback(const engine::Any& obj, int receiptID);
};
