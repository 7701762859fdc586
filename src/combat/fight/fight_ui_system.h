#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/object.h"

namespace engine {
class Node;
}

/// `MianYi` is immune, `GeDang` blocked, and `Attack_NormalCrit` a fully charged attack.
enum class eFightFlyTextEnum {
    MianYi,
    GeDang,
    ResistBuff,
    AddHP,
    Attack_Buff,
    Attack_Weakness,
    Attack_Normal,
    Attack_NormalCrit,
};
enum class eFightFlyTextHorDir { Left, Right };
enum class eScreenEffectBlood { Null, Slight, Normal, Heavy, End };

/// A floating damage text: its kind, which picks its look, the text, the side it drifts to, where it starts in the
/// world, and an optional scale.
struct sFightFlyTextData {
    eFightFlyTextEnum eEnum = eFightFlyTextEnum::MianYi;
    std::string szText{};
    eFightFlyTextHorDir eHorDir = eFightFlyTextHorDir::Left;
    engine::Vec3 v3StartPos{};
    bool bScalePercent = false;
    float fScalePercent = 0;
};

/// A floating kill-count text and where in the world it starts.
struct sKillCountTextData {
    std::string szText;
    engine::Vec3 pos{};
};

/// The texts and bars that fights put into the world.
class IFightUISystem : public engine::Object {
public:
    /// Makes the world canvases that hold what it shows; Release destroys them with all that they show.
    virtual bool Create() = 0;
    virtual void Release() = 0;
    /// Each shows one text at once, reusing one whose show has ended; nothing when its template cannot be made.
    virtual void PlayFightText(const sFightFlyTextData& pData) = 0;
    virtual void PlayKillCount(const sKillCountTextData& pData) = 0;
    /// On the game's screen-effect window; nothing while it is not open.
    virtual void PlayScreenBloodEffect(eScreenEffectBlood eStrength) = 0;
    /// Has the bar follow its owner at that offset.
    virtual void AddBuffPanel(engine::Node* pTargetGO, engine::Node* pPanelGO, engine::Vec3 v3Gap) = 0;
};

/// Through the fight system's service, while there is one.
void ShowFightText(const sFightFlyTextData& data);
