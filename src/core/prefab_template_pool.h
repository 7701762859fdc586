#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/mono_launch.h"
#include "engine/base/math.h"

/// A template placed in the scene, under the name by which spawners ask for it.
struct sPrefabTemplateInfo {
    static void Describe(engine::Schema<sPrefabTemplateInfo>& schema);

    std::string szTemplateName;
    engine::Ref<engine::Node> pTemplateGO;
};

/// Names the objects that its scene's spawners clone. It hides its own node, and with it the templates placed there.
/// Each template must itself be kept hidden in the data, or it would come to life with the scene before it is cloned.
class CPrefabTemplatePool final : public CLaunched<eMonoLaunchPriority::PrefabTemplate> {
public:
    static void Describe(engine::Schema<CPrefabTemplatePool>& schema);

    /// One for each template that is shown.
    void FindFaults(std::vector<std::string>& listFault) const override;

    std::vector<sPrefabTemplateInfo> listPrefabTemplateInfo;

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override;
};

/// The named templates of all launched pools. The later of two with one name wins, and either pool's release removes
/// it.
class CPrefabTemplatePoolMgr {
public:
    static CPrefabTemplatePoolMgr& Instance();

    /// One without a name or an object is ignored.
    void AddPrefabTemplate(const sPrefabTemplateInfo& info);
    void RemovePrefabTemplate(const std::string& szName);
    /// Null when the name is not registered.
    const sPrefabTemplateInfo* GetPrefabTemplate(std::string_view szName) const;

    /// An active clone at this place in the world, with the scripts on its root launched; null for an unknown name.
    engine::Node* Instantiate(std::string_view szName, engine::Vec3 position, engine::Vec3 eulerAngles,
                              engine::Node* pParent = nullptr, bool bSetEntityProp = false, int nCustomID = 0,
                              int nConfigID = 0) const;
    /// The same, giving the clone's entity these ids before it is launched.
    engine::Node* Instantiate(std::string_view szName, engine::Vec3 position, engine::Vec3 eulerAngles, int nCustomID,
                              int nConfigID) const {
        return Instantiate(szName, position, eulerAngles, nullptr, true, nCustomID, nConfigID);
    }

private:
    std::map<std::string, sPrefabTemplateInfo, std::less<>> m_dicPrefabTemplate;
};
