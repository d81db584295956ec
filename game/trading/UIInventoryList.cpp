#include "game/trading/UIInventoryList.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "game/meta/UserData.h"
#include "game/trading/CharacterEntity.h"
#include "game/trading/DPResourcesManager.h"
#include "game/trading/FidgetLevel.h"
#include "game/trading/FidgetNode.h"
#include "game/trading/FidgetObj.h"
#include "game/trading/LevelManager.h"
#include "game/trading/RoundScreens.h"

void UIInventoryList::OnEnable() {
    // The first trade has no special-toy offer; later ones show a random special toy.
    if (m_specialObj) {
        if (UserData::IsFirstTrade())
            m_specialObj->gameObject()->SetActive(false);
        else if (m_rsManager)
            m_specialObj->SpecialSetUp(m_rsManager->GetRandomSpecialFidgetPrefab());
    }
    UpdateNodes();
    m_isObjSelected = false;
    if (m_specialObj) m_specialObj->DisableSpecial();
}

void UIInventoryList::UpdateNodes() {
    const auto& entries = CharacterEntity::SaveData::I()._objs;
    std::erase_if(m_fidgetNodes, [](const Ref<FidgetNode>& n) { return !n; });
    while (m_fidgetNodes.size() > entries.size()) {
        engine().Destroy(m_fidgetNodes.front()->gameObject());
        m_fidgetNodes.erase(m_fidgetNodes.begin());
    }
    while (m_fidgetNodes.size() < entries.size()) {
        Transform* parent = m_listHolder ? m_listHolder.get() : transform();
        SceneObject* obj = gameObject()->scene()->CreateObject("FidgetNode", parent);
        m_fidgetNodes.emplace_back(obj->AddComponent<FidgetNode>());
    }
    for (size_t i = 0; i < entries.size(); ++i) m_fidgetNodes[i]->SetUp(&entries[i], m_rsManager);
}

bool UIInventoryList::ShouldHide() const {
    LevelManager* lm = LevelManager::I;
    const bool carrying = lm && lm->m_lvlEntity && lm->m_lvlEntity->m_player &&
                          lm->m_lvlEntity->m_player->IsDragging();
    return carrying || (lm && lm->IsGameFinished()) || RoundScreens::Get().HaveModalNode();
}

void UIInventoryList::OnFrame() {
    if (!LevelManager::I) return;
    const bool hide = ShouldHide();
    m_blocksRaycasts = !hide;
    m_alpha = Mathf::Clamp01(m_alpha + (hide ? -2.0f : 2.0f) * Time::deltaTime());
}

FidgetNode* UIInventoryList::GetFidgetNode(int index) const {
    for (const auto& n : m_fidgetNodes)
        if (n && n->m_id == index) return n.get();
    return nullptr;
}

void UIInventoryList::OnFidgetSendOut(FidgetObj* fidgetObj) {
    if (!fidgetObj) return;
    if (FidgetNode* node = GetFidgetNode(fidgetObj->m_index)) node->OnSentOut();
}
