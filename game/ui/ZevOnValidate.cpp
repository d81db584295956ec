/*
 * Turns the m_validate flag into a one-shot permission for derived classes.
 */
#include "game/ui/ZevOnValidate.h"

bool ZevOnValidate::OnValidate() {
    if (!m_validate) return false;
    m_validate = false;
    return true;
}
