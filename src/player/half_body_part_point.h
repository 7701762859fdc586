#pragma once

#include "data/tables/avatar_config.h"
#include "engine/scene/component.h"

/// Marks the node of a portrait on which the part of its kind is put.
class CHalfBodyPartPoint : public engine::Component {
public:
    static void Describe(engine::Schema<CHalfBodyPartPoint>& schema);

    sAvatarResourceConfig::eAvatarPart ePart = sAvatarResourceConfig::eAvatarPart::Null;
};
