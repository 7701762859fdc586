/*
 * Turns rows of the two avatar tables into records: a look, which gathers resource ids, and a
 * resource, which holds one body part's pictures.
 */
#include "data/tables/avatar_config.h"

#include "data/row_reader.h"

void sAvatarConfig::ReadColumns(const CRowReader& row) {
    using enum sAvatarResourceConfig::eAvatarPart;
    row.Column("Id", nId);
    row.Column("ScaleIndex", fScaleIndex);
    // The part's value is the column's number: Tou reads "Res_11", BanShen_Lian "Res_51". Empty
    // cells add nothing, so a position in listResID does not tell the part.
    for (const auto ePart :
         {Tou, ShenTi, BeiBao, Weapon, BanShen_Lian, BanShen_WuGuan, BanShen_HuZi, BanShen_YanJing}) {
        const std::string szColumn = row.Numbered("Res", static_cast<int>(ePart));
        if (row.Has(szColumn)) listResID.push_back(row.Int(szColumn));
    }
}

void sAvatarResourceConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("Sex", eSex);
    row.Column("AvatarPart", ePart);
    row.Column("BelongEnum", listBelong);
    row.Column("Res_HalfBody", szRes_HalfBody);
    for (int n = 0; n < std::ssize(szRes_Scene); ++n) row.Column(row.Numbered("Res_Scene", n + 1), szRes_Scene[n]);
}
