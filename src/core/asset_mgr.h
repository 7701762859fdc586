#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/bundles.h"
#include "engine/scene/scenes.h"

/// The handle of one asset key, shared by all who load that key. Its count frees nothing.
class CAsset {
public:
    CAsset(std::string szKey, AssetType type) : assetKey(std::move(szKey)), assetType(type) {}
    virtual ~CAsset() = default;

    /// The asset when there is one and it is a T, else null.
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(asset);
    }

    /// Whether a load has finished; a plain handle is always done.
    virtual bool isDone() const { return true; }
    /// Looks the asset up again; the asset stays null when nothing of that key and type is found.
    void Load() { OnLoad(); }
    /// Drops the asset and every reference at once, whoever holds them.
    void Unload();
    /// The count of holders. Release only counts down, with an error line below zero: it unloads nothing.
    void Retain() { ++references; }
    void Release();

    std::string assetKey;
    AssetType assetType;
    std::shared_ptr<engine::Asset> asset;
    int references = 0;

protected:
    virtual void OnLoad() {}
    virtual void OnUnload() {}
};

/// A handle that finds its asset through the manifest. Every load takes one more reference on the bundle.
class CBundleAsset : public CAsset {
public:
    using CAsset::CAsset;

    engine::Ref<Bundle> request;

private:
    void OnLoad() override;
    void OnUnload() override;
};

/// Loads every asset and scene that the game's code asks for by name. It lives on a node that survives scene loads.
class CAssetMgr : public engine::Component {
public:
    /// Made on first use, on a node of its own kept across loads.
    static CAssetMgr& Instance();

    /// Never null, but the handle's asset is when the key is unknown. A handle keeps the type of its first load.
    std::shared_ptr<CAsset> Load(std::string_view szKey, AssetType type);
    template <class T>
    std::shared_ptr<CAsset> Load(std::string_view szKey) {
        return Load(szKey, AssetType::Of<T>());
    }
    /// Load, for callers that want the asset alone; null when there is none.
    template <class T>
    std::shared_ptr<T> Get(std::string_view szKey) {
        return Load<T>(szKey)->template As<T>();
    }
    /// The root node of the template of that key, which the cache keeps; null when there is no such template.
    engine::Node* TemplateRoot(std::string_view szKey);
    /// Handles stay cached until Reload, so these do nothing.
    void Unload(std::string_view /*szKey*/) {}
    void Unload(const std::shared_ptr<CAsset>& /*pAsset*/) {}

    /// Loads the scene on a later frame, once its bundles are open. A second request replaces a pending one.
    void LoadScene(std::string_view szKey, engine::LoadMode eMode);
    /// The same, with the scene itself loaded in the background as well.
    void LoadSceneAsync(std::string_view szKey, engine::LoadMode eMode, engine::Callback<> onFinish);

    /// Empty when the manifest does not list the key.
    static std::string GetBundleName(std::string_view szKey);
    /// Drops every handle and reads the index and the manifest again, after a resource update.
    void Reload();

private:
    void OnCreated() override;
    void OnFrame() override;

    void LoadManefist();
    static std::optional<std::string> OverrideDataPath(const std::string& szBundleName);
    void RequestScene(std::string_view szKey, engine::LoadMode eMode, bool bAsync, engine::Callback<> onFinish);
    bool IsSceneReady() const;
    void LoadPendingScene();

    std::map<std::string, std::shared_ptr<CAsset>, std::less<>> m_dicAssets;
    engine::Ref<Bundle> m_SceneBundle;
    std::string m_SceneName;
    bool m_SceneAsyncMode = false;
    engine::LoadMode m_SceneMode = engine::LoadMode::Single;
    engine::Callback<> m_SceneOnFinishCallback;
};
