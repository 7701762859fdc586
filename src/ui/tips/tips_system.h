#pragma once

#include <vector>

#include "ui/tips_system.h"

class CUIHeadTalk;

/// Routes every tip to the window or part that shows it, and keeps the pool of speech bubbles.
class CTipsSystem final : public ITipsSystem {
public:
    bool Create() override;
    void Release() override;

    void ShowFlowTips(eTipsUrgentType eType, std::string_view szText) override;
    void ShowReadingTips(eTipsUrgentType eType, std::string_view szText) override;
    bool ShowTipsUntilSeen(eTipsUrgentType eType, std::string_view szText) override;
    void ShowLastingTips(int nKey, eTipsUrgentType eType, std::string_view szText) override;
    void HideLastingTips(int nKey) override;
    void ShowHeadTips(engine::Uid UID, eTipsUrgentType eType, std::string_view szText) override;
    void ShowHeadTips(CEntity* pEntity, eTipsUrgentType eType, std::string_view szText) override;
    void ShowImportantTips(std::string_view szIcon, std::string_view szTitle, std::string_view szText) override;
    void ShowImportantTips_Blueprint(int nMaterialID) override;
    void ShowImportantTips_Material(std::string_view szIcon, std::string_view szText) override;
    void ShowImportantTips_Map(int nMaterialID) override;
    void ShowImportantTips_EventShow(std::string_view szText) override;
    void ShowImportantTips_EventFinish(std::string_view szText) override;
    /// Nothing when the yes/no window is not loaded.
    void ShowWndTips(eTipsUrgentType eType, std::string_view szTitle, std::string_view szText, Action onClickYes,
                     Action onClickNo, engine::Any pData, eTipsWndAnchor eAnchor) override;
    void ShowDropTips(int nMaterialID, int nNum) override;
    void ShowHeadTalk(engine::Node* pTransform, int nTalkID) override;
    void ShowHeadTalk(engine::Node* pTransform, std::string_view szText) override;

private:
    /// The bubble for a speaker, or null when one follows it already or none can be made.
    CUIHeadTalk* BubbleFor(const engine::Node* pTransform);

    engine::Ref<engine::Node> m_pHeadTalkRoot;
    /// In creation order. Bubbles are reused, and go only with the service.
    std::vector<engine::Ref<CUIHeadTalk>> m_listHeadTalk;
};
