#pragma once

#include "combat/fight/fight_obj.h"
#include "core/mono_launch.h"
#include "data/language_mgr.h"
#include "engine/base/subscriptions.h"
#include "engine/render/renderer.h"
#include "engine/scene/schema.h"

class CUISliderFollow;

/// The plate over a creature or an ally: its name with its hit points in brackets, and a hit-point bar. It takes the
/// teammate look when the creature fights in the player's camp. A calm creature at full health, and a dead one, show
/// only the name.
class CUIMonsterInfo : public engine::Component, public IMonoLaunchHandler, public ILanguageChangeHandler {
public:
    enum class eUnitType { Enemy, Teamate };

    static void Describe(engine::Schema<CUIMonsterInfo>& /*schema*/) {}

    /// Takes the name from the unit's row, or the name that the player gave a hired worker, and fits the plate to it.
    void RefreshName();
    /// The name with the hit points now in brackets; nothing without a fight object.
    void RefreshNameWithHP();
    /// The bar at the share of hit points left, within the share that the maximum's gain allows.
    void RefreshHP();
    /// False at 0 hit points; else true unless the creature is calm and unhurt.
    bool CheckVisible() const;
    void ShowOnlyName();
    void ShowAll();
    /// "Root_Teamate" for a teammate, else "Root_Enemy"; none when the template lacks it.
    engine::Node* GetRoot() const;
    eUnitType type() const { return m_eType; }
    /// What its shown pictures cover now, kept from frame to frame while the plate only moves; none when nothing of it
    /// is shown.
    std::optional<engine::Rect> ShownArea() const { return m_shown.Of(GetNode()); }

    engine::Node& sceneObject() const override { return GetNode(); }
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchRelease() override;
    void OnMonoLaunchActive() override;
    /// Names it again in the new language.
    void OnLanguageChange(LanguageEnum eLanguage) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    void OnHPChange(int nValue);
    void OnStateEnter(IFightObj::eFightObjState eState);
    engine::Routine RefreshNameCoroutine();
    void FitPlate() const;

    engine::Ref<CFightObj> m_pFightObj;
    /// Its listening to the fight object, from the launch's creation to its release.
    engine::Subscriptions m_subscriptions;
    engine::Ref<CUISliderFollow> m_pHPSlider;
    std::string m_szName;
    eUnitType m_eType = eUnitType::Enemy;
    bool m_bInitialize = false;
    bool m_bSubscribed = false;
    mutable engine::DrawnArea m_shown;
};
