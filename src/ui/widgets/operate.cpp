/*
 * Ties a panel to its owner around the panel's own hooks.
 */
#include "ui/widgets/operate.h"

void CUIOperate::Attach(CUIBase* pOwner) {
    m_pOwner = pOwner;
    OnAttach(pOwner);
}

// The owner is cleared last, so OnRelease can still reach it through GetOwner.
void CUIOperate::Release() {
    OnRelease();
    m_pOwner = nullptr;
}
