#pragma once

/// A bounded value for game rules: a minimum, a maximum and a current value kept between them
/// by the clamped arithmetic.
class EntityStat {
public:
    float m_fMinValue = 0.0f, m_fMaxValue = 0.0f, m_fCurrValue = 0.0f;

    EntityStat() = default;
    EntityStat(float fMin, float fMax, float fCurr) { Init(fMin, fMax, fCurr); }

    void Init(float fMin, float fMax, float fCurr);
    /// Current = the maximum times fPercent.
    void Reset(float fPercent);
    /// Brings current back between the minimum and the maximum.
    void Clamp();
    /// Floors current, maximum and minimum.
    void FloorValue();
    /// Adds to current, then clamps.
    void Add(float fValue);
    /// Subtracts from current, then clamps.
    void Minus(float fValue);
    /// Current is at the maximum.
    bool IsReachMax() const;
    /// Current is at the minimum and not above zero (never true for a minimum above zero).
    bool IsReachMin() const;
    /// A value between the minimum and the maximum from the current engine's random source.
    float RandomValue() const;

    /// The three fields added pairwise.
    EntityStat operator+(const EntityStat& o) const;
};
