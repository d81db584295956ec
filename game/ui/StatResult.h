#pragma once
#include <cstdint>

/// One possible outcome of a StatFunc: what it stands for, and how its weight drifts from
/// m_fWeight (right after it was picked) to m_fWeightEnd across a time window (tenths of a
/// second since the pick) and a window of draws since the pick.
template <class T>
struct StatResult {
    /// What the result stands for.
    T m_value{};
    /// The weight right after the result was picked.
    float m_fWeight = 1.0f;
    /// The weight the drift reaches.
    float m_fWeightEnd = 1.0f;
    /// The time window of the drift, in tenths of a second since the last pick.
    float m_fMinTime = 0.0f, m_fMaxTime = 0.0f;
    /// The draw-count window of the drift.
    int m_nMinTest = 0, m_nMaxTest = 0;
    /// The result is never picked.
    bool m_bInvalidResult = false;

    /// Sets everything but m_bInvalidResult.
    void Set(T value, float fWeight, float fWeightEnd, float fMinTime, float fMaxTime, int nMinTest,
             int nMaxTest) {
        m_value = value;
        m_fWeight = fWeight;
        m_fWeightEnd = fWeightEnd;
        m_fMinTime = fMinTime;
        m_fMaxTime = fMaxTime;
        m_nMinTest = nMinTest;
        m_nMaxTest = nMaxTest;
    }
};
