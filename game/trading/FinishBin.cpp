/*
 * Runs a trader's bin through the end of a round as one routine spread over many frames. SetUp
 * binds the bin to its trader and hides it; CollectFidgets then places the holder and starts
 * Collect, which slides it in, asks the trader to send the toys, waits for them and adds up their
 * prices. Progress shows through two flags: arrival is set before the toys are requested, and
 * finished only after the sum is stored. GetSlot and Grid work out where each toy lands from the
 * trader's list.
 */
#include "game/trading/FinishBin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/services/ZevAudioManager.h"
#include "game/trading/ButtonHandler.h"
#include "game/trading/CharacterAnimHandler.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LiveFidget.h"
#include "game/ui/ZevMath.h"

bool FinishBin::IsPlayerBin() const {
    return m_owned && m_owned->IsPlayer();
}

void FinishBin::SetUp(CharacterEntity* owned) {
    m_isFinished = false;
    m_arrived = false;
    m_owned = owned;
    if (m_holder) m_holder->gameObject()->SetActive(false);
    // The marker is mirrored in place, so this relies on one call per bin: a second call for the
    // same opponent would turn it back.
    if (m_moneyCountMarker && owned && !owned->IsPlayer()) {
        Vector3 p = m_moneyCountMarker->localPosition();
        p.y = -p.y;
        m_moneyCountMarker->SetLocalPosition(p);
    }
    if (m_animHandler) m_animHandler->SetUp(owned);
}

void FinishBin::CollectFidgets() {
    // The height must be set before Collect starts, because Collect derives the resting point from
    // the holder's current position.
    if (m_holder && m_owned && m_owned->m_buttonHandler) {
        Vector3 p = m_holder->position();
        p.y =
            m_owned->m_buttonHandler->transform()->position().y + (IsPlayerBin() ? -0.85f : 0.85f);
        m_holder->SetPosition(p);
    }
    if (m_animHandler) m_animHandler->Walk();
    m_isFinished = false;
    m_arrived = false;
    StartRoutine(Collect());
}

Routine FinishBin::Collect() {
    if (m_holder) {
        // Slide in from beside the desk toward the rest point.
        const float dir = IsPlayerBin() ? -1.0f : 1.0f;
        m_rest = m_holder->position() + Vector3(IsPlayerBin() ? 0.25f : -0.25f, 0.0f, 0.0f);
        const Vector3 rest = m_rest;
        // From beyond the view's edge however wide the screen (the tray's floor, a unit behind
        // the bin, is where the view is widest).
        float distance = 5.0f;
        if (const Camera* cam = Camera::main()) {
            const float depth = rest.z - cam->transform()->position().z + 1.0f;
            const Vector3 edge =
                cam->ViewportToWorldPoint(Vector3(IsPlayerBin() ? 0.0f : 1.0f, 0.5f, depth));
            // With the edge 6 units from the rest point and a reach of 1.1 the slide is 7.1 long;
            // with the edge 3 units away, 4.1 is below the minimum and it stays 5.
            distance = std::max(distance, std::fabs(edge.x - rest.x) + m_innerReach);
        }
        m_holder->gameObject()->SetActive(true);
        // The two bins set off together: one whoosh for the pair.
        Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::BIN_SOUND, 1.0f, 0.5f);
        for (float t = 0.0f; t <= 1.0f; t += Time::deltaTime()) {
            m_holder->SetPosition(rest + m_holder->right() * (1.0f - Zev::Math::SmoothStep(t)) *
                                             distance * dir);
            co_await NextFrame();
        }
        // The loop's last step usually falls short of t = 1, so the exact resting point is set
        // here.
        m_holder->SetPosition(rest);
    }
    m_arrived = true;
    if (m_animHandler) m_animHandler->Idle();
    co_await EndOfFrame();
    if (m_owned) m_owned->CollectFidgets();
    co_await NextFrame();
    co_await EndOfFrame();
    // Every toy has settled once its collider is back on.
    while (m_owned && !m_owned->IsCollectFinished()) co_await NextFrame();
    // A copy, because counting spans a frame per toy and the trader's list may change meanwhile.
    std::vector<Ref<FidgetObj>> toys;
    if (m_owned) toys = m_owned->m_collectObjs;
    int sum = 0;
    for (auto it = toys.rbegin(); it != toys.rend(); ++it) {
        if (*it) sum += (*it)->GetPrice();
        m_collectObjs.push_back(*it);
        co_await NextFrame();
    }
    // Stored in one go before the finished flag, so whoever waits for IsFinished reads the full
    // sum.
    m_moneyNumber = sum;
    co_await NextFrame();
    co_await NextFrame();
    m_isFinished = true;
}

// Tests the stored resting point rather than the moving holder, so the answer does not depend on
// how far the slide has got.
bool FinishBin::RestsInView(const Camera& cam) const {
    if (!m_holder) return true;
    const float inset = static_cast<float>(Canvas::BottomInset()) /
                        static_cast<float>(std::max(1, engine().screenHeight()));
    // The tray's outer walls reach its inside and a wall's width.
    const Vector2 half = m_traySize * 0.5f + Vector2(0.15f);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const Vector3 v =
                cam.WorldToViewportPoint(m_rest + Vector3(half.x * sx, half.y * sy, 0.0f));
            if (v.x < 0.0f || v.x > 1.0f || v.y < inset || v.y > 1.0f) return false;
        }
    return true;
}

Vector3 FinishBin::GetRandomPos() const {
    const Vector3 c = m_centerMarker ? m_centerMarker->position() : transform()->position();
    return c + Vector3(Random::Range(-0.45f, 0.45f), Random::Range(-0.25f, 0.25f), 0.0f);
}

// Tries every column count and keeps the one with the largest square cell. Five toys in a 3 by 2
// area give sides 0.4, 0.67, 1, 0.75 and 0.6 for one to five columns, so the result is 3 columns
// and 2 rows. On a tie the fewer columns win, and n = 0 yields a 1 by 1 grid.
std::pair<int, int> FinishBin::Grid(int n, Vector2 area) {
    int bestCols = 1;
    float best = -1.0f;
    for (int cols = 1; cols <= std::max(1, n); ++cols) {
        const int rows = (n + cols - 1) / cols;
        const float cell = std::min(area.x / static_cast<float>(cols),
                                    area.y / static_cast<float>(std::max(1, rows)));
        if (cell > best + 1e-6f) {
            best = cell;
            bestCols = cols;
        }
    }
    return {bestCols, std::max(1, (n + bestCols - 1) / bestCols)};
}

FinishBin::Slot FinishBin::GetSlot(const FidgetObj* toy) const {
    // The trader's list is used since the bin's own fills only during counting. Cells depend on
    // its length, so slots asked for before and after it grows may not match.
    const std::vector<Ref<FidgetObj>>* toys = m_owned ? &m_owned->m_collectObjs : nullptr;
    const auto it = toys ? std::find_if(toys->begin(), toys->end(),
                                        [toy](const Ref<FidgetObj>& t) { return t.get() == toy; })
                         : std::vector<Ref<FidgetObj>>::const_iterator{};
    if (!m_holder || m_traySize.x <= 0.0f || m_traySize.y <= 0.0f || !toys || it == toys->end())
        return {GetRandomPos(), 0.0f};
    const int n = static_cast<int>(toys->size());
    const int i = static_cast<int>(it - toys->begin());
    const auto [cols, rows] = Grid(n, m_traySize);
    const Vector2 cell(m_traySize.x / static_cast<float>(cols),
                       m_traySize.y / static_cast<float>(rows));
    const int row = i / cols, col = i % cols;
    // The last row may be short: its cells sit in the middle.
    const int inRow = std::min(cols, n - row * cols);
    const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * cell.x;
    // Row 0 is the top one. For five toys in a 3 by 2 tray, index 4 is row 1, column 1 of a
    // two-toy row: x = 0.5, y = -0.5.
    const float y = (0.5f * static_cast<float>(rows - 1) - static_cast<float>(row)) * cell.y;
    // A little room between neighbours, so they fall side by side and never onto each other.
    return {m_holder->TransformPoint(Vector3(x, y, 0.0f)), 0.9f * std::min(cell.x, cell.y)};
}
