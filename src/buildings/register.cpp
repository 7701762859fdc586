#include "buildings/register.h"

#include "buildings/trade/exchange_operation_show.h"
#include "engine/scene/registry.h"

void RegisterBuildings(engine::Registry& registry) {
    registry.Add<CExchangeOperationShow>();
}
