#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class DPResourcesManager;
class FidgetNode;
class FidgetObj;
class Transform;

/// The player's inventory strip: one node per collection entry and a node for the special toy.
/// It fades out and stops taking touches while it should hide.
class UIInventoryList : public Component {
public:
    /// The nodes, one per collection entry, in collection order.
    std::vector<Ref<FidgetNode>> m_fidgetNodes;
    /// Parent of the nodes.
    Ref<Transform> m_listHolder;
    Ref<DPResourcesManager> m_rsManager;
    /// The special-toy node.
    Ref<FidgetNode> m_specialObj;
    /// The player's finger is on a node.
    bool m_isObjSelected = false;
    /// The strip's fade, 0 to 1 (its canvas group's alpha).
    float m_alpha = 1.0f;
    /// The strip takes touches (its canvas group blocks raycasts).
    bool m_blocksRaycasts = true;

    void OnEnable() override;
    void OnFrame() override;

    /// One node per collection entry, set up from it.
    void UpdateNodes();
    /// The player carries a toy, the round is finished, or a modal screen is up.
    bool ShouldHide() const;
    /// The node of a toy id, or none.
    FidgetNode* GetFidgetNode(int index) const;
    /// A toy of the player landed: its node counts one less.
    void OnFidgetSendOut(FidgetObj* fidgetObj);
    bool IsObjSelected() const { return m_isObjSelected; }
    void SetObjSelected() { m_isObjSelected = true; }
    void ResetObjSelected() { m_isObjSelected = false; }
};
