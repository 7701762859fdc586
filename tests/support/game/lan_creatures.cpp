#include "support/game/lan_creatures.h"

#include "engine/canvas/text.h"
#include "engine/scene/node.h"

int HPOnTheLabel(const std::string& szLabel) {
    const auto nOpen = szLabel.rfind('(');
    if (nOpen == std::string::npos || !szLabel.ends_with(")")) return -1;
    return std::stoi(szLabel.substr(nOpen + 1));
}

int ShownHP(engine::Node& creature) {
    const auto* pLabel = creature.Find<engine::WorldText>("Lb_Name");
    return pLabel ? HPOnTheLabel(pLabel->GetText()) : -1;
}
