#pragma once

#include <cstdint>
#include <map>

#include "engine/render/camera_follow.h"
#include "engine/scene/component.h"

/// In order of strength.
enum class eCameraShakeType { Slight, Normal, Heavy };

enum class eCameraSizeChangeReason { Null, Equipment, Area, NPCOption, Dialog, End };

/// Turns the three strengths into shakes of the camera that it sits on. A weaker one never cuts off a stronger.
class CCameraShaker : public engine::Component {
public:
    /// Starts that strength's shake afresh; nothing without the camera's shake, or while a stronger one plays.
    void Shake(eCameraShakeType eType);
    /// A shake plays while anyone holds it: each shake takes a hold, which its end gives back; SubLock stops at 0.
    bool IsPlaying() const { return m_nLock > 0; }
    void AddLock() { ++m_nLock; }
    void SubLock();

private:
    void OnCreated() override;

    engine::Ref<engine::CameraShake> m_pShake;
    int m_nLock = 0;
    eCameraShakeType m_ePreType = eCameraShakeType::Slight;
};

/// Moves the size of the camera that it sits on towards its default plus the largest request of each reason.
class CCameraSizeChanger : public engine::Component, public engine::SizeOverride {
public:
    struct sCameraSizeChangerNode {
        std::uint64_t nID = 0;
        eCameraSizeChangeReason eReason = eCameraSizeChangeReason::Null;
        float fAddedSize = 0;
    };

    static constexpr float CAMERA_SIZE_MIN = 1;
    /// Size units per second.
    static constexpr float CAMERA_SIZE_LERP_SPEED = 1;
    static constexpr int SOOrder = -1;

    /// A request under a new id, which it gives back for the removal.
    std::uint64_t AddCameraSizeNode(eCameraSizeChangeReason eReason, float fAddedSize);
    /// False, changing nothing, when the id stands already.
    bool AddCameraSizeNode(std::uint64_t nID, eCameraSizeChangeReason eReason, float fAddedSize);
    void RemoveCameraSizeNode(std::uint64_t nID) { m_dicSizeNode.erase(nID); }
    void SetMaxSize(float fMaxSize) { CAMERA_SIZE_MAX = fMaxSize; }
    float GetChangeSizeAddedValue() const;

    float OverrideSize(float deltaTime, float size) override;
    int SizeOrder() const override { return SOOrder; }

private:
    void OnCreated() override;
    void OnFirstFrame() override;

    static std::uint64_t AllocateNodeID();

    std::map<std::uint64_t, sCameraSizeChangerNode> m_dicSizeNode;
    float m_nDefaultSize = 0;
    float CAMERA_SIZE_MAX = 6;
};

/// Hands shake and zoom requests to the camera of the present scene, and drops them while there is none.
class CCameraMgr {
public:
    /// The process's one manager, made on first use.
    static CCameraMgr& Instance();

    /// The zoom and the shake of the scene's camera, each set by the camera's own part as it is created; the last one
    /// set wins, and requests are dropped once it is gone.
    void SetSizeChanger(CCameraSizeChanger* pSizeChanger) { m_pSizeChanger = pSizeChanger; }
    void SetShaker(CCameraShaker* pShaker) { m_pCameraShaker = pShaker; }

    /// The id to remove the request by, or 0 when it was dropped.
    std::uint64_t AddCameraSizeNode(eCameraSizeChangeReason eReason, float fAddedSize);
    bool AddCameraSizeNode(std::uint64_t nID, eCameraSizeChangeReason eReason, float fAddedSize);
    void RemoveCameraSizeNode(std::uint64_t nID);
    void SetSizeMax(float fMaxSize);
    void Shake(eCameraShakeType eType);

private:
    engine::Ref<CCameraSizeChanger> m_pSizeChanger;
    engine::Ref<CCameraShaker> m_pCameraShaker;
};
