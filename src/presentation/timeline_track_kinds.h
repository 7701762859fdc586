/*
 * Defines the tracks that fade sprites, sprite groups and texts, change captions and shake a
 * camera. The fader and caption tracks pair clip data with a mixer, which notes the target's own
 * state when it is built, blends the weighted clips into the target in Mix and gives a resting
 * state back in Restore. The three fader tracks share one data type and one mixer and differ only
 * in their target. The camera shake has no mixer: its track picks the clip that is due, and each
 * clip keeps the state of its own shaking.
 */
#pragma once

#include <optional>
#include <span>

#include "engine/base/random.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/timeline/tracks.h"
#include "presentation/timeline_tracks.h"

// The kinds of track that the cut-scenes add to the engine's: for the register only, since content names them by
// class.

namespace TimelineTrackKinds {

using engine::Color;
using engine::Vec3;

struct sFaderData {
    static void Describe(engine::Schema<sFaderData>& schema) { schema.Field("color", &sFaderData::color); }

    // Alpha is blended like the other channels, so a clip with alpha 0.5 at full weight leaves the
    // target half transparent.
    Color color;
};

/// Outside its clips the target is invisible in its own colour. Afterwards it is opaque, whatever it was before.
template <class Target>
class CFaderMixer {
public:
    explicit CFaderMixer(const Target& rTarget) : m_DefaultColor(rTarget.GetColor().WithAlpha(0)) {}

    // Whatever weight the clips leave over goes to the target's own colour at alpha 0. For a white
    // target and an opaque red clip of weight 0.25, the result is (1, 0.75, 0.75) with alpha 0.25.
    // With no clips the total is 0 and the target is invisible.
    void Mix(Target& rTarget, std::span<const engine::Weighted<sFaderData>> listInput) const {
        Color mixed{0, 0, 0, 0};
        float fTotalWeight = 0;
        for (const auto& [data, fWeight] : listInput) {
            mixed = AddWeighted(mixed, data.color, fWeight);
            fTotalWeight += fWeight;
        }
        rTarget.SetColor(AddWeighted(mixed, m_DefaultColor, 1 - fTotalWeight));
    }

    void Restore(Target& rTarget) const { rTarget.SetColor(m_DefaultColor.WithAlpha(1)); }

private:
    static Color AddWeighted(Color sum, Color color, float fWeight) {
        return {sum.r + color.r * fWeight, sum.g + color.g * fWeight, sum.b + color.b * fWeight,
                sum.a + color.a * fWeight};
    }

    Color m_DefaultColor;
};

using SpriteFaderBehaviour = sFaderData;
using SpriteFaderMixerBehaviour = CFaderMixer<engine::SpriteRenderer>;
struct SpriteFaderTrack : engine::MixedTrack<engine::SpriteRenderer, SpriteFaderBehaviour, SpriteFaderMixerBehaviour> {
};

using SpriteFaderGroupBehaviour = sFaderData;
using SpriteFaderGroupMixerBehaviour = CFaderMixer<SpriteFaderGroup>;
struct SpriteFaderGroupTrack
    : engine::MixedTrack<SpriteFaderGroup, SpriteFaderGroupBehaviour, SpriteFaderGroupMixerBehaviour> {};

using TextFaderBehaviour = sFaderData;
using TextFaderMixerBehaviour = CFaderMixer<engine::Text>;
struct TextFaderTrack : engine::MixedTrack<engine::Text, TextFaderBehaviour, TextFaderMixerBehaviour> {};

struct TranslateTextBehaviour {
    static void Describe(engine::Schema<TranslateTextBehaviour>& schema) {
        schema.Field("nTranslateID", &TranslateTextBehaviour::nTranslateID, "text");
    }

    int nTranslateID = 0;
};

/// Shows the caption of the heaviest clip. A lone clip shows however light it is; otherwise the caption's own text
/// counts as a clip with the weight that is left over.
class TranslateTextMixerBehaviour {
public:
    // The caption's own id has to be noted now, because Mix overwrites it in the caption.
    explicit TranslateTextMixerBehaviour(const CTimelineTranslateText& rCaption)
        : m_DefaultTranslateID(rCaption.m_nTranslateID) {}

    void Mix(CTimelineTranslateText& rCaption,
             std::span<const engine::Weighted<TranslateTextBehaviour>> listInput) const {
        float fLargest = 0;
        float fTotal = 0;
        int nPresent = 0;
        for (const auto& [data, fWeight] : listInput) {
            // Compared before fLargest is raised. The test is strict, so of two equal clips the
            // earlier one stays, and a clip of weight 0 never sets the caption.
            if (fWeight > fLargest) rCaption.m_nTranslateID = data.nTranslateID;
            fLargest = std::max(fLargest, fWeight);
            fTotal += fWeight;
            if (fWeight > 0) ++nPresent;
        }
        // Weights of 0.3 and 0.2 leave 0.5, more than either, so the caption's own text returns;
        // 0.5 and 0.3 leave 0.2, and the first clip stays. With no clip present, 1 is left against
        // 0 and the own text returns too.
        if (nPresent != 1 && 1 - fTotal > fLargest) Restore(rCaption);
        rCaption.Refresh();
    }

    // Changes the id only; the text on screen follows at the next Refresh.
    void Restore(CTimelineTranslateText& rCaption) const { rCaption.m_nTranslateID = m_DefaultTranslateID; }

private:
    int m_DefaultTranslateID;
};

struct TranslateTextTrack
    : engine::MixedTrack<CTimelineTranslateText, TranslateTextBehaviour, TranslateTextMixerBehaviour> {};

/// Swings a camera to and fro across local (0, 0), and glides it back to rest during the last gap of its clip.
class CameraShakeBehaviour {
public:
    static void Describe(engine::Schema<CameraShakeBehaviour>& schema) {
        schema.Field("gap", &CameraShakeBehaviour::gap);
        schema.Field("randomness", &CameraShakeBehaviour::randomness);
        schema.Field("strength", &CameraShakeBehaviour::strength);
    }

    void Shake(engine::Node& rCamera, float fDeltaTime, float fTimeLeft) {
        // The rest position is taken on the first call of a shake and held until Settle clears it.
        if (!m_originalPos) m_originalPos = rCamera.LocalPosition();
        m_fGapCount += fDeltaTime;
        // Starts from where the camera is now, not from where the swing began, so the move gathers
        // pace: with a gap of 0.1 and frames of 0.02 seconds, the shares of the remaining way are
        // 0.2, 0.4, 0.6 and so on. There is no target until the first gap has passed, and the
        // camera stays still until then.
        if (m_targetLocalPos) {
            rCamera.SetLocalPosition(
                engine::Lerp(rCamera.LocalPosition(), *m_targetLocalPos, m_fGapCount / m_fTargetGap));
        }
        if (gap > fTimeLeft) {
            // Aims for rest just once. Doing so in each frame would set the count back to 0 each
            // time and the camera would hardly move. With a gap of 0.1 and 0.06 seconds left, the
            // glide is given 0.06 seconds.
            if (!std::exchange(m_bExit, true)) HeadFor(*m_originalPos, fTimeLeft);
        } else if (m_fGapCount > gap) {
            HeadFor(NextSwing(), gap);
        }
    }

    /// Puts the camera back at rest, if it was being shaken.
    void Settle(engine::Node& rCamera) {
        // Without a noted rest position the camera is left alone, so settling a clip that is not
        // shaking does not move it.
        if (m_originalPos) rCamera.SetLocalPosition(*m_originalPos);
        m_originalPos = m_targetLocalPos = std::nullopt;
        m_fGapCount = 0;
        m_bExit = false;
    }

private:
    void HeadFor(Vec3 v3Target, float fSeconds) {
        m_targetLocalPos = v3Target;
        m_fTargetGap = fSeconds;
        m_fGapCount = 0;
    }

    // Degrees, up to 90 either way times randomness: at 0.1 that is at most 9.
    float Deviation() const { return randomness * static_cast<float>(engine::RandomInt(-90, 90)); }

    // Turns about half a circle from the last swing, so that the camera crosses to the other side:
    // from 0 with a deviation of 5 the angle becomes -175. Needs m_originalPos, which Shake sets
    // before calling, to keep the camera's depth.
    Vec3 NextSwing() {
        ang = ang - 180 + Deviation();
        const engine::Vec2 v2Swing = engine::Rotated(engine::Vec2(glm::length(strength), 0), ang);
        // A turn about the vertical axis, seen from the front.
        return {v2Swing.x * std::cos(Deviation() * engine::kRadiansPerDegree), v2Swing.y, m_originalPos->z};
    }

    /// Seconds between swings.
    float gap = 0.1f;
    float randomness = 0.1f;
    // Only its length counts, not its direction: (3, 4) swings as far as (5, 0).
    engine::Vec2 strength;

    std::optional<Vec3> m_originalPos;
    std::optional<Vec3> m_targetLocalPos;
    // Seconds since the last change of target, or since the shake began.
    float m_fGapCount = 0;
    float m_fTargetGap = 0;
    // The direction of the last swing in degrees. Settle leaves it, so a later shake carries on
    // from it.
    float ang = 0;
    bool m_bExit = false;
};

using CameraShakeClip = engine::Clip<CameraShakeBehaviour>;

class CameraShakeTrack : public engine::ClipTrack<engine::Camera, CameraShakeClip> {
public:
    void Evaluate(engine::Director& rDirector, float fDeltaTime) override {
        // A director that is evaluated without playing, as for the opening frame, shakes nothing.
        CameraShakeClip* pDue = rDirector.IsPlaying() ? ClipAt(rDirector.PlayTime()) : nullptr;
        // Settling comes before shaking: when one clip follows another directly, the new one must
        // find the camera at rest, or it would note a swung position as its rest.
        SettleAllBut(pDue);
        if (pDue && target_) pDue->Shake(target_->GetNode(), fDeltaTime, pDue->end - rDirector.PlayTime());
    }

    void OnPause() override { SettleAllBut(nullptr); }
    void OnStop() override { SettleAllBut(nullptr); }

private:
    void SettleAllBut(const CameraShakeClip* pShaking) {
        for (CameraShakeClip& rClip : clips_) {
            if (&rClip != pShaking && target_) rClip.Settle(target_->GetNode());
        }
    }
};

}  // namespace TimelineTrackKinds
