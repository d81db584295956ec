/*
 * Implements a bounded number whose limits are enforced by Add, Minus and Clamp alone; Init, Reset
 * and the sum store what they are given.
 */
#include "game/ui/EntityStat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace {
// Far below the rounding step of a value such as 100, so there the limit tests are in effect
// exact.
constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
}

void EntityStat::Init(float fMin, float fMax, float fCurr) {
    m_fMinValue = fMin;
    m_fMaxValue = fMax;
    m_fCurrValue = fCurr;
}

// fPercent is a fraction: 0.5 of a maximum of 100 gives 50, and 1.5 gives 150 until the next
// clamp.
void EntityStat::Reset(float fPercent) {
    m_fCurrValue = m_fMaxValue * fPercent;
}

// The maximum wins: limits 5 and 3 always give 3.
void EntityStat::Clamp() {
    // Not std::clamp: a stat whose minimum lies above its maximum must not be undefined.
    m_fCurrValue = std::min(std::max(m_fCurrValue, m_fMinValue), m_fMaxValue);
}

void EntityStat::FloorValue() {
    m_fCurrValue = std::floor(m_fCurrValue);
    m_fMaxValue = std::floor(m_fMaxValue);
    m_fMinValue = std::floor(m_fMinValue);
}

void EntityStat::Add(float fValue) {
    m_fCurrValue += fValue;
    Clamp();
}

void EntityStat::Minus(float fValue) {
    m_fCurrValue -= fValue;
    Clamp();
}

bool EntityStat::IsReachMax() const {
    return m_fCurrValue >= m_fMaxValue - kEpsilon;
}

bool EntityStat::IsReachMin() const {
    return m_fCurrValue <= m_fMinValue + kEpsilon && m_fCurrValue <= 0.0f;
}

float EntityStat::RandomValue() const {
    return m_fMinValue + (m_fMaxValue - m_fMinValue) * Engine::Get().random().Value();
}

EntityStat EntityStat::operator+(const EntityStat& o) const {
    return EntityStat(m_fMinValue + o.m_fMinValue, m_fMaxValue + o.m_fMaxValue,
                      m_fCurrValue + o.m_fCurrValue);
}
