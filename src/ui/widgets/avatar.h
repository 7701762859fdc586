#pragma once

#include <vector>

#include "data/config_loader.h"
#include "data/tables/avatar_config.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

/// A half-body portrait built from part templates under `m_pRoot`. Each part sits on the anchor of its kind, and the
/// layers of all parts are drawn in the order of the number at the end of their names, so that one part's layer can
/// lie between two of another's. It builds again only when the set of parts differs.
class CUIAvatar : public engine::Component {
public:
    using ePart = sAvatarResourceConfig::eAvatarPart;
    using ResourceList = std::vector<ConfigPtr<sAvatarResourceConfig>>;

    static void Describe(engine::Schema<CUIAvatar>& schema);

    /// Shows exactly the portrait parts of the list; an empty list hides the portrait and keeps it built.
    void UpdateView(const ResourceList& listSourceConfig);
    void Clear();
    void SetAnimatorEnalbe(bool bEnable) const;
    /// Dims the portrait of one who is not speaking; each image keeps its alpha.
    void SetHighlight(bool bHighlight) const;

    /// The part kinds that a portrait shows; the backpack is never drawn.
    static const std::vector<ePart>& Parts();

    engine::Ref<engine::Node> m_pRoot;

private:
    void OnCreated() override;

    bool HasChanged(const ResourceList& listSourceConfig) const;
    void Build(const ResourceList& listSourceConfig);
    void FlattenAndOrder() const;

    engine::OrderedMap<ePart, int> m_dicRes;
};

/// Marks the root of a portrait's parts; it does nothing.
class CUIAvatarPartRoot : public engine::Component {
public:
    static void Describe(engine::Schema<CUIAvatarPartRoot>&) {}
};

/// Marks a point of a portrait; it does nothing. The anchors that parts sit on are CHalfBodyPartPoints.
class CUIAvatarPartPoint : public engine::Component {
public:
    static void Describe(engine::Schema<CUIAvatarPartPoint>&) {}
};
