/*
 * Finds assets and scenes by key, using a text manifest that maps each key to its bundle. Load
 * keeps one handle per key in m_dicAssets, and the handle fetches its asset from a provided source
 * or through Bundles. A scene request only records what is wanted and starts opening the bundle;
 * OnFrame polls it and loads the scene once the bundle and its listed dependencies are done. The
 * manifest sits in shared statics, so it has to be read before any key can be resolved to a
 * bundle.
 */
#include "core/asset_mgr.h"

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"

namespace {

// Holds the manifest text, and also stands in as the bundle to wait for when a scene is not
// listed.
constexpr std::string_view kManifestBundle = "manifest";

struct sAssetMgrStatics {
    engine::Ref<CAssetMgr> _Instance;
    Manifest manifest;
};

sAssetMgrStatics& Statics() {
    return engine::Global<sAssetMgrStatics>();
}

}  // namespace

void CAsset::Unload() {
    references = 0;
    asset = nullptr;
    OnUnload();
}

void CAsset::Release() {
    if (--references < 0) engine::LogError("refCount < 0");
}

void CBundleAsset::OnLoad() {
    // A provided asset of the right type wins over the bundles, and no bundle is opened or
    // retained for it.
    if (auto pProvided = engine::FindProvidedAsset(assetKey); assetType.Matches(pProvided.get())) {
        asset = std::move(pProvided);
        return;
    }
    const std::string szBundle = CAssetMgr::GetBundleName(assetKey);
    if (szBundle.empty()) {
        asset = nullptr;
        return;
    }
    Bundle* pBundle = Bundles::Load(szBundle);
    // The bundle that gave the asset keeps it while the handle holds it, so only another bundle is asked again.
    if (!asset || !pBundle || pBundle != request.Get())
        asset = pBundle ? pBundle->LoadAsset(assetKey, assetType) : nullptr;
    request = pBundle;
}

void CBundleAsset::OnUnload() {
    if (request) request->Release();
    request = nullptr;
}

CAssetMgr& CAssetMgr::Instance() {
    if (!Statics()._Instance) {
        // The node is kept across loads because the cached handles and a pending scene request
        // live in the component on it.
        engine::Node& node = engine::Node::Create("CAssetMgr");
        engine::Scenes::KeepAcrossLoads(node);
        node.Add<CAssetMgr>([](CAssetMgr& manager) { Statics()._Instance = &manager; });
    }
    return *Statics()._Instance;
}

void CAssetMgr::OnCreated() {
    // Registered before the manifest is read, because opening the index bundle already asks the
    // overrides for its folder. The other way round, the index and the manifest would come from
    // the content folder even when the override folder has its own.
    Bundles::overrideBaseDownloadingURL().push_back(&CAssetMgr::OverrideDataPath);
    LoadManefist();
}

// Returning nothing passes the question on to the next override and finally to the default path.
// The folder ends in a slash because the bundle name is appended to it directly.
std::optional<std::string> CAssetMgr::OverrideDataPath(const std::string& szBundleName) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(engine::OverrideFolder() / szBundleName, ignored)) return std::nullopt;
    return engine::OverrideFolder().string() + "/";
}

// If a step fails before the text is found, the manifest read earlier stays in use.
void CAssetMgr::LoadManefist() {
    if (!Bundles::Initialize(engine::ContentFolder().string() + "/")) return;
    Bundle* pBundle = Bundles::Load(kManifestBundle);
    const auto pText = pBundle ? pBundle->LoadAsset<engine::TextAsset>("Manifest.txt") : nullptr;
    if (!pText) return;
    Statics().manifest.Load(pText->text);
    // The text has been parsed into the manifest by now, so the bundle is no longer needed.
    pBundle->Release();
}

std::shared_ptr<CAsset> CAssetMgr::Load(std::string_view szKey, AssetType type) {
    auto found = m_dicAssets.find(szKey);
    if (found == m_dicAssets.end()) {
        found = m_dicAssets.emplace(std::string(szKey), std::make_shared<CBundleAsset>(std::string(szKey), type)).first;
    }
    const std::shared_ptr<CAsset>& pAsset = found->second;
    // Runs for a cached handle too, so an asset that was not found before is looked up again.
    pAsset->Load();
    pAsset->Retain();
    return pAsset;
}

std::string CAssetMgr::GetBundleName(std::string_view szKey) {
    return Statics().manifest.GetBundleName(szKey);
}

void CAssetMgr::Reload() {
    // The table is emptied first, and the handles let go of their bundles before LoadManefist
    // makes Bundles drop its whole table.
    for (const auto& [szKey, pAsset] : std::exchange(m_dicAssets, {})) pAsset->Unload();
    LoadManefist();
}

void CAssetMgr::LoadScene(std::string_view szKey, engine::LoadMode eMode) {
    RequestScene(szKey, eMode, false, nullptr);
}

void CAssetMgr::LoadSceneAsync(std::string_view szKey, engine::LoadMode eMode, engine::Callback<> onFinish) {
    RequestScene(szKey, eMode, true, std::move(onFinish));
}

void CAssetMgr::RequestScene(std::string_view szKey, engine::LoadMode eMode, bool bAsync, engine::Callback<> onFinish) {
    // The scene is loaded by the part before the first dot: "town.x" gives "town", and a key
    // without a dot is used whole.
    m_SceneName = szKey.substr(0, szKey.find('.'));
    m_SceneMode = eMode;
    m_SceneAsyncMode = bAsync;
    m_SceneOnFinishCallback = std::move(onFinish);
    engine::LogDebug("开始加载相关依赖");

    std::string szBundleKey(szKey);
    if (!szKey.ends_with(engine::kSceneEnding)) szBundleKey += engine::kSceneEnding;
    // A scene that is not listed waits for the manifest's own bundle, and the load by name then says what is missing.
    const std::string szBundle = GetBundleName(szBundleKey);
    m_SceneBundle = Bundles::LoadAsync(szBundle.empty() ? kManifestBundle : szBundle);
}

void CAssetMgr::OnFrame() {
    Bundles::Update();
    if (IsSceneReady()) LoadPendingScene();
}

// A null m_SceneBundle means that nothing is pending. A bundle that failed to open counts as done,
// so it does not hold the scene back.
bool CAssetMgr::IsSceneReady() const {
    const auto isDone = [](const engine::Ref<Bundle>& pBundle) { return !pBundle || pBundle->isDone(); };
    return m_SceneBundle && m_SceneBundle->isDone() && std::ranges::all_of(m_SceneBundle->dependencies, isDone);
}

void CAssetMgr::LoadPendingScene() {
    // Cleared before the load, so the next frame does not load the scene again and a request made
    // during the load is not wiped out.
    m_SceneBundle = nullptr;
    engine::LogDebug("相关依赖加载完成，开始加载场景");
    // The new scene's hooks may ask for the next one.
    const std::string szScene = m_SceneName;
    if (m_SceneAsyncMode) {
        // The exchange empties the slot before the load starts, which leaves it free for the
        // callback of a following request.
        engine::Scenes::LoadInBackground(szScene, m_SceneMode, std::exchange(m_SceneOnFinishCallback, nullptr));
    } else {
        engine::Scenes::Load(szScene, m_SceneMode);
    }
    engine::LogDebug("场景加载完成");
    engine::LogDebug("开始释放资源");
    engine::UnloadUnusedAssets();
    engine::LogDebug("释放完成");
}

// The local pointer ends with this call; the cached handle is what keeps the template, and so the
// returned node, alive. After Reload the node must be asked for again.
engine::Node* CAssetMgr::TemplateRoot(std::string_view szKey) {
    const auto pTemplate = Get<engine::Template>(szKey);
    return pTemplate ? &pTemplate->Root() : nullptr;
}
