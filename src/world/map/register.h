#pragma once

namespace engine {
class Registry;
}

/// Registers the small map's marks and panel, the marks that the navigation mesh honours, and the scene data asset.
/// The packer calls it too, so that it bakes what the game reads; like the rest of this folder's export, it needs only
/// the engine.
void RegisterSceneExport(engine::Registry& registry);
