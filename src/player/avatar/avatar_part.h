#pragma once

#include <functional>
#include <string_view>

#include "combat/entity.h"
#include "player/avatar/avatar_system.h"

/// The paper doll of an entity: one sprite renderer for each piece of the body, each on a node of its own name. It
/// dresses them from the list that its owner gives, when the scene starts, each time it is shown again and whenever
/// the owner asks.
class CAvatarPart final : public CLaunched<eMonoLaunchPriority::Avatar, CEntityPartBase> {
public:
    using ResourceList = IAvatarSystem::ResourceList;

    /// Where the doll's resources come from: a function of an owner, silent once the owner is gone.
    class GetAvatarResourceList {
    public:
        GetAvatarResourceList() = default;
        template <class Owner, class Function>
        GetAvatarResourceList(Owner* pOwner, Function function)
            : m_owner(engine::detail::AsObject(pOwner)->Identity()), m_function(std::move(function)) {}

        explicit operator bool() const { return m_function && m_owner.IsAlive(); }
        ResourceList operator()() const { return *this ? m_function() : ResourceList{}; }

    private:
        engine::ObjectId m_owner;
        std::function<ResourceList()> m_function;
    };

    static void Describe(engine::Schema<CAvatarPart>& /*schema*/) {}

    void SetMethodGetAvatarResourceList(GetAvatarResourceList pMethod) { m_pMethod = std::move(pMethod); }
    /// A uniform scale of the doll in x and y.
    void SetScale(float fScaleIndex);
    /// Asks the owner for the list and puts it on the doll; nothing without an owner.
    void UpdateView();
    /// Sprites that a list leaves out or leaves empty stay as they were.
    void UpdateAvatar(const ResourceList& listConfig);

private:
    void OnUnsubscribed() override { m_pMethod = {}; }
    void OnMonoLaunchActive() override;
    void OnEnabled() override;

    void UpdateView_Tou(const sAvatarResourceConfig& config);
    void UpdateView_ShenTi(const sAvatarResourceConfig& config);
    void UpdateView_BeiBao(const sAvatarResourceConfig& config);
    void SetSprite(std::string_view szRes, std::string_view szRoot);

    GetAvatarResourceList m_pMethod;
    bool m_bInitialized = false;
};
