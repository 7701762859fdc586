#pragma once

namespace engine {

class Registry;

/// Makes the bundles of the content folder the source of assets.
void RegisterAssets(Registry& registry);

}  // namespace engine
