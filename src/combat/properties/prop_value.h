#pragma once

/// The parts of a property's value. `AfterCul` is the final value, which is computed and never stored.
enum class ePropValueType { Original = 1, Gain, Percent, AfterCul };

/// A base value with a flat gain, and a percentage on both.
class CPropValue {
public:
    /// `AfterCul` is (base + gain) x (1 + percent / 100), cut to a whole number, and 0 at a factor of 0 or below.
    int GetValue(ePropValueType eType) const;
    /// Refuses `AfterCul` with an error line.
    void SetValue(ePropValueType eType, int nNum);

private:
    int m_nOriginalValue = 0;
    int m_nGainValue = 0;
    int m_nPercentValue = 0;
};

/// What a read of a value gives: the final maximum of hit points is never below 1, also where the key is missing.
int ReadPropValue(const CPropValue* pValue, ePropValueType eType, int nKey, int nDefault);

/// An amount for one part of a value.
struct sPropValueNode {
    ePropValueType eType = ePropValueType::Original;
    int nValue = 0;
};

/// The keys that the code knows; tables may use others. Those that begin with `s_` hold thousandths of a second, a
/// world unit or a degree.
struct DPropertyKey {
    static constexpr int hp_shangxian = 1;        ///< Maximum hit points.
    static constexpr int hp_dangqian = 2;         ///< Current hit points.
    static constexpr int s_shengyin_radius = 51;  ///< How far an attack is heard.
    static constexpr int duiyou_shangxian = 52;   ///< Most teammates.

    static constexpr int s_yisu_paobu = 101;          ///< Normal speed.
    static constexpr int s_yisu_xunluo = 102;         ///< Speed on patrol.
    static constexpr int s_yisu_gongji = 103;         ///< Speed while attacking.
    static constexpr int s_yisufenge_zoupao = 104;    ///< The speed at which a walk turns into a run.
    static constexpr int s_yisu_pingyi = 105;         ///< Speed sideways.
    static constexpr int s_yisu_gongrenbanyun = 106;  ///< Speed of a laden worker.
    static constexpr int s_yisu_duizhi = 107;         ///< Speed while confronting.
    static constexpr int s_yisu_jiasupao = 108;       ///< Sprint speed.

    static constexpr int gongji_gongjili_min = 201;     ///< Power of an uncharged attack.
    static constexpr int gongji_gongjili_max = 202;     ///< Power of a fully charged one.
    static constexpr int s_gongji_xulishijian = 203;    ///< Wind-up time.
    static constexpr int s_gongji_houyaoshijian = 204;  ///< Recovery time.
    static constexpr int s_gongji_juli = 205;           ///< Reach.
    static constexpr int s_gongji_jiaodu_qishi = 206;   ///< The aiming sector at the start of a charge.
    static constexpr int s_gongji_jiaodu_jieshu = 207;  ///< The aiming sector at its end.
    static constexpr int gongji_zongzengyi = 210;       ///< Damage gain of every hit, in percent.
    static constexpr int s_gongji_lianfashesu = 211;    ///< Time between the shots of a burst.
    static constexpr int s_gongji_feixingsudu = 212;    ///< Added to a projectile's speed.

    static constexpr int fangyu_fangyuli = 301;  ///< Defence, as the item tables state it; no rule reads it.

    static constexpr int s_tili_time_gap = 401;               ///< The rest after which energy comes back.
    static constexpr int s_tili_cur = 402;                    ///< Energy.
    static constexpr int s_tili_max = 403;                    ///< Maximum energy.
    static constexpr int s_tili_value_add = 404;              ///< Energy regained in a second.
    static constexpr int s_tili_value_reduceByAttack = 405;   ///< Energy for an attack, a placing or a throw.
    static constexpr int s_tili_value_reduceByFastRun = 406;  ///< Energy for a step of a sprint.
    static constexpr int s_jie_cur = 411;                     ///< Hunger; eating raises it.
    static constexpr int s_jie_max = 412;
    static constexpr int s_jie_value_reduce = 413;  ///< Lost in each clock gap.
    static constexpr int s_jingli_cur = 421;        ///< Mind.
    static constexpr int s_jingli_max = 422;
    static constexpr int s_jingli_value_reduce = 423;  ///< Lost in each clock gap.

    // A turret's durability, power, piercing, magazine, accuracy, reload time, shot speed and rate of fire.
    static constexpr int tafang_naijiu = 500;
    static constexpr int tafang_gongji_gongjili = 501;
    static constexpr int tafang_gongji_pojia = 502;
    static constexpr int tafang_gongji_danjiarongliang = 503;
    static constexpr int s_tafang_gongji_jingzhundu = 504;
    static constexpr int s_tafang_gongji_huandanshijian = 505;
    static constexpr int s_tafang_gongji_feixingsudu = 506;
    static constexpr int s_tafang_gongji_shesu = 507;
};

/// The speed of a character that lacks a speed property, in thousandths.
inline constexpr int kDefaultMoveSpeed = 500;
