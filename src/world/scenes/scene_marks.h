#pragma once

#include <vector>

#include "core/mono_launch.h"
#include "engine/scene/schema.h"

/// Where the player arrives in a scene. Ids need not be unique: the one registered last is found.
class CSceneSpawnPoint final : public CLaunched<eMonoLaunchPriority::First> {
public:
    static void Describe(engine::Schema<CSceneSpawnPoint>& schema) { schema.Field("m_nID", &CSceneSpawnPoint::m_nID); }

    int m_nID = 0;

private:
    void OnMonoLaunchActive() override;
    void OnEnabled() override;
    void OnDisabled() override;

    bool m_bInit = false;
};

/// The kinds of creature that take an interest in a tagged place. Kind k is bit k - 1 of a mask.
enum class eSceneTagObjEnum { Dog = 1, Test = 2 };

/// A place that some creatures walk to, such as the hired dog.
class CSceneTagObject final : public engine::Component {
public:
    static void Describe(engine::Schema<CSceneTagObject>& schema) {
        schema.Field("Tag_eSceneObj", &CSceneTagObject::Tag_eSceneObj);
        schema.Field("Tag_fTriggerKeepDist", &CSceneTagObject::Tag_fTriggerKeepDist);
    }

    /// The enabled tag objects, in the order they were enabled.
    static std::vector<CSceneTagObject*> GetAll();
    /// Whether the mask holds the kind; the bit number wraps at 32.
    static bool IsEnum(eSceneTagObjEnum eTargetEnum, int nCompareEnumMask);

    int Tag_eSceneObj = 0;
    /// A creature stops this close and counts as arrived.
    float Tag_fTriggerKeepDist = 0.5f;

private:
    void OnEnabled() override;
    void OnDisabled() override;
};
