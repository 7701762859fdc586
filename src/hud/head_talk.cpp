#include "hud/head_talk.h"

// TODO: type the text out, follow the transform and hide REQ_HIDE_TIME after the text is complete.
void CUIHeadTalk::Show(std::string_view /*szText*/, engine::Node* /*pTransform*/) {}

// TODO: add the tip to the first tips group among the part's children.
void CHeadTipsPart::ShowFlowTips(eTipsUrgentType /*eType*/, std::string_view /*szText*/) {}
