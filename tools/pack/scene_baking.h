#pragma once

#include "pack/job.h"

namespace pack {

/// The assets that are worked out from a flattened scene ahead of time. They go into the scene's bundle, and are made
/// again only when the scene, one of its templates or the packer has changed. Scenes are baked one at a time on the
/// main thread; a ContentError is reported as a fault.
PackedAssets BakeScene(const std::string& name, const engine::Value& scene);

}  // namespace pack
