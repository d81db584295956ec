/*
 * Turns the player's money factor into a height on the bar and moves the indicator toward it a
 * bounded step per frame. The same frame update first places the whole meter beside the desk's
 * rim. Showing, hiding and sliding out go through the move helper, apart from that update.
 */
#include "game/trading/TradeMeter.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/LevelManager.h"
#include "game/ui/ZevMath.h"
#include "game/ui/ZevMovOnEnable.h"

void TradeMeter::Show() {
    m_movHelper->gameObject()->SetActive(true);
}

void TradeMeter::Hide() {
    m_movHelper->gameObject()->SetActive(false);
}

void TradeMeter::SetOut() {
    m_movHelper->SetOut();
}

// Factors below 1 are inverted, so a gain and the matching loss lie equally far from the middle.
// On a bar 400 high, factor 2 gives d = 0.5 and y = 77.5; factor 0.5 gives -77.5.
float TradeMeter::GetTargetY(float moneyFactor) const {
    // Gaining three times what is given pins the top; a third of it pins the bottom.
    const float g = moneyFactor < 1.0f ? 1.0f / moneyFactor : moneyFactor;
    float d = Mathf::Clamp((g - 1.0f) * 0.5f, -1.0f, 1.0f);
    if (moneyFactor < 1.0f) d = -d;
    const float height = m_bar ? m_bar->rect().height : 0.0f;
    return d * (height / 2.0f - END_MARGIN);
}

void TradeMeter::OnCreate() {
    if (const auto* rt = GetComponent<RectTransform>()) m_authoredX = rt->anchoredPosition().x;
}

void TradeMeter::StandBesideDesk() {
    auto* rt = GetComponent<RectTransform>();
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const Camera* cam = Camera::main();
    if (!rt || !canvas || !cam || !m_deskEdge || canvas->scaleFactor() <= 0.0f) return;
    // The rim's distance from the screen's right edge in canvas units (negative: left of it).
    const float rim = (cam->WorldToScreenPoint(m_deskEdge->position()).x -
                       static_cast<float>(engine().screenWidth())) /
                      canvas->scaleFactor();
    const float beside = rim + m_deskGap + rt->sizeDelta().x;
    Vector2 p = rt->anchoredPosition();
    // The smaller x wins, so the meter can move left of its authored place but not right of it.
    // With an authored x of -20, a gap of 60 and a width of 100, a rim at -500 gives -340, while a
    // rim at -50 gives 110 and -20 stays.
    p.x = std::min(m_authoredX, beside);
    if (p != rt->anchoredPosition()) rt->SetAnchoredPosition(p);
}

void TradeMeter::OnFrame() {
    StandBesideDesk();
    const LevelManager* lm = LevelManager::I();
    if (!m_indicator || !lm || !lm->m_lvlEntity || !lm->m_lvlEntity->m_player) return;
    const float target = GetTargetY(lm->m_lvlEntity->m_player->GetMoneyFactor());
    Vector2 p = m_indicator->anchoredPosition();
    p.y += Zev::Math::StepToDesiredValue(p.y, target, INDICATOR_SPEED * Time::deltaTime());
    m_indicator->SetAnchoredPosition(p);
}
