#pragma once

#include <string>
#include <vector>

#include "data/tables/avatar_config.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

class CAvatarPart;
class CUIAvatar;

/// For dressing people by hand: shows one avatar row on a doll and on a portrait below this node at the same time.
class CHalfBodyEdit final : public engine::Component {
public:
    using ePart = sAvatarResourceConfig::eAvatarPart;
    using ResourceList = std::vector<ConfigPtr<sAvatarResourceConfig>>;

    /// The resource chosen for one part; 0 for none.
    struct sDataNode {
        int nAvatarResouceID = 0;
        bool bRandomLock = false;
    };

    static void Describe(engine::Schema<CHalfBodyEdit>& schema);

    /// Shows the row of nConfigID; nothing when there is no such row.
    void LoadAvatarByConfigID();
    void ResetData();
    void UpdateView(float fScale);
    /// The chosen resources, in part order.
    ResourceList GetResMethod() const;
    /// szEnum read as numbers up to the first that is none.
    std::vector<int> listEnum() const;

    int nConfigID = 0;
    std::string szEnum;
    sAvatarResourceConfig::eAvatarSex eSex = sAvatarResourceConfig::eAvatarSex::Man;
    engine::OrderedMap<ePart, sDataNode> dicData;

private:
    void OnCreated() override;

    engine::Ref<CUIAvatar> m_pUIAvatar;
    engine::Ref<CAvatarPart> m_pAvatarPart;
};
