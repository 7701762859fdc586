#include "hud/input_smallmap.h"

#include "engine/base/globals.h"
#include "world/map/small_map_element.h"

namespace {

struct sSmallmapState {
    std::vector<engine::Ref<CSmallMapElement>> listElement;
    std::vector<CUIInputSmallmap::sQueuedTemplate> listQueued;
};

sSmallmapState& State() {
    return engine::Global<sSmallmapState>();
}

}  // namespace

void CUIInputSmallmap::SubSmallmapElement(CSmallMapElement* pElement) {
    State().listElement.emplace_back(pElement);
}

void CUIInputSmallmap::UnSubSmallmapElement(CSmallMapElement* pElement) {
    auto& listElement = State().listElement;
    if (const auto found = std::ranges::find(listElement, engine::Ref(pElement)); found != listElement.end()) {
        listElement.erase(found);
    }
}

std::vector<CSmallMapElement*> CUIInputSmallmap::GetElements() {
    std::vector<CSmallMapElement*> listElement;
    for (const auto& pElement : State().listElement) {
        if (pElement) listElement.push_back(pElement.Get());
    }
    return listElement;
}

void CUIInputSmallmap::CreateTemplate(engine::Node* pTemplate, engine::Vec2 v2WorldPos, engine::Vec2 v2WorldSize,
                                      float fLifeTime) {
    State().listQueued.push_back({pTemplate, v2WorldPos, v2WorldSize, fLifeTime});
}

std::vector<CUIInputSmallmap::sQueuedTemplate> CUIInputSmallmap::TakeQueuedTemplates() {
    return std::exchange(State().listQueued, {});
}
