#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ui/StatResult.h"

/// A weighted random picker over a list of results whose weights can drift with the time since
/// a result was last picked (STAT_TIME), with the draws since then (STAT_TEST), or both
/// (STAT_COMBO, the drift that has gone further wins). A result that has not come up for a
/// while grows more (or less) likely along a chosen curve until it is picked again.
/// Time is the current engine's real clock and the draw its one random source, so a run with
/// the same seed and frames picks the same results.
template <class T>
class StatFunc {
public:
    enum STAT_TYPE { STAT_NORMAL = 0, STAT_TIME = 1, STAT_TEST = 2, STAT_COMBO = 3 };
    enum STAT_FUNC { FUNC_LINEAR = 0, FUNC_SMOOTH = 1, FUNC_INV_COS = 2, FUNC_SIN = 3 };

    STAT_TYPE m_nType = STAT_NORMAL;
    /// The curve of the time drift and of the draw-count drift.
    STAT_FUNC m_nTimeInterpolation = FUNC_LINEAR, m_nStepsInterpolation = FUNC_LINEAR;
    std::vector<StatResult<T>> m_results;
    /// Per result: the time of its last pick (or of its addition), in ticks of 100 ns.
    std::vector<int64_t> m_ts;
    /// Per result: draws since its last pick.
    std::vector<int64_t> m_sc;

    void SetType(STAT_TYPE type) { m_nType = type; }
    void SetTimeInterpolationFunction(STAT_FUNC func) { m_nTimeInterpolation = func; }
    void SetStepsInterpolationFunction(STAT_FUNC func) { m_nStepsInterpolation = func; }

    /// Appends a result; its drift starts now.
    void AddResult(StatResult<T> res) {
        m_results.push_back(std::move(res));
        m_ts.push_back(NowTicks());
        m_sc.push_back(0);
    }
    void Clear() {
        m_results.clear();
        m_ts.clear();
        m_sc.clear();
    }
    int GetResultCount() const { return static_cast<int>(m_results.size()); }
    /// The result at an index (asserts that it exists).
    StatResult<T>& GetResult(int nIndex) {
        DW_ASSERT(nIndex >= 0 && nIndex < GetResultCount(),
                  "StatFunc::GetResult: index out of range; check GetResultCount() first");
        return m_results[static_cast<size_t>(nIndex)];
    }

    /// Draws one result (every result's draw count grows by one; the picked one's drift
    /// restarts), or none when there are no results.
    std::optional<StatResult<T>> TestStat() {
        if (m_results.empty()) return std::nullopt;
        const int64_t now = NowTicks();
        std::vector<float> weights(m_results.size(), 0.0f);
        float total = 0.0f;
        for (size_t i = 0; i < m_results.size(); ++i) {
            weights[i] = m_nType == STAT_NORMAL ? FixedWeight(i) : DriftedWeight(i, now);
            if (m_nType == STAT_NORMAL && m_results[i].m_bInvalidResult) continue;
            total += weights[i];
        }
        float target = total * Engine::Get().random().Value();
        for (size_t i = 0; i < m_results.size(); ++i) {
            if (m_nType == STAT_NORMAL && m_results[i].m_bInvalidResult) continue;
            target -= weights[i];
            if (weights[i] > 0.0f && target <= 0.0f) return Pick(i, now);
        }
        // Rounding (or nothing valid): the last result.
        return Pick(m_results.size() - 1, now);
    }

    /// The current engine's real time in ticks of 100 ns.
    static int64_t NowTicks() {
        return static_cast<int64_t>(Engine::Get().clock().unscaledTimeD() * 1e7);
    }

private:
    // STAT_NORMAL: the fixed weight, counting the draw for every valid result.
    float FixedWeight(size_t i) {
        if (m_results[i].m_bInvalidResult) return 0.0f;
        ++m_sc[i];
        return m_results[i].m_fWeight;
    }

    float DriftedWeight(size_t i, int64_t now) {
        const StatResult<T>& r = m_results[i];
        float weight = r.m_bInvalidResult ? 0.0f : r.m_fWeight;
        if ((m_nType == STAT_TIME || m_nType == STAT_COMBO) && !r.m_bInvalidResult &&
            m_ts[i] <= now) {
            const float t = static_cast<float>(static_cast<double>(now - m_ts[i]) * 1e-6);
            if (t >= r.m_fMaxTime)
                weight = r.m_fWeightEnd;
            else if (t >= r.m_fMinTime)
                weight = Blend(m_nTimeInterpolation,
                               (t - r.m_fMinTime) / (r.m_fMaxTime - r.m_fMinTime), r, weight);
        }
        if ((m_nType == STAT_TEST || m_nType == STAT_COMBO) && !r.m_bInvalidResult) {
            const int64_t n = m_sc[i];
            if (n >= r.m_nMaxTest) {
                weight = r.m_fWeightEnd;
            } else if (n >= r.m_nMinTest) {
                const float f = static_cast<float>(n - r.m_nMinTest) /
                                static_cast<float>(r.m_nMaxTest - r.m_nMinTest);
                const float v = Blend(m_nStepsInterpolation, f, r, weight);
                weight = r.m_fWeightEnd > r.m_fWeight ? std::max(v, weight) : std::min(v, weight);
            }
        }
        ++m_sc[i];
        return weight;
    }

    // The weight f of the way along a curve from m_fWeight to m_fWeightEnd; an unknown curve
    // leaves `unchanged`.
    static float Blend(STAT_FUNC func, float f, const StatResult<T>& r, float unchanged) {
        constexpr float kHalfPi = 1.5707963f;
        float a = 0.0f;
        switch (func) {
            case FUNC_LINEAR:
                a = f;
                break;
            case FUNC_SMOOTH: {
                const float c = std::clamp(f, 0.0f, 1.0f);
                a = c * c * (3.0f - 2.0f * c);
                break;
            }
            case FUNC_INV_COS:
                a = 1.0f - std::cos(f * kHalfPi);
                break;
            case FUNC_SIN:
                a = std::sin(f * kHalfPi);
                break;
            default:
                return unchanged;
        }
        return a * r.m_fWeightEnd + (1.0f - a) * r.m_fWeight;
    }

    StatResult<T> Pick(size_t i, int64_t now) {
        m_ts[i] = now;
        m_sc[i] = 0;
        return m_results[i];
    }
};
