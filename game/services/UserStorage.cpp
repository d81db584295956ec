/*
 * Loads two records through ZevSaver at creation, saves a default one at once in place of a
 * missing one, and adds one to a stored run counter at start.
 */
#include "game/services/UserStorage.h"

#include "engine/prefs/Prefs.h"
#include "game/services/ZevSaver.h"

void UserStorage::OnCreate() {
    std::optional<SaveData> data = ZevSaver::Load<SaveData>("SaveData");
    std::optional<LineLinksData> links = ZevSaver::Load<LineLinksData>("LineLinksData");
    // Both flags are cleared after the loads, so below only a freshly made record raises its flag
    // and gets written.
    SaveData::IsDirty() = false;
    LineLinksData::IsDirty() = false;
    if (data) {
        m_data = *data;
    } else {
        m_data = SaveData();
        SaveData::IsDirty() = true;
    }
    if (links) {
        m_lineLinksdata = *links;
    } else {
        m_lineLinksdata = LineLinksData();
        LineLinksData::IsDirty() = true;
    }
    if (SaveData::IsDirty()) ZevSaver::Save(m_data, "SaveData");
    if (LineLinksData::IsDirty()) ZevSaver::Save(m_lineLinksdata, "LineLinksData");
    m_data.ResetMe();
    m_lineLinksdata.ResetMe();
}

void UserStorage::OnStart() {
    m_nRunApp = Prefs::GetInt("RunApp", 0) + 1;
    Prefs::SetInt("RunApp", m_nRunApp);
}
