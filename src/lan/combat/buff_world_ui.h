#pragma once

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

class CBuffWorldUIItem;
namespace engine {
template <class T>
class Schema;
}

namespace LAN {

/// The row of buff icons over a networked entity, on every machine. It shows only what the machine that runs the
/// entity's buffs sends: a slot a buff, from a hidden template slot among its children.
class CLanBuffWorldUI : public engine::Component {
public:
    static void Describe(engine::Schema<CLanBuffWorldUI>& schema);

    /// `fProgress` is the share of the buff's time that is left (above 1 for a buff that does not end by time), and
    /// `fFillTime` the real seconds over which its fill drains; 0 keeps it still. A buff that is not shown gets no
    /// slot.
    void Add(int nBuffID, float fProgress, float fFillTime, int nNum, bool bPlayAnim);
    /// Makes the slot, with its pop, when there is none yet.
    void Refresh(int nBuffID, float fProgress, float fFillTime, int nNum);
    void Remove(int nBuffID);
    void Clear();

    /// The fill's backing colour and its colour for a bad or a good buff, as the single-player bar has them.
    static engine::Color GetColorBG(bool bBad);
    static engine::Color GetColorFG(bool bBad);

    /// The slot of a buff, or null.
    CBuffWorldUIItem* Item(int nBuffID) const;
    int ItemCount() const { return static_cast<int>(m_dicItem.size()); }

    engine::Ref<CBuffWorldUIItem> m_pTemplate;

private:
    void OnCreated() override;
    void OnDestroyed() override { Clear(); }

    void Fill(CBuffWorldUIItem& item, int nBuffID, float fProgress, float fFillTime, int nNum) const;

    engine::OrderedMap<int, engine::Ref<CBuffWorldUIItem>> m_dicItem;
};

}  // namespace LAN
