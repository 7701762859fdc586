/*
 * Describes the tuning records of the networked creatures to the engine's schema, so that values
 * set on a template reach the C++ fields. Each method first takes over the fields of its base
 * record and then ties a text key to each field of its own. The methods share no state and do not
 * call one another, so a change to one record leaves its siblings alone. A field missing here
 * still exists with its default from the header, but the schema is not told of it.
 */
#include "lan/ai/machine/ai_data.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"

namespace LAN {

// Adds no keys of its own, so the chain from any creature's record passes through here to CAIData.
// The records without a Describe of their own find this one by name lookup, and it takes a schema
// of CLanAIData. A field added to CLanAIData_DaYeZhu, for example, needs a Describe in that class
// before it is described.
void CLanAIData::Describe(engine::Schema<CLanAIData>& schema) {
    schema.Inherit<CAIData>();
}

void CLanAIData_BianYiNiu::Describe(engine::Schema<CLanAIData_BianYiNiu>& schema) {
    // A static Describe hides the one in its base class and C++ does not chain the two, so the
    // base fields come in only through this call.
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_AddBuff_TimeGap", &CLanAIData_BianYiNiu::Custom_AddBuff_TimeGap);
    // The default is 0, which adds nothing, so a template that sets only the time gap still gives
    // no buff.
    schema.Field("Custom_AddBuff_ID", &CLanAIData_BianYiNiu::Custom_AddBuff_ID);
}

// The keys and defaults equal those of CLanAIData_BianYiNiu, but the two classes are siblings with
// separate members. A new default in one does not carry over to the other.
void CLanAIData_DuJiaoShou::Describe(engine::Schema<CLanAIData_DuJiaoShou>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_AddBuff_TimeGap", &CLanAIData_DuJiaoShou::Custom_AddBuff_TimeGap);
    schema.Field("Custom_AddBuff_ID", &CLanAIData_DuJiaoShou::Custom_AddBuff_ID);
}

void CLanAIData_BianYi_FengChao::Describe(engine::Schema<CLanAIData_BianYi_FengChao>& schema) {
    schema.Inherit<CLanAIData>();
    // The key stands for a scene object and not for a list: the creatures are its children, so
    // adding one to the group needs no change here.
    schema.Field("Custom_Call_Parent", &CLanAIData_BianYi_FengChao::Custom_Call_Parent);
    schema.Field("Custom_Call_Gap", &CLanAIData_BianYi_FengChao::Custom_Call_Gap);
    schema.Field("Custom_Call_Num", &CLanAIData_BianYi_FengChao::Custom_Call_Num);
    // Adds to the timed releases instead of replacing them. With the defaults, three timed gaps
    // and five counted hits ask for 3 x 1 + 5 x 1 = 8 wasps.
    schema.Field("Custom_Call_HitNum", &CLanAIData_BianYi_FengChao::Custom_Call_HitNum);
}

void CLanAIData_BianYi_HuDie::Describe(engine::Schema<CLanAIData_BianYi_HuDie>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fTimeAttackJump", &CLanAIData_BianYi_HuDie::Custom_fTimeAttackJump);
    // Holds the number of a line, not its text; the line belongs to the end of the hiding,
    // although the name reads like its start.
    schema.Field("Custom_nHeadTalkIDAtHide", &CLanAIData_BianYi_HuDie::Custom_nHeadTalkIDAtHide);
    schema.Field("Custom_fTimeTransitionHide", &CLanAIData_BianYi_HuDie::Custom_fTimeTransitionHide);
    schema.Field("Custom_nValueTransitionHide", &CLanAIData_BianYi_HuDie::Custom_nValueTransitionHide);
    schema.Field("Custom_listHidePosition", &CLanAIData_BianYi_HuDie::Custom_listHidePosition);
}

void CLanAIData_CiQiu::Describe(engine::Schema<CLanAIData_CiQiu>& schema) {
    schema.Inherit<CLanAIData>();
    // Whole degrees, so a smaller number means a denser ring: 30 spaces 12 quills over a full
    // circle, 45 spaces 8.
    schema.Field("Custom_nSpawnAmmoAngleGap", &CLanAIData_CiQiu::Custom_nSpawnAmmoAngleGap);
    schema.Field("Custom_fAmmoFlyDist", &CLanAIData_CiQiu::Custom_fAmmoFlyDist);
    schema.Field("Custom_fAmmoFlySpeed", &CLanAIData_CiQiu::Custom_fAmmoFlySpeed);
    schema.Field("Custom_fAmmoFlyWidth", &CLanAIData_CiQiu::Custom_fAmmoFlyWidth);
}

void CLanAIData_DaHua::Describe(engine::Schema<CLanAIData_DaHua>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fCallTimeGap", &CLanAIData_DaHua::Custom_fCallTimeGap);
    schema.Field("Custom_Call_Parent", &CLanAIData_DaHua::Custom_Call_Parent);
    // The limit is compared with the creatures that are out, not with calls made. At 3, a call is
    // held back with three out and possible again with two. At the default 0 the count is always
    // at least the limit, so nothing is summoned until a template raises it.
    schema.Field("Custom_nCallNumLimit", &CLanAIData_DaHua::Custom_nCallNumLimit);
    schema.Field("Custom_fThrowTimeGap", &CLanAIData_DaHua::Custom_fThrowTimeGap);
    // Bounds each axis by itself, so the area is a square. With 0.3 and a target at (2, 5), x runs
    // from 1.7 to 2.3 and y from 4.7 to 5.3, and a corner lies about 0.42 away.
    schema.Field("Custom_Fight_SpawnOffset", &CLanAIData_DaHua::Custom_Fight_SpawnOffset);
    schema.Field("Custom_nHideAddBuffID", &CLanAIData_DaHua::Custom_nHideAddBuffID);
    schema.Field("Custom_fDiCiTimeGap", &CLanAIData_DaHua::Custom_fDiCiTimeGap);
}

// Has no call timer or limit, unlike CLanAIData_DaHua, because the fall of the spider itself
// brings out the young.
void CLanAIData_DaZhiZhu::Describe(engine::Schema<CLanAIData_DaZhiZhu>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_Call_Parent", &CLanAIData_DaZhiZhu::Custom_Call_Parent);
    schema.Field("Custom_listSpawnPoint", &CLanAIData_DaZhiZhu::Custom_listSpawnPoint);
}

void CLanAIData_EGui::Describe(engine::Schema<CLanAIData_EGui>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_nHideAddBuffID", &CLanAIData_EGui::Custom_nHideAddBuffID);
    schema.Field("Custom_fHideTimeKeep", &CLanAIData_EGui::Custom_fHideTimeKeep);
}

void CLanAIData_FaDianJi::Describe(engine::Schema<CLanAIData_FaDianJi>& schema) {
    schema.Inherit<CLanAIData>();
    // A larger number makes charging slower, since it is the divisor: at 20 each counted hit adds
    // 0.05, and twenty hits fill the bar if nothing drains meanwhile.
    schema.Field("Custom_nHitCountSpawn", &CLanAIData_FaDianJi::Custom_nHitCountSpawn);
    schema.Field("Custom_Call_Parent", &CLanAIData_FaDianJi::Custom_Call_Parent);
    schema.Field("Custom_SpawnPoint", &CLanAIData_FaDianJi::Custom_SpawnPoint);
    // The header only forward-declares SpriteRenderer; the full type comes from the include at the
    // top of this file.
    schema.Field("Custom_pEnergyBar", &CLanAIData_FaDianJi::Custom_pEnergyBar);
    // A factor on a fixed step, not an amount of energy. At 0.5 each step takes 0.5 x 0.02 = 0.01,
    // so a full bar lasts 100 steps; at the default 0 nothing drains.
    schema.Field("Custom_fEnergyReduce", &CLanAIData_FaDianJi::Custom_fEnergyReduce);
}

// CLanAI_GuYong_Dog_Out refers to a CAIData_GuYong_Dog_Out, which is a different type from this
// record. Changing a field or default here does not change what that class holds.
void CLanAIData_GuYong_Dog_Out::Describe(engine::Schema<CLanAIData_GuYong_Dog_Out>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fViewRange", &CLanAIData_GuYong_Dog_Out::Custom_fViewRange);
    schema.Field("Custom_fTipsExitDist", &CLanAIData_GuYong_Dog_Out::Custom_fTipsExitDist);
    schema.Field("Custom_fBack2CharacterDist", &CLanAIData_GuYong_Dog_Out::Custom_fBack2CharacterDist);
}

void CLanAIData_HaoZhu::Describe(engine::Schema<CLanAIData_HaoZhu>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fChangeRotateAttackHPPercent", &CLanAIData_HaoZhu::Custom_fChangeRotateAttackHPPercent);
    schema.Field("Custom_fRotateAttackSeekStopDist", &CLanAIData_HaoZhu::Custom_fRotateAttackSeekStopDist);
    schema.Field("Custom_fSpawnAmmoTimeGap", &CLanAIData_HaoZhu::Custom_fSpawnAmmoTimeGap);
    schema.Field("Custom_nSpawnAmmoAngleGap", &CLanAIData_HaoZhu::Custom_nSpawnAmmoAngleGap);
    schema.Field("Custom_fAmmoFlyDist", &CLanAIData_HaoZhu::Custom_fAmmoFlyDist);
    schema.Field("Custom_fAmmoFlySpeed", &CLanAIData_HaoZhu::Custom_fAmmoFlySpeed);
    schema.Field("Custom_fAmmoFlyWidth", &CLanAIData_HaoZhu::Custom_fAmmoFlyWidth);
}

void CLanAIData_HaoZhuWang::Describe(engine::Schema<CLanAIData_HaoZhuWang>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fTimeGapCall", &CLanAIData_HaoZhuWang::Custom_fTimeGapCall);
    schema.Field("Custom_Call_Parent", &CLanAIData_HaoZhuWang::Custom_Call_Parent);
    // This key and the next have the same type, so swapping their member pointers would still
    // compile and would quietly exchange the two numbers.
    schema.Field("Custom_nCallNum_OnePlayer", &CLanAIData_HaoZhuWang::Custom_nCallNum_OnePlayer);
    schema.Field("Custom_nCallNum_TwoPlayer", &CLanAIData_HaoZhuWang::Custom_nCallNum_TwoPlayer);
    schema.Field("Custom_listSpawnPoint", &CLanAIData_HaoZhuWang::Custom_listSpawnPoint);
    schema.Field("Custom_fTimeGapRotateAttack", &CLanAIData_HaoZhuWang::Custom_fTimeGapRotateAttack);
    schema.Field("Custom_fSpawnAmmoTimeGap", &CLanAIData_HaoZhuWang::Custom_fSpawnAmmoTimeGap);
    schema.Field("Custom_nSpawnAmmoAngleGap", &CLanAIData_HaoZhuWang::Custom_nSpawnAmmoAngleGap);
}

void CLanAIData_HuoYan::Describe(engine::Schema<CLanAIData_HuoYan>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fTimeGapAttackThrow", &CLanAIData_HuoYan::Custom_fTimeGapAttackThrow);
    schema.Field("Custom_fTimeGapAttack2", &CLanAIData_HuoYan::Custom_fTimeGapAttack2);
    // How long one stream lasts, whereas the gap above belongs to the timer that starts it; the
    // two are tuned apart.
    schema.Field("Custom_fTimeKeepAttack2", &CLanAIData_HuoYan::Custom_fTimeKeepAttack2);
    schema.Field("Custom_fTimeGapAttack2CheckTrigger", &CLanAIData_HuoYan::Custom_fTimeGapAttack2CheckTrigger);
}

void CLanAIData_JuWen::Describe(engine::Schema<CLanAIData_JuWen>& schema) {
    schema.Inherit<CLanAIData>();
    // The flight and the second strike each have their own distance and timer, so tuning one pair
    // leaves the other attack as it was.
    schema.Field("Custom_fDistSeekFlyAttack", &CLanAIData_JuWen::Custom_fDistSeekFlyAttack);
    schema.Field("Custom_fTimeGapFlyAttack", &CLanAIData_JuWen::Custom_fTimeGapFlyAttack);
    schema.Field("Custom_fDistSeekAttack", &CLanAIData_JuWen::Custom_fDistSeekAttack);
    schema.Field("Custom_fTimeGapAttack", &CLanAIData_JuWen::Custom_fTimeGapAttack);
}

void CLanAIData_Kaishu::Describe(engine::Schema<CLanAIData_Kaishu>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fChangeRotateAttackHPPercent", &CLanAIData_Kaishu::Custom_fChangeRotateAttackHPPercent);
    // A CRandomNum and not a plain number, so the distance is drawn and can differ from one flight
    // to the next.
    schema.Field("Custom_pHideFleeDist", &CLanAIData_Kaishu::Custom_pHideFleeDist);
    schema.Field("Custom_fDistHideEnd", &CLanAIData_Kaishu::Custom_fDistHideEnd);
    schema.Field("Custom_fTimeCountHideEnd", &CLanAIData_Kaishu::Custom_fTimeCountHideEnd);
}

void CLanAIData_LiuHuangChong::Describe(engine::Schema<CLanAIData_LiuHuangChong>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fTimeGapMultiAttack", &CLanAIData_LiuHuangChong::Custom_fTimeGapMultiAttack);
    // The length of the list sets the number of shots: five nodes give five shots, and an empty
    // list gives none.
    schema.Field("Custom_listMultiAttackAngle", &CLanAIData_LiuHuangChong::Custom_listMultiAttackAngle);
    schema.Field("Custom_fDistMultiAttackSeek", &CLanAIData_LiuHuangChong::Custom_fDistMultiAttackSeek);
    schema.Field("Custom_fTimeGapAreaAttack", &CLanAIData_LiuHuangChong::Custom_fTimeGapAreaAttack);
    // The header gives this text a prefab name as its default, so a template that leaves the key
    // alone still has a cloud to name.
    schema.Field("Custom_szAreaAttackSpawnPrefab", &CLanAIData_LiuHuangChong::Custom_szAreaAttackSpawnPrefab);
    schema.Field("Custom_pMonsterSpawnRoot", &CLanAIData_LiuHuangChong::Custom_pMonsterSpawnRoot);
}

void CLanAIData_Lu_BianYi::Describe(engine::Schema<CLanAIData_Lu_BianYi>& schema) {
    schema.Inherit<CLanAIData>();
    // The trigger is one fixed distance, while the two distances below it are drawn from a
    // CRandomNum.
    schema.Field("Flee_fDistTriggerWalkAway", &CLanAIData_Lu_BianYi::Flee_fDistTriggerWalkAway);
    schema.Field("Flee_fDistWalkAway", &CLanAIData_Lu_BianYi::Flee_fDistWalkAway);
    schema.Field("Flee_fDistRunAway", &CLanAIData_Lu_BianYi::Flee_fDistRunAway);
    schema.Field("Custom_nHitBuff", &CLanAIData_Lu_BianYi::Custom_nHitBuff);
}

void CLanAIData_Muzhizhu::Describe(engine::Schema<CLanAIData_Muzhizhu>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_Call_Parent", &CLanAIData_Muzhizhu::Custom_Call_Parent);
    schema.Field("Custom_fTimeCall", &CLanAIData_Muzhizhu::Custom_fTimeCall);
    schema.Field("Custom_nReduceHpCall", &CLanAIData_Muzhizhu::Custom_nReduceHpCall);
    schema.Field("Custom_listSpawnPoint", &CLanAIData_Muzhizhu::Custom_listSpawnPoint);
}

void CLanAIData_ShanDianQuan::Describe(engine::Schema<CLanAIData_ShanDianQuan>& schema) {
    schema.Inherit<CLanAIData>();
    // A lower bound on the time between strikes: the default 0.5 allows at most about two a
    // second.
    schema.Field("Custom_fTimeGapAttack", &CLanAIData_ShanDianQuan::Custom_fTimeGapAttack);
    schema.Field("Custom_nCampID", &CLanAIData_ShanDianQuan::Custom_nCampID);
}

void CLanAIData_ShiYuan::Describe(engine::Schema<CLanAIData_ShiYuan>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fTimeGapFarAttack", &CLanAIData_ShiYuan::Custom_fTimeGapFarAttack);
    schema.Field("Custom_fTimeGapFlyAttack", &CLanAIData_ShiYuan::Custom_fTimeGapFlyAttack);
    schema.Field("Custom_fFlyAttackSeekDist", &CLanAIData_ShiYuan::Custom_fFlyAttackSeekDist);
    schema.Field("Custom_fDistCallSeek", &CLanAIData_ShiYuan::Custom_fDistCallSeek);
    // Chosen by the ape's targets, not by the players in the room as in CLanAIData_HaoZhuWang.
    // With two players present and only one of them a target, the ape uses this number, while the
    // boar king does not use its own.
    schema.Field("Custom_nCallNum_OnePlayer", &CLanAIData_ShiYuan::Custom_nCallNum_OnePlayer);
    schema.Field("Custom_nCallNum_TwoPlayer", &CLanAIData_ShiYuan::Custom_nCallNum_TwoPlayer);
    schema.Field("Custom_listSpawnPoint", &CLanAIData_ShiYuan::Custom_listSpawnPoint);
    schema.Field("Custom_pCallRoot_Liuhuangchong", &CLanAIData_ShiYuan::Custom_pCallRoot_Liuhuangchong);
    schema.Field("Custom_pCallRoot_Liuhuangchongdead", &CLanAIData_ShiYuan::Custom_pCallRoot_Liuhuangchongdead);
}

void CLanAIData_XiangWeiXie::Describe(engine::Schema<CLanAIData_XiangWeiXie>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fSeekShowDelayTime", &CLanAIData_XiangWeiXie::Custom_fSeekShowDelayTime);
    schema.Field("Custom_fOnHitShowTime", &CLanAIData_XiangWeiXie::Custom_fOnHitShowTime);
    schema.Field("Custom_pHideUIRoot", &CLanAIData_XiangWeiXie::Custom_pHideUIRoot);
}

// Derives from CLanAIData and not from CLanAIData_XiangWeiXie, which is why the three hiding keys
// are listed again. A field added to the common scorpion has to be added here too if the great one
// needs it.
void CLanAIData_XiangWeiXie_Boss::Describe(engine::Schema<CLanAIData_XiangWeiXie_Boss>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fSeekShowDelayTime", &CLanAIData_XiangWeiXie_Boss::Custom_fSeekShowDelayTime);
    schema.Field("Custom_fOnHitShowTime", &CLanAIData_XiangWeiXie_Boss::Custom_fOnHitShowTime);
    schema.Field("Custom_pHideUIRoot", &CLanAIData_XiangWeiXie_Boss::Custom_pHideUIRoot);
    schema.Field("Custom_fTimeCall", &CLanAIData_XiangWeiXie_Boss::Custom_fTimeCall);
    schema.Field("Custom_Call_Parent", &CLanAIData_XiangWeiXie_Boss::Custom_Call_Parent);
    schema.Field("Custom_listSpawnPoint", &CLanAIData_XiangWeiXie_Boss::Custom_listSpawnPoint);
    schema.Field("Custom_fTimeAttack2", &CLanAIData_XiangWeiXie_Boss::Custom_fTimeAttack2);
    schema.Field("Custom_fDistAttack2Seek", &CLanAIData_XiangWeiXie_Boss::Custom_fDistAttack2Seek);
    schema.Field("Custom_fTimeAttackFly", &CLanAIData_XiangWeiXie_Boss::Custom_fTimeAttackFly);
    schema.Field("Custom_fDistAttackFly", &CLanAIData_XiangWeiXie_Boss::Custom_fDistAttackFly);
}

void CLanAIData_XiaoHua::Describe(engine::Schema<CLanAIData_XiaoHua>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("attackDamage", &CLanAIData_XiaoHua::attackDamage);
    schema.Field("attackDelay", &CLanAIData_XiaoHua::attackDelay);
}

void CLanAIData_YeDan::Describe(engine::Schema<CLanAIData_YeDan>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fTimeGapAttackThrow", &CLanAIData_YeDan::Custom_fTimeGapAttackThrow);
}

// Repeats the three flight keys of CLanAIData_Lu_BianYi without its hit buff; the classes are
// unrelated, so each keeps its own values.
void CLanAIData_YeJi::Describe(engine::Schema<CLanAIData_YeJi>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Flee_fDistTriggerWalkAway", &CLanAIData_YeJi::Flee_fDistTriggerWalkAway);
    schema.Field("Flee_fDistWalkAway", &CLanAIData_YeJi::Flee_fDistWalkAway);
    schema.Field("Flee_fDistRunAway", &CLanAIData_YeJi::Flee_fDistRunAway);
}

void CLanAIData_ZhiZhuWang::Describe(engine::Schema<CLanAIData_ZhiZhuWang>& schema) {
    schema.Inherit<CLanAIData>();
    schema.Field("Custom_fCallTimeGap", &CLanAIData_ZhiZhuWang::Custom_fCallTimeGap);
    schema.Field("Custom_Call_Parent", &CLanAIData_ZhiZhuWang::Custom_Call_Parent);
    schema.Field("Custom_nCallNumLimit", &CLanAIData_ZhiZhuWang::Custom_nCallNumLimit);
    schema.Field("Custom_listSpawnPoint", &CLanAIData_ZhiZhuWang::Custom_listSpawnPoint);
    schema.Field("Custom_fThrowTimeGap", &CLanAIData_ZhiZhuWang::Custom_fThrowTimeGap);
    schema.Field("Custom_Call_MiniParent", &CLanAIData_ZhiZhuWang::Custom_Call_MiniParent);
}

}  // namespace LAN
