/*
 * Fills camp and army records from their rows. The three camp lists are read independently, so one
 * id may stand in several of them.
 */
#include "data/tables/camp_config.h"

#include "data/row_reader.h"

void sCampConfig::ReadColumns(const CRowReader& row) {
    row.Column("Id", nId);
    row.Column("FriendList", listFriend);
    row.Column("EnemyList", listEnemy);
    row.Column("WatchingList", listWatching);
}

void sArmyConfig::ReadColumns(const CRowReader& row) {
    // Not a unique key: several rows may share a group, one for each kind of soldier.
    row.Column("GroupId", nGroupId);
    row.Text("Name", nStringName, szStringName);
    row.Text("Desc", nStringDesc, szStringDesc);
    row.Column("Icon_Weapon", szIcon_Weapon);
    row.Column("AvatarID", nAvatarID);
    row.Column("Power", nPower);
}
