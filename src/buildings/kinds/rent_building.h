#pragma once

#include "buildings/building_base.h"
#include "core/events.h"

/// The door of a rental room. Every morning the room earns its rent, more for the furniture in it and for the talents
/// of the paid worker who runs it, and the coins go to the player, whether the door stands at a point or not.
class CBuilding_Rent final : public CBuildingBase, public BaseCore::IEventExecuteSink {
public:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

protected:
    void OnRelease() override { Events::UnSub(this, eMSG::Clock_Night_Exit); }
    void OnActive() override { Events::Sub(this, eMSG::Clock_Night_Exit); }
    void OnShutDown() override { Events::UnSub(this, eMSG::Clock_Night_Exit); }
    void OnReqOperate() override;

private:
    /// The coins of this morning's rent.
    int MorningRent(int nRentID) const;
    void PayRent();
};
