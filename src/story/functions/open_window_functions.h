#pragma once

#include <string>

#include "engine/base/any.h"
#include "engine/scene/schema.h"
#include "story/fsm/fsm_function.h"
#include "ui/ui_mgr.h"

// What a try to sleep by day is told, which the tests look for too.
inline constexpr int kTextSleepOnlyAtNight = 2773;

class CEntity;

// Script functions that end a story step in a window: the death screen, a yes/no box, the save window, a dialogue.
// Each opens its window when triggered and moves its machine on from the window's callback, or never.

/// The death screen, offering the ways back that the scene allows. The machine stays.
class CFSMFunction_OpenUI_Dead final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Dead>& schema);

    bool m_bShowHome = true;
    bool m_bShowLoad = true;

private:
    void OnTrigger(int nInputParam) override;
};

/// A lost fight: a box that, on either button, heals the character and plays the scene again from its start.
class CFSMFunction_OpenUI_DeadRetry final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_DeadRetry>& schema);

private:
    void OnTrigger(int nInputParam) override;
    void OnCloseCallback(const engine::Any& pData);
};

/// A won fight: a box that moves the machine on, whichever button closes it.
class CFSMFunction_OpenUI_BattleWin final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_BattleWin>& schema);

private:
    void OnTrigger(int nInputParam) override;
    void OnClickCallback(const engine::Any& pData);
};

/// A box of the scene's own title and text that moves the machine on, whichever button closes it.
class CFSMFunction_OpenUI_WndTips final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_WndTips>& schema);

    int m_nTitle = 0;
    int m_nDesc = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnCloseCallback(const engine::Any& pData);
};

/// Kept for the scenes that carry it: it does nothing at all, and its fields are never read.
class CFSMFunction_OpenUI_Condition final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Condition>& schema);

    int nStringDesc = 0;
    int nConditionID = 0;
    int nStringConfirm = 0;

private:
    void OnTrigger(int nInputParam) override;
};

/// The save window; the machine moves on when it hides, however it was closed.
class CFSMFunction_OpenUI_Save final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Save>& schema);

private:
    void OnTrigger(int nInputParam) override;
    void OnHideCallback();
};

/// Bed: the sleep window at night, a refusal by day. The machine stays.
class CFSMFunction_Sleep final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_Sleep>& schema);

private:
    void OnTrigger(int nInputParam) override;
};

/// A dialogue that steers the machine: it moves on with the receipt of the row it ended on, or with its own number.
class CFSMFunction_Reply final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_Reply>& schema);

    int m_nReplyID = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnReplyFinishCallback(const engine::Any& pReceiptData, int nReceiptParam);
};

/// A loot container that lets the story move on once the player has emptied it.
class CFSMFunction_OpenUI_Drop final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Drop>& schema);

    engine::Ref<CEntity> m_pEntity;

private:
    void OnTrigger(int nInputParam) override;
    void OnCloseCallback();
};

/// A letter to read; the machine moves on when it is closed.
class CFSMFunction_OpenUI_Letter final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Letter>& schema);

    int m_nLetterID = 0;

private:
    void OnTrigger(int nInputParam) override;
    void OnHideCallback();
};

/// The record against each boss of the challenge. The machine stays.
class CFSMFunction_OpenUI_KillCount final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_KillCount>& schema);

private:
    void OnTrigger(int nInputParam) override;
};

/// A code lock; the machine moves on when the right code is confirmed.
class CFSMFunction_OpenUI_Password final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_Password>& schema);

    /// The code the lock opens with.
    std::string m_szPassword;

private:
    void OnTrigger(int nInputParam) override;
    void OnSuccCallback();
};

/// The choice between going alone and the two-player lobby, for one place. The machine stays.
class CFSMFunction_OpenUI_LAN final : public CFSMFunction_Base {
public:
    static void Describe(engine::Schema<CFSMFunction_OpenUI_LAN>& schema);

    int m_nLanConfigID = 0;
    int m_nTitleID = 0;
    int m_nDescID = 0;
    std::string m_szImage;

private:
    void OnTrigger(int nInputParam) override;
};

/// Opens its window without data; the machine stays.
template <eUIWnd eWnd>
class CFSMFunction_OpenPlainWindow : public CFSMFunction_Base {
protected:
    void OnTrigger(int /*nInputParam*/) override { ShowWnd(eWnd); }
};

#define SHELTER_PLAIN_WINDOW_FUNCTION(Name, Wnd)                          \
    class Name final : public CFSMFunction_OpenPlainWindow<eUIWnd::Wnd> { \
    public:                                                               \
        static void Describe(engine::Schema<Name>& schema) {              \
            schema.Inherit<CFSMFunction_Base>();                          \
        }                                                                 \
    }

SHELTER_PLAIN_WINDOW_FUNCTION(CFSMFunction_OpenUI_BoxingBoard, UI_Game_BoxingBoard);
SHELTER_PLAIN_WINDOW_FUNCTION(CFSMFunction_OpenUI_End_NoSaveExit, UI_Common_End_NoSaveExit);
SHELTER_PLAIN_WINDOW_FUNCTION(CFSMFunction_OpenUI_GoOutMap, UI_Game_GoOutMap);
SHELTER_PLAIN_WINDOW_FUNCTION(CFSMFunction_Tipscomment, UI_Game_Tipscomment);
SHELTER_PLAIN_WINDOW_FUNCTION(CFSMFunction_Video, UI_Game_Video);

#undef SHELTER_PLAIN_WINDOW_FUNCTION
