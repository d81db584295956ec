#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Canvas;
class CanvasGroup;
class DPResourcesManager;
class FidgetNode;
class FidgetObj;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
class Transform;

/// The player's inventory strip along the bottom of the screen: a horizontal scroll view with
/// one node per collection entry, in collection order, and a node for the special toy that
/// scrolls with the list. Cards too few to fill the bar sit in its middle. It fades out and
/// stops taking touches while it should hide.
class UIInventoryList : public Component {
    DW_COMPONENT(UIInventoryList, Component)
public:
    /// Builds one node under a parent (the node template; content sets it).
    using NodeFactory = std::function<FidgetNode*(Transform* parent)>;

    /// The special node sits this far right of the list's start.
    static constexpr float SPECIAL_NODE_OFFSET = 190.0f;
    /// The list's left padding when the special node is offered.
    static constexpr int SPECIAL_PADDING = 210;

    /// The strip's canvas.
    Ref<Canvas> m_canvas;
    /// Fades the strip and blocks its touches.
    Ref<CanvasGroup> m_canvasGroup;
    /// The bar along the bottom.
    Ref<RectTransform> m_barRectTM;
    /// The horizontal scroll view; its content is the list.
    Ref<ScrollRect> m_scrollRect;
    /// The node template (without one a bare node is made).
    NodeFactory m_fidgetNodePrefab;
    /// The nodes, one per collection entry, in collection order.
    std::vector<Ref<FidgetNode>> m_fidgetNodes;
    /// The scrolled content: parent of the nodes.
    Ref<Transform> m_listHolder;
    /// The catalogue.
    Ref<DPResourcesManager> m_rsManager;
    /// The special-toy node.
    Ref<FidgetNode> m_specialObj;
    /// The special node's rectangle.
    Ref<RectTransform> m_specialObjRect;
    /// The list's grid.
    Ref<GridLayoutGroup> m_gridLayoutGroup;
    /// The player's finger is on a node.
    bool m_isObjSelected = false;
    /// The list's end paddings for this trade, before any centring.
    int m_basePaddingLeft = 0, m_basePaddingRight = 0;
    /// How far the list is pushed in at each end so that its cards sit in the middle of the bar.
    float m_centringInset = 0.0f;

    /// Lays the strip out for this trade and builds the nodes.
    void OnEnable() override;
    /// Keeps the special node with the list, and fades the strip in or out.
    void OnFrame() override;

    /// One node per collection entry, set up from it (the shop calls it after a change).
    void UpdateNodes();
    /// The player carries a toy, the round is finished, or a modal screen is up.
    bool ShouldHide() const;
    /// The node of a toy id, or none.
    FidgetNode* GetFidgetNode(int index) const;
    /// A toy of the player landed: its node counts one less.
    void OnFidgetSendOut(FidgetObj* fidgetObj);
    /// A toy of the player was taken back off the desk: its card counts it again.
    void OnFidgetTakenBack(FidgetObj* fidgetObj);
    /// Whether the finger is on a node.
    bool IsObjSelected() const { return m_isObjSelected; }
    /// The finger went down on a node.
    void SetObjSelected() { m_isObjSelected = true; }
    /// The finger left it.
    void ResetObjSelected() { m_isObjSelected = false; }

    /// The inset that centres a list of this width in a viewport (none once it fills it).
    static float CentringInset(float listWidth, float viewportWidth);

private:
    FidgetNode* MakeNode();
    void CentreList();
};
