#include "support/game/lan_creatures.h"

#include <fmt/format.h>

#include "engine/canvas/text.h"
#include "engine/net/spawning.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

int HPOnTheLabel(const std::string& szLabel) {
    const auto nOpen = szLabel.rfind('(');
    if (nOpen == std::string::npos || !szLabel.ends_with(")")) return -1;
    return std::stoi(szLabel.substr(nOpen + 1));
}

int ShownHP(engine::Node& creature) {
    const auto* pLabel = creature.Find<engine::WorldText>("Lb_Name");
    return pLabel ? HPOnTheLabel(pLabel->GetText()) : -1;
}

void ProvideLanPost(float fRadius, bool bSyncTransform) {
    ProvideYaml("lan_test_post.prefab",
                fmt::format(R"(
            NetIdentity: {{}}{}
            CLanEntity: {{}}
            CLanPropertyPart: {{m_listEditorValue: [{{nKey: 1, nEditorValue: 500}}, {{nKey: 2, nEditorValue: 500}}]}}
            CLanFightObj: {{campID: 5}}
            children:
              Body: {{layer: Unit, CircleCollider: {{radius: {}, trigger: true}}, CLanFightHitTrigger: {{priority: 10}}}})",
                            bSyncTransform ? "\n            NetTransformSync: {}" : "", fRadius));
    engine::RegisterSpawnable("lan_test_post.prefab");
}
