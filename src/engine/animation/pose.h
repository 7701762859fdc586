#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/channels.h"
#include "engine/base/object.h"

namespace engine {

class Node;

/// The hold that clips have on one tree of nodes. A property's rest value is what it was when a clip took hold of it,
/// and it gets that back when no clip wants it any more. Nodes that the tree lacks are skipped.
class Pose {
public:
    /// How to set a property, and the key value that puts it at rest.
    struct Grip {
        float rest = 0;
        std::function<void(float)> set;
    };

    Pose(Node& root, std::shared_ptr<const ChannelTable> table);

    /// Changes to another clip, whose curves must outlive the pose.
    void Begin(std::span<const ChannelCurve> curves, float blendSeconds);
    /// Shows the clip at a time; `seconds` moves the blend on.
    void Apply(float time, float seconds);
    bool IsBlending() const { return blendLeft_ > 0; }
    /// Puts everything back at rest.
    void Release();

private:
    struct Held {
        std::size_t channel;
        Grip grip;
        /// Null while it is on its way back to rest.
        const Curve* curve = nullptr;
        float value = 0;
        float blendFrom = 0;
    };

    /// Null when the tree has nothing of the kind.
    Held* Hold(std::size_t channel);
    float Blended(const Held& held, float target) const;

    Ref<Node> root_;
    std::shared_ptr<const ChannelTable> table_;
    std::vector<Held> held_;
    float blendSeconds_ = 0;
    float blendLeft_ = 0;
};

}  // namespace engine
