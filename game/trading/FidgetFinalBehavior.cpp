/*
 * Finds the toy's animator on creation unless one is already set.
 */
#include "game/trading/FidgetFinalBehavior.h"

#include "engine/render/Animator.h"

void FidgetFinalBehavior::OnCreate() {
    if (!m_animator) m_animator = GetComponent<Animator>();
}
