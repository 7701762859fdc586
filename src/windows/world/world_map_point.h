#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Node;
class WorldText;
}  // namespace engine

/// A place on the painted world map: a pin with its name, ringed where the player is. A tap on it that did not drag
/// the map opens the window that its place's row names.
class CWorldMapScenePoint final : public engine::Component {
public:
    static void Describe(engine::Schema<CWorldMapScenePoint>& schema);

    /// Shows the pin with the place's name, or hides it; marked where a task in hand is to be done.
    void Show(bool bShown, const std::string& szName, bool bHere, bool bTask = false);
    /// Whether a task in hand wants what is got here and the player still lacks it.
    bool Needed() const;

    int nSceneID = 0;
    engine::Ref<engine::Node> m_pHere;
    /// The marker of a task in hand over the pin.
    engine::Ref<engine::Node> m_pTaskMark;
    engine::Ref<engine::WorldText> m_pLb_Name;
    /// Tasks that want something got at this place, though they are done elsewhere: the pin is marked while one of
    /// them is in hand and the player fails the condition group `m_nNeedConditionID`, as the place's own marks are.
    std::vector<int> m_listNeedTaskID;
    int m_nNeedConditionID = 0;
    /// How near to the pin, in map units, a tap still counts.
    float fTapRadius = 1.4f;

private:
    void OnFrame() override;

    /// Widens the plate under the name to hold a longer name, never narrower than the plate as it was laid out.
    void FitThePlate();

    engine::Vec2 m_v2PressedAt{0};
    bool m_bPressed = false;
    /// The plate's width as laid out, read at the first name; 0 until then.
    float m_fLeastPlateWidth = 0;
};
