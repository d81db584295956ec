#include "game/pages/StarText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "game/meta/UserData.h"
#include "game/ui/ZevMath.h"
#include "game/ui/ZevText.h"

namespace {
// The balance as the counter shows it: stars still flying in are not in it yet.
int Shown() {
    return std::max(0, UserData::GetTotalStar() - UserData::StarsToShow());
}
}  // namespace

void StarText::OnEnable() {
    m_stars = Shown();
    Show();
}

void StarText::OnStart() {
    if (m_holder) {
        const Vector3 p = m_holder->localPosition();
        m_orgLocalPos = Vector2(p.x, p.y);
    }
}

void StarText::ResetMe() {
    m_stars = Shown();
    Show();
}

void StarText::OnFrame() {
    ++m_frameCount;
    const int balance = Shown();
    if (m_stars != balance) {
        // Gains climb at most 100 a frame, so a big payout visibly counts; losses show at once.
        m_stars = balance < m_stars ? balance : m_stars + std::min(100, balance - m_stars);
        m_timer = 0.0f;
        m_frameCount = 0;
        Show();
    }
    if (m_holder && m_timer >= 0.0f) {
        m_timer += 5.0f * Time::deltaTime();
        float height = 0.0f;
        if (m_timer >= 1.0f)
            m_timer = -1.0f;
        else
            height = 12.5f * std::sin(3.14159265f * Zev::Math::SmoothStep(m_timer));
        m_holder->SetLocalPosition(Vector3(m_orgLocalPos.x, height, 0.0f));
    }
}

void StarText::Show() {
    if (!m_text) return;
    std::string s = m_format;
    const size_t at = s.find("{0}");
    if (at != std::string::npos) s.replace(at, 3, std::to_string(m_stars));
    m_text->SetText(s);
}
