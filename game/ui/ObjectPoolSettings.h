#pragma once

/// The settings a category pool gives every pool it builds (see ZevObjectPool for their meaning).
struct ObjectPoolSettings {
    int m_count = 0;
    int m_step = 5;
    bool m_autoReturn = true;
    bool m_visual = false;
};
