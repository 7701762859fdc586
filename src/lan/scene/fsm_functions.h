#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"
#include "story/fsm/repeating_timer.h"
#include "ui/ui_mgr.h"

namespace LAN {

class CLanFightObj;
class CLanFSMPart;

/// A piece of work beside a shared scene machine, which then usually moves that machine on. A raise by the scene runs
/// the work on the host alone; a raise for a player runs it on the machine where it was raised, for that player.
class CLanFSMFunction_Base : public engine::Component {
public:
    static void Describe(engine::Schema<CLanFSMFunction_Base>& schema);

    /// Raised by the scene.
    void Trigger(int nInputParam) { Trigger(nInputParam, 0); }
    /// Raised for the player with that net id, or for the scene with 0.
    void Trigger(int nInputParam, std::uint32_t nNetID);
    /// Hands the number to the machine, on behalf of whoever last raised the function.
    void TriggerFSM(int nTriggerParam);

    engine::Ref<CLanFSMPart> m_pFSMPart;
    int m_nFSMParam = 0;
    /// Who raised it last; 0 for the scene.
    std::uint32_t m_nNetID = 0;

protected:
    /// No kind reads the number.
    virtual void OnTrigger(int nInputParam);
};

/// Rolls a bundle of loot into the bag of this machine's own player.
class CLanFSMFunction_AutoDrop_ID : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_AutoDrop_ID>& schema);

    int m_nDropID = 0;
    engine::BoundCalls m_pEventAfterTrigger;

protected:
    void OnTrigger(int nInputParam) override;
};

/// A boss has fallen: counted, with its trophy and its count shown, on the host alone.
class CLanFSMFunction_KillCount : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_KillCount>& schema);

    int m_nBossID = 0;

protected:
    void OnTrigger(int nInputParam) override;
};

/// Opens the countdown.
class CLanFSMFunction_OpenUI_TimeCount : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_OpenUI_TimeCount>& schema);

    /// Seconds.
    int m_nTargetCount = 0;

protected:
    void OnTrigger(int nInputParam) override;

private:
    /// Nothing else takes the count-down away, which would stand at nought for the rest of the trip: it goes when
    /// the function's object is hidden, as the state that showed it ends.
    void OnDisabled() override;

    bool m_bShown = false;
};

/// This machine's own player starts saving and going home.
class CLanFSMFunction_SaveGame : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_SaveGame>& schema);

protected:
    void OnTrigger(int nInputParam) override;
};

/// Heals or hurts a fighter of the place by a fixed amount, with a floating text, then moves its machine on.
class CLanFSMFunction_SetCurHP : public CLanFSMFunction_Base {
public:
    static void Describe(engine::Schema<CLanFSMFunction_SetCurHP>& schema);

    engine::Ref<CLanFightObj> m_pFightObj;
    /// Hit points; below 0 hurts.
    int m_nAddValue = 0;

protected:
    void OnTrigger(int nInputParam) override;
};

/// One kind of monster of a place, as its detail board shows it.
struct sMonsterData {
    static void Describe(engine::Schema<sMonsterData>& schema);
    /// The monster's icon.
    std::string szIcon;
    /// The material that it drops, and how many the board shows.
    int nDropConfigID = 0;
    int nDropNum = 0;
    /// The material of the weapon that suits it.
    int nWeaponConfigID = 0;
    /// The machines of the monsters of that kind in the place.
    std::vector<engine::Ref<CLanFSMPart>> arrayFSMPart;
};

/// Opens the place's detail board of one look.
template <eUIWnd eWnd>
class CLanFSMFunction_OpenUI_SceneDetail : public CLanFSMFunction_Base {
public:
    struct sRecord {
        /// The function that opened it, with its monsters.
        engine::Ref<CLanFSMFunction_OpenUI_SceneDetail> pFSMFunction;
    };

    std::vector<sMonsterData> m_listMonsterData;

protected:
    void OnTrigger(int /*nInputParam*/) override { ShowWnd(eWnd, sRecord{this}); }
};

/// Opens the detail board of window 950, which the orchard's script uses.
class CLanFSMFunction_OpenUI_SceneDetail950 : public CLanFSMFunction_OpenUI_SceneDetail<eUIWnd::UI_Lan_SceneDetail950> {
public:
    static void Describe(engine::Schema<CLanFSMFunction_OpenUI_SceneDetail950>& schema);
};
using sUI_Lan_SceneDetail950 = CLanFSMFunction_OpenUI_SceneDetail<eUIWnd::UI_Lan_SceneDetail950>::sRecord;

/// Opens the detail board of window 970, which the old workshop's script uses.
class CLanFSMFunction_OpenUI_SceneDetail970 : public CLanFSMFunction_OpenUI_SceneDetail<eUIWnd::UI_Lan_SceneDetail970> {
public:
    static void Describe(engine::Schema<CLanFSMFunction_OpenUI_SceneDetail970>& schema);
};
using sUI_Lan_SceneDetail970 = CLanFSMFunction_OpenUI_SceneDetail<eUIWnd::UI_Lan_SceneDetail970>::sRecord;

/// Raises its function for the scene.
class CLanFSMTriggerListener_Base : public engine::Component {
public:
    static void Describe(engine::Schema<CLanFSMTriggerListener_Base>& schema);

    /// Raises the function with `m_nTriggerParam`, for the scene; nothing without a function.
    void Trigger();

    engine::Ref<CLanFSMFunction_Base> m_pFSMFunction;
    int m_nTriggerParam = 0;
};

/// Raises its function every so many seconds of shown, scaled time.
class CLanFSMTriggerListener_TimeCount : public CLanFSMTriggerListener_Base {
public:
    static void Describe(engine::Schema<CLanFSMTriggerListener_TimeCount>& schema);

    float m_fTimeGap = 5;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    sRepeatingTimer m_timer;
};

}  // namespace LAN
