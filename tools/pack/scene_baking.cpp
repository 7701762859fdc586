/*
 * Bakes a scene's navigation area and small map into assets without starting the game. `BakeScene`
 * reduces the scene to a `Skeleton`, stops there if it has neither component, and otherwise builds
 * the skeleton in an engine of its own and lets the two components compute their data. Stripping
 * also gathers the layer names, which have to be registered before the document is built.
 */
#include "pack/scene_baking.h"

#include "engine/base/scope_exit.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"
#include "engine/scene/registry.h"
#include "world/map/register.h"
#include "world/map/scene_export.h"

namespace pack {
namespace {

using engine::Value;

constexpr std::string_view kAreaClass = "NavigationArea";
constexpr std::string_view kPanelClass = "CSmallMapWorldPanel";
/// The components that have a say in the maps.
constexpr std::string_view kMappedClasses[] = {kAreaClass,
                                               kPanelClass,
                                               "Body",
                                               "BoxCollider",
                                               "CircleCollider",
                                               "PolygonCollider",
                                               "CSmallMapCollider",
                                               "CSceneDataExporter_IgnoreSmallmap",
                                               "CSceneDataExporter_IgnoreNavmesh",
                                               "CSceneDataExporter_CutNavmesh"};

/// What a scene needs to be built without the game and its assets.
struct Skeleton {
    explicit Skeleton(const Value& scene) : document(Strip(scene)) {}

    Value Strip(const Value& node) {
        Value stripped(Value::Kind::Map);
        stripped.place = node.place;
        for (const Value& entry : node.AsMap()) {
            // A key may carry a suffix after '#': "BoxCollider#2" is tested as "BoxCollider" but
            // kept under its full key, so several of one class stay apart.
            const std::string name = entry.key.substr(0, entry.key.find('#'));
            if (name == "children") {
                // Children stay even when nothing in them matters to the maps, so the tree keeps
                // its shape.
                Value& children = stripped.Set(name, {});
                for (const Value& child : entry.AsMap()) children.Set(child.key, Strip(child));
            } else if (!std::isupper(static_cast<unsigned char>(name[0])) || std::ranges::count(kMappedClasses, name)) {
                // A capital first letter marks a component, which is kept only if it is in
                // `kMappedClasses`; other entries belong to the node itself and stay.
                stripped.Set(entry.key, entry);
            }
            if (name == "layer") layers.insert(entry.AsText());
            hasMaps = hasMaps || name == kAreaClass || name == kPanelClass;
        }
        return stripped;
    }

    /// The layers' numbers are the game's business; here they only have to differ.
    void Register(engine::Registry& registry) const {
        RegisterSceneExport(registry);
        // New layers count down from 31 in the order of their names, so two get 31 and 30; a layer
        // the registry already knows keeps its number.
        int number = 31;
        for (const std::string& layer : layers) {
            if (!registry.FindLayer(layer)) registry.AddLayer(layer, number--);
        }
    }

    std::set<std::string> layers;
    bool hasMaps = false;
    // Has to stay the last member: members are initialised in the order of declaration, and
    // `Strip` fills `layers` and `hasMaps` while this one is made.
    Value document;
};

template <class T>
const T* TheOnly(const engine::Node& root, const Value& scene) {
    // Inactive components count as well, so a second one is a fault even when it is switched off.
    // Without any, the result is null and `BakeScene` leaves out that asset.
    const std::vector<T*> found = root.GetAllInChildren<T>(engine::Inactive::Include);
    if (found.size() > 1) scene.Fail("a scene can have only one " + engine::ClassOf<T>().name);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

PackedAssets BakeScene(const std::string& name, const Value& scene) {
    const Skeleton skeleton(scene);
    if (!skeleton.hasMaps) return {};

    const engine::Engine running({}, [&](engine::Registry& registry) { skeleton.Register(registry); });
    // The content check reports these faults, among all the others.
    std::vector<std::string> faults;
    engine::Node& root = engine::BuildDocument(skeleton.document, name, &faults);
    // Declared after `running`, so the nodes are destroyed while their engine still exists, also
    // when baking throws.
    const engine::ScopeExit destroy([&] { root.DestroyNow(); });

    PackedAssets assets;
    if (const auto* area = TheOnly<engine::NavigationArea>(root, scene)) {
        // The asset takes the place of the scene, so a fault about its key points to the scene's
        // source.
        assets.push_back({engine::NavigationArea::AssetKey(name), {}, area->Bake(root.Children()), scene.place});
    }
    if (const auto* panel = TheOnly<CSmallMapWorldPanel>(root, scene)) {
        const std::string grid = CSceneData::Encode(panel->CreateSmallmapData(root.Children()));
        assets.push_back({CSceneData::AssetKey(name), {}, grid, scene.place});
    }
    return assets;
}

}  // namespace pack
