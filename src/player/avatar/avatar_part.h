#pragma once

#include <functional>
#include <string_view>

#include "combat/entity.h"
#include "player/avatar/avatar_system.h"

/// Dressing a paper doll, the same for every figure that has one: each resource goes to the sprite renderer of the
/// first node of its name under the root, depth first. Empty names, sprites that do not load and missing nodes or
/// renderers are skipped one by one.
namespace AvatarDoll {

void DressHead(engine::Node& root, const sAvatarResourceConfig& config);
void DressBody(engine::Node& root, const sAvatarResourceConfig& config);
void DressBag(engine::Node& root, const sAvatarResourceConfig& config);
/// By the row's part; the portrait's parts and the weapon are not on the doll.
void Dress(engine::Node& root, const sAvatarResourceConfig& config);
void SetSprite(engine::Node& root, std::string_view szRes, std::string_view szRoot);

}  // namespace AvatarDoll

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

    /// Replaces where UpdateView takes the doll's resources from; it shows nothing new until that runs.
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

    GetAvatarResourceList m_pMethod;
    bool m_bInitialized = false;
};
