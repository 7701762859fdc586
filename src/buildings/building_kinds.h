#pragma once

#include "buildings/building_base.h"
#include "buildings/kinds/farmland_and_pen.h"
#include "buildings/kinds/furnace.h"
#include "buildings/kinds/production.h"
#include "buildings/kinds/rent_building.h"
#include "buildings/kinds/sale_building.h"

/// The workbench. The crafting window runs the making itself; the bench only opens it and keeps its upgrades.
class CBuilding_Make final : public CBuildingBase {
protected:
    float CalculateInputProgress(int) const override { return 0; }
    bool OnCreate() override {
        SetSwitchQuietly(true);
        return true;
    }
    void OnReqOperate() override;
};

/// The workshop where parts are fitted to weapons.
class CBuilding_Refit final : public CBuildingBase {
protected:
    void OnReqOperate() override;
};

/// A tent: its slots add up to the number of workers the player may keep.
class CBuilding_Tent final : public CBuildingBase {
protected:
    void OnReqOperate() override;
};
