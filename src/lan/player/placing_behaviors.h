#pragma once

#include "lan/combat/fight_data.h"
#include "player/behaviors/attack/placing_behaviors.h"
#include "player/behaviors/attack/use_item_behavior.h"
#include "player/behaviors/mount/mount_behavior.h"

class CCharacterStateBase;

namespace LAN {

class CLanEntity;
class CLanMainCharacter;

/// The networked player character that runs a behaviour's state, and its entity; null once released.
CLanMainCharacter* LanCharacterOf(const CCharacterStateBase* pState);
CLanEntity* LanEntityOf(const CCharacterStateBase* pState);

/// The player's own character's side of placing and throwing in a two-player game: what it reads and spends is this
/// machine's own player's, and the real object is made by the host, on every machine, from the networked template of
/// the item. The rules are the single-player ones.
template <class TBehavior>
class TLanPlacing : public TBehavior {
public:
    using TBehavior::TBehavior;

    bool CanActive(const engine::Any& obj, std::string& szReason) override;

protected:
    CEquipment* Shortcut() const override;
    int CurEnergy() const override;
    void SpendEnergy(int nValue) const override;
    int Prop(int nKey, int nDefault) const override;
    engine::Node* CharacterNode() const override;
    void Face(engine::Vec2 v2Dir) const override;
    void FacePoint(engine::Vec3 v3Point) const override;
    void Step(engine::Vec2 v2Dir, float fSpeed) const override;
    void StopGoing() const override {}
    void PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const override;
    CUIOperationPlace* Indicator() const override;
    engine::Slider* OperateBar() const override;
    void UseOneUnit(CEquipment& item) const override;

    /// The attack that the object carries: the item's own power at full strength, with this player's gains.
    sLanFightData ItemAttack(const CEquipment& item) const;
    CLanMainCharacter* Character() const { return LanCharacterOf(this->owner()); }
    CLanEntity* Entity() const { return LanEntityOf(this->owner()); }
};

/// Sets the item in the hand down on a free spot within reach; the host makes the trap there.
class CLanMainCharacterBehavior_Attack_Place final : public TLanPlacing<CMainCharacterBehavior_Attack_Place> {
private:
    void MakeObject(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed) override;
};

/// Throws the item in the hand at the marker, however far it is; the host makes it and flies it there.
class CLanMainCharacterBehavior_Attack_Throw final : public TLanPlacing<CMainCharacterBehavior_Attack_Throw> {
public:
    CLanMainCharacterBehavior_Attack_Throw();

private:
    void NothingToThrow(bool /*bNoItem*/) override { End(); }
    void MakeObject(CEquipment& item, engine::Vec3 v3From, engine::Vec3 v3To, float fFlySpeed) override;
};

/// Uses the item in the hand in this machine's own player's game once its bar is full.
class CLanMainCharacterBehavior_Attack_UseMaterial final : public CMainCharacterBehavior_Attack_UseMaterial {
private:
    CEquipment* Shortcut() const override;
    void Face(engine::Vec2 v2Dir) const override;
    void Walk(engine::Vec2 v2Dir) const override;
    void ShowFoot() const override;
    void HideFoot() const override;
    void PlayBody(eCharacterAnimationEnum eAnimation, float fSpeed) const override;
    engine::Slider* OperateBar() const override;
    engine::Uid UserUID() const override;
    int UserCustomID() const override;
    int CharacterCustomID() const override;
};

/// Rides the mount of this machine's own player's record; the other machine sees the mount, its animations and its
/// footprints through the character's relays.
class CLanMainCharacterBehavior_Mount_Base final : public CMainCharacterBehavior_Mount_Base {
public:
    CLanMainCharacterBehavior_Mount_Base();

private:
    void OnRelease() override;
    int RiderCustomID() const override;
    bool IsFighting() const override;
    bool CanShowMount(const sMountConfig& config) const override;
    void ShowMount(const sMountConfig& config) override;
    void HideMount() override;
    void PlayMount(const char* szAnimation, float fSpeed) override;
    void PlayRider(int nAnimation, float fSpeed) override;
    void RideStep(engine::Vec3 v3Dir, float fSpeed) override;
    bool PushFootprint(const std::string& szFootprint) override;
    void PopFootprint() override;
};

}  // namespace LAN
