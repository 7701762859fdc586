#include "hud/input/hud_buttons.h"

#include "engine/scene/node.h"

void CUIInputPanelVisible::OnCreated() {
    Events::Sub(this, eMSG::EVENT::Scene_Init_Finish);
}

void CUIInputPanelVisible::OnDestroyed() {
    Events::UnSub(this, eMSG::EVENT::Scene_Init_Finish);
}

void CUIInputPanelVisible::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    UpdateVisible();
}

void CUIInputPanelVisible::SubHideLock() {
    ++m_nHideLock;
    UpdateVisible();
}

void CUIInputPanelVisible::UnsubHideLock() {
    m_nHideLock = std::max(0, m_nHideLock - 1);
    UpdateVisible();
}

void CUIInputPanelVisible::UpdateVisible() {
    engine::Node& node = GetNode();
    if (m_nHideLock >= 1 && node.IsActiveSelf()) {
        node.SetActive(false);
    } else if (m_nHideLock == 0 && !node.IsActiveSelf()) {
        node.SetActive(true);
    }
}
