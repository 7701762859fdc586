#include "app/register.h"

void RegisterGame(engine::Registry&) {
    // TODO
}
