#pragma once
#include "game/base/Singleton.h"
#include "game/services/LineLinksData.h"
#include "game/services/SaveData.h"

/// Keeps the general records through the saver and counts the app's runs.
class UserStorage : public Singleton<UserStorage> {
    DW_COMPONENT(UserStorage, Singleton<UserStorage>)
public:
    /// The general record.
    SaveData m_data;
    /// The line-links record.
    LineLinksData m_lineLinksdata;
    /// Runs of the app, this one included.
    int m_nRunApp = 0;

    /// Loads both records (fresh ones when missing) and writes those that must be.
    void OnCreate() override;
    /// Counts this run under "RunApp".
    void OnStart() override;
};
