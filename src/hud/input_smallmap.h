#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"

class CSmallMapElement;
namespace engine {
class Node;
}

// TODO: the map picture, its entries and its markers on screen; only the registry of elements and the queue of
// markers are built so far.

/// The small map in the corner of the HUD, and what it draws from the world.
class CUIInputSmallmap {
public:
    /// A marker waiting for the map to show it.
    struct sQueuedTemplate {
        engine::Ref<engine::Node> pTemplate;
        engine::Vec2 v2WorldPos;
        engine::Vec2 v2WorldSize;
        float fLifeTime = 0;
    };

    /// Adding appends; removing takes out only what is listed.
    static void SubSmallmapElement(CSmallMapElement* pElement);
    static void UnSubSmallmapElement(CSmallMapElement* pElement);
    static std::vector<CSmallMapElement*> GetElements();

    /// A marker for some seconds at a place of the world; those queued while the map is hidden wait for it.
    static void CreateTemplate(engine::Node* pTemplate, engine::Vec2 v2WorldPos, engine::Vec2 v2WorldSize,
                               float fLifeTime);
    static std::vector<sQueuedTemplate> TakeQueuedTemplates();
};
