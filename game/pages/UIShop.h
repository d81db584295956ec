#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/pages/UIShopPage.h"
#include "game/ui/ObjectTemplate.h"

class FidgetNode;
class RectTransform;
class ScrollRect;

/// The second toy shop, opened from the unlock screen: the same trade as the main shop in one
/// flat list of every catalogue toy, and a random unlock won in place by a short lottery that
/// hops the highlight over the locked toys. Back returns to the unlock screen.
class UIShop : public UIShopPage {
    DW_COMPONENT(UIShop, UIShopPage)
public:
    /// Builds one node's object under the list holder.
    ObjectTemplate m_fidgetPrefab;
    /// The scroll view the nodes sit in.
    Ref<ScrollRect> m_scrollRect;
    /// The scrolled content: parent of the nodes.
    Ref<RectTransform> m_listHolder;
    /// One node per catalogue toy, in catalogue order.
    std::vector<Ref<FidgetNode>> m_fidgetNodes;
    /// The nodes of the toys not yet unlocked.
    std::vector<Ref<FidgetNode>> m_lockedNodes;

    /// Opening it lays out one node per catalogue toy and selects the last unlocked one.
    void Enable(bool bEnable) override;
    void UpdateStatus() override;
    /// On success the lottery runs in place.
    void OnUnlockRewarded(bool success) override;

    /// Position of the node of a toy id, or -1.
    int GetNodeIndex(int id) const;
    /// Scrolls the node at index (modulo the node count) into view: the list's top when it shows
    /// whole there, else its row at the top of the view.
    void GotoNode(int index);
    /// The node of a toy id, or none.
    FidgetNode* GetFidgetNode(int id) const;
    /// Starts the lottery over the locked toys; nothing without one.
    void RandomUnlock();
    /// A random locked node other than exceptNode, or none when there is no other.
    FidgetNode* GetRandomLockedNode(const FidgetNode* exceptNode) const;
    /// The lottery: 15 to 29 hops 0.1 s apart, then the toy under the highlight is the player's.
    Routine OnRandomUnlock(Ref<FidgetNode> node);

private:
    void LayOutNodes();
    bool HasOtherLockedNode(const FidgetNode* exceptNode) const;
    void GotoNode(const FidgetNode* node);
};
