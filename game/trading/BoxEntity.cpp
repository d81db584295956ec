/*
 * Answers area questions for a desk rectangle from its marker transforms, read afresh on each call
 * so a moved marker counts at once; an unset marker puts its edge at 0.
 */
#include "game/trading/BoxEntity.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/trading/LevelManager.h"

bool BoxEntity::IsInside(const SceneObject* obj, float radius) const {
    if (!obj) return false;
    const Vector3 p = obj->transform()->position();
    // Touching an edge still counts as inside: with edges at -2 and 2 and radius 0.5, x may run
    // from -1.5 to 1.5.
    return GetLeftMarker() <= p.x - radius && p.x + radius <= GetRightMarker() &&
           p.y + radius <= GetTopMarker() && GetBottomMarker() <= p.y - radius;
}

Vector3 BoxEntity::GetRandomScreenPos() const {
    return LevelManager::GetScreenPos(transform()->position());
}

float BoxEntity::GetLeftMarker() const {
    return m_leftMarker ? m_leftMarker->position().x : 0.0f;
}
float BoxEntity::GetRightMarker() const {
    return m_rightMarker ? m_rightMarker->position().x : 0.0f;
}
float BoxEntity::GetTopMarker() const {
    return m_topMarker ? m_topMarker->position().y : 0.0f;
}
float BoxEntity::GetBottomMarker() const {
    return m_bottomMarker ? m_bottomMarker->position().y : 0.0f;
}
