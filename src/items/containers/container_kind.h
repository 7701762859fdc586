#pragma once

/// The containers that an owner may have, one of each. 5 is not used.
enum class eContainerTypeEnum {
    Bag = 0,
    Equipment = 1,
    Drop = 2,
    Wallet = 3,
    Sale = 4,
    Blueprint = 6,
    Map = 7,
    EXP = 8,
    MakePart = 9,
    Mount = 10,
};
