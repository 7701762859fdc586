#pragma once

#include "combat/fight/fight_obj.h"
#include "core/mono_launch.h"
#include "data/language_mgr.h"
#include "engine/base/subscriptions.h"
#include "engine/scene/schema.h"

class CFightObj;
class CLifePart;
class CUISliderFollow;
namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

/// The hit points of the entity above it. It shows while the entity fights or is hurt, with the number beside it when
/// it is given a label for it.
class CUICharacterHP : public CLaunched<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CUICharacterHP>& schema);

    /// Hides the bar while the entity is unhurt and not fighting; else shows it with "current/maximum" beside it.
    void UpdateView();

    engine::Ref<engine::WorldText> m_pLb_HP;

    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override;

private:
    void OnEnabled() override;
    void OnLateFrame() override;

    engine::Ref<CFightObj> m_pFightObj;
    bool m_bInitilized = false;
    engine::Ref<CUISliderFollow> m_pSlider;
};

/// The energy of a character; it fades out while the energy is full.
class CUICharacterEnergy : public engine::Component, public IMonoLaunchHandler {
public:
    static void Describe(engine::Schema<CUICharacterEnergy>& schema);

    /// Hides the bar while the energy is full; else shows its share.
    void UpdateView();

    engine::Node& sceneObject() const override { return GetNode(); }
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchRelease() override;

    engine::Ref<CLifePart> m_pLifePart;
    engine::Ref<CUISliderFollow> m_pSlider;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnabled() override;

    bool m_bInit = false;
    bool m_bSubscribed = false;
    /// Its listening to the life part, from the launch's creation to its release.
    engine::Subscriptions m_subscriptions;
};

/// The player's name on a plate, in the chosen language; whichever entity carries it, it names the scene's current
/// character.
class CUICharacterName : public CLaunched<eMonoLaunchPriority::Default>, public ILanguageChangeHandler {
public:
    static void Describe(engine::Schema<CUICharacterName>& schema);

    void OnMonoLaunchActive() override { Refresh(); }
    void OnLanguageChange(LanguageEnum /*eLanguage*/) override { Refresh(); }

    engine::Ref<engine::WorldText> m_pLb_Name;
    engine::Ref<engine::SpriteRenderer> m_pBG;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    /// Names the current character and fits the plate to the name.
    void Refresh();
};

/// A bar that shows only while its fighter is in one fight state, and then the progress of that state.
class CUISliderFightState : public engine::Component {
public:
    /// Clamped to 0..1; the foreground is resized only when that changes.
    void SetValue(float fValue);
    float value() const { return m_value; }

    engine::Ref<engine::SpriteRenderer> m_pFG;
    engine::Ref<engine::Node> m_pContent;

protected:
    template <class T>
    static void DescribeParts(engine::Schema<T>& schema) {
        schema.Field("m_pFG", &T::m_pFG);
        schema.Field("m_pContent", &T::m_pContent);
    }
    CFightObj* FightObj() const { return m_pFightObj.Get(); }

    virtual IFightObj::eFightObjState ShownState() const = 0;
    virtual float Progress() const = 0;
    /// Whether the fighter wants this bar at all.
    virtual bool Applies() const { return true; }

private:
    void OnCreated() override;
    void OnFrame() override;

    float m_value = 0;
    engine::Ref<CFightObj> m_pFightObj;
    float m_fPreValue = -1;
    /// Whether the content shows, kept here so that a frame that leaves it as it is does not look into it: the bar
    /// alone shows and hides it.
    bool m_bContentShown = false;
    engine::Vec2 m_v2MaxSize{0, 0};
};

/// Counts down the time until a creature gives up its fight.
class CUISliderQuitFight final : public CUISliderFightState {
public:
    static void Describe(engine::Schema<CUISliderQuitFight>& schema) { DescribeParts(schema); }

private:
    IFightObj::eFightObjState ShownState() const override { return IFightObj::eFightObjState::Fight; }
    float Progress() const override;
};

/// Fills while a creature watches an intruder, up to the moment it attacks.
class CUISliderWarning final : public CUISliderFightState {
public:
    static void Describe(engine::Schema<CUISliderWarning>& schema) { DescribeParts(schema); }

private:
    IFightObj::eFightObjState ShownState() const override { return IFightObj::eFightObjState::Watching; }
    float Progress() const override;
    bool Applies() const override;
};
