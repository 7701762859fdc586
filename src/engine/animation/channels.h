#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/assets/asset.h"

namespace engine {

/// Offsets and the angle are added to the rest pose; scales, tints and the opacity multiply it; the others replace it.
enum class Property { X, Y, Angle, ScaleX, ScaleY, Red, Green, Blue, Alpha, Sprite, Active, Field };

/// One property of one node.
struct Channel {
    std::string path;
    Property property = Property::X;
    /// For a Field: the component's class and its float field.
    std::string className;
    std::string field;

    bool operator==(const Channel&) const = default;
};

struct ChannelCurve {
    std::size_t channel;
    Curve curve;
};

/// What the keys of a clip have in common.
struct KeyStyle {
    Easing easing = Easing::Smooth;
    bool loops = false;
    /// No key may come later.
    float lastTime = 1;
};

/// Everything that a set of clips animates. Clips refer to it by index.
struct ChannelTable {
    /// Reads the entry "LegL, LegR: {angle: [0, 20, 0]}" into a clip's curves, in place of any of the same channel.
    void ReadNodeKeys(const Value& entry, KeyStyle style, std::vector<ChannelCurve>& curves);

    std::vector<Channel> channels;
    /// The value of a sprite key is an index into this.
    std::vector<std::shared_ptr<Asset>> sprites;
};

Easing ReadEasing(const Value& data);
/// The time that a map entry has as its key.
float ReadKeyTime(const Value& entry, float lastTime);

}  // namespace engine
