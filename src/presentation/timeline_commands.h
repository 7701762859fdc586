#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace CUIDefine {
enum class eUILayout;
}

/// What a cut-scene can do to the game around it. A command does nothing, and returns zeros, without its subject.
/// Content data reaches the commands through a component of this class.
class CTimelineCommandInvoker : public engine::Component {
public:
    static void Describe(engine::Schema<CTimelineCommandInvoker>& schema);

    /// Returns where the player's character was.
    static engine::Vec2 SetCharacterPos(engine::Vec3 v3Pos);
    static void SetCharacterPosZ(float fZ);
    /// Turns the character towards a point at once, and returns its former angles.
    static engine::Vec3 SetCharacterRot(engine::Vec3 v3Pos);
    static void SetCameraPos(engine::Vec3 v3Pos);
    static void SetCameraActive(bool bActive);
    static void SetLayoutActive(CUIDefine::eUILayout eLayout, bool bActive);
    static void SetGamePause(bool bPause);

private:
    template <auto Command, class Argument>
    void Invoke(Argument argument) {
        Command(argument);
    }
};

/// Puts the player's character on one marker, facing another. Either may be missing.
class CTimelineSetPlayerTransform : public engine::Component {
public:
    static void Describe(engine::Schema<CTimelineSetPlayerTransform>& schema);

    void SyncTransform();

    engine::Ref<engine::Node> m_pTransform_Pos;
    engine::Ref<engine::Node> m_pTransform_Rot;
};
