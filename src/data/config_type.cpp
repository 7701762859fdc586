/*
 * Maps each table slot to the CSV file it is read from and to the column that holds the key of its
 * rows. It is one switch without state, so it can be called at any time and in any order. A slot
 * that gives only a file name takes the default key column of sTableFile, `Id`. The views point at
 * string literals and never expire.
 */
#include "data/config_type.h"

sTableFile GetTableFile(eGameConfigType eType) {
    using enum eGameConfigType;
    switch (eType) {
        case Materiel: return {"Material.csv"};
        case Equipment: return {"Equipment.csv"};
        case Animal: return {"Animal.csv"};
        // The column name must match the table's head letter for letter, since CCSVNode looks
        // names up by exact text: `GroupID` here and `GroupId` for Action are different columns,
        // and a name that the head lacks reads as empty in every row.
        case Condition: return {"Condition.csv", "GroupID"};
        case Action: return {"Action.csv", "GroupId"};
        case Buff: return {"Buff.csv"};
        case Effect: return {"Effect.csv"};
        case Drop: return {"Drop.csv"};
        case DropRandom: return {"DropRandom.csv", "GroupID"};
        case Exchange: return {"Exchange.csv"};
        case Unit: return {"Unit.csv"};
        case Scene: return {"Scene.csv"};
        case Reply: return {"Reply.csv"};
        case Make: return {"Make.csv", "MaterialID"};
        case MakeOverride: return {"MakeOverride.csv", "MaterialID"};
        case Farmland: return {"Farmland.csv", "MaterialID"};
        case Fertilizer: return {"Fertilizer.csv"};
        case SceneEvent: return {"SceneEvent.csv"};
        case Task: return {"Task.csv"};
        case TaskTrigger: return {"TaskTrigger.csv"};
        case Character: return {"Character.csv"};
        case Talk: return {"Talk.csv"};
        case Worker: return {"Worker.csv"};
        case Tool: return {"Tool.csv"};
        case Produce: return {"Produce.csv", "BuildingID"};
        case Army: return {"Army.csv", "GroupId"};
        case Avatar: return {"Avatar.csv"};
        case AvatarResource: return {"AvatarResource.csv"};
        case Camp: return {"Camp.csv"};
        case DefaultWeapon: return {"DefaultWeapon.csv", "CustomID"};
        case Hire: return {"Hire.csv"};
        case Letter: return {"Letter.csv"};
        case Talent: return {"Talent.csv"};
        case Bait: return {"Bait.csv"};
        case Information: return {"Information.csv"};
        case BuildingSale: return {"BuildingSale.csv"};
        case Sale: return {"Sale.csv"};
        case Boxing: return {"Boxing.csv", "GroupID"};
        case PersonLibrary: return {"PersonLibrary.csv", "GroupID"};
        case Recovery: return {"Recovery.csv", "GroupID"};
        case Furnace: return {"Furnace.csv", "MaterialID"};
        case Dismantle: return {"Dismantle.csv", "MaterialId"};
        case Mount: return {"Mount.csv"};
        case Building: return {"Building.csv"};
        // File names are written out rather than derived from the enumerators: this one has an
        // underscore that its slot lacks.
        case PayDiamond: return {"Pay_Diamond.csv"};
        case SceneManual: return {"SceneManual.csv", "BelongScene"};
        case Refit: return {"Refit.csv"};
        case Rent: return {"Rent.csv"};
        case Furniture: return {"Furniture.csv"};
        case BuildingUpgrade: return {"BuildingUpgrade.csv"};
        case InformationTalk: return {"InformationTalk.csv"};
        case LAN: return {"LAN.csv"};
        case Hunter: return {"Hunter.csv"};
        case TalentLimit: return {"TalentLimit.csv"};
        case ChallegeCount: return {"ChallegeCount.csv"};
        // Slots 45 and 56 and the End mark come here. The key column still reads `Id` then, so
        // only the empty name tells that there is no table.
        default: return {};
    }
}
