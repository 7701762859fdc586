#pragma once

#include <string_view>

/// The slots of the data centre. Tables load in this order; 45 and 56 hold no table.
enum class eGameConfigType {
    Begin = 0,
    Materiel = 0,
    Equipment,
    Animal,
    Condition,
    Action,
    Buff,
    Effect,
    Drop,
    DropRandom,
    Exchange,
    Unit,
    Scene,
    Reply,
    Make,
    MakeOverride,
    Farmland,
    Fertilizer,
    SceneEvent,
    Task,
    TaskTrigger,
    Character,
    Talk,
    Worker,
    Tool,
    Produce,
    Army,
    Avatar,
    AvatarResource,
    Camp,
    DefaultWeapon,
    Hire,
    Letter,
    Talent,
    Bait,
    Information,
    BuildingSale,
    Sale,
    Boxing,
    PersonLibrary,
    Recovery,
    Furnace,
    Dismantle,
    Mount,
    Building,
    PayDiamond,
    SceneManual = 46,
    Refit,
    Rent,
    Furniture,
    BuildingUpgrade,
    InformationTalk,
    LAN,
    Hunter,
    TalentLimit,
    ChallegeCount,
    End = 57,
};

/// Where a table comes from, and the column without which a row does not count.
struct sTableFile {
    std::string_view szName;
    std::string_view szKeyColumn = "Id";
};

/// The file of a slot; its name is empty when the slot holds no table.
sTableFile GetTableFile(eGameConfigType eType);
