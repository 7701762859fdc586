#pragma once

#include <memory>
#include <type_traits>

#include "ai/ai_data.h"
#include "engine/base/math.h"
#include "engine/base/object.h"

namespace engine {
class Node;
}

/// What the patrol strategies of both games share, over the patrol state that drives them (`TMaster`, which walks the
/// creature and lets it stand). The state calls, over a strategy's life: `Create` and `OnCreate` as it is made; for
/// each stay `OnActive`, `OnUpdate` on each late frame and `OnBreakOff` or `OnShutDown`; `Release` last. A strategy
/// only decides where to go: it never plays a behaviour itself.
template <class TMaster>
class TAIPartrolBehavior {
public:
    virtual ~TAIPartrolBehavior() = default;

    /// Keeps the master and the creature's own transform; always true.
    virtual bool Create(TMaster* pMaster, engine::Node* pTransform) {
        m_pMaster = pMaster;
        transform = pTransform;
        return true;
    }
    /// Forgets the master.
    virtual void Release() { m_pMaster = nullptr; }
    virtual void OnCreate() {}
    virtual void OnActive() {}
    virtual void OnBreakOff() {}
    virtual void OnShutDown() {}
    virtual void OnUpdate() {}
    /// True where `OnUpdate` has nothing to do while a walk that the strategy started is under way, so that the state
    /// need not reach the strategy in each frame of a walk.
    virtual bool RestsWhileWalking() const { return false; }
    /// A walk that the strategy started has ended; the base lets the creature stand.
    virtual void OnArriveCallback() {
        if (m_pMaster) m_pMaster->Stand();
    }

protected:
    TMaster* m_pMaster = nullptr;
    engine::Ref<engine::Node> transform;
};

/// Builds one game's patrol strategy of a type, from that game's classes in the order of `eAIPartrolType` (`void` for
/// a type that the game has no strategy for): null for such a type and for a value outside the enumeration.
template <class TBase, class... TStrategies>
std::unique_ptr<TBase> NewPartrolStrategy(eAIPartrolType eType) {
    static_assert(sizeof...(TStrategies) == static_cast<int>(eAIPartrolType::FollowCharacter) + 1);
    std::unique_ptr<TBase> pStrategy;
    int nType = 0;
    const auto build = [&]<class TStrategy>() {
        if constexpr (!std::is_void_v<TStrategy>) {
            if (nType == static_cast<int>(eType)) pStrategy = std::make_unique<TStrategy>();
        }
        ++nType;
    };
    (build.template operator()<TStrategies>(), ...);
    return pStrategy;
}

/// The post that both games' point patrols hold: where the record's single point, or else the creature itself, stood
/// when the strategy was made, and the way that it faced. Later moves of the point are not followed.
struct sPartrolPost {
    void ReadPost(const CAIData* pData, const engine::Node* pSelf);

    engine::Vec3 m_v3TargetPos{};
    engine::Vec3 m_v3TargetDir{};
};
