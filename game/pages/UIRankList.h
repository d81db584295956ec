#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ObjectTemplate.h"

class CharacterEntity;
class FidgetObj;
class MCounter;
class Text;
class Transform;
class UIStaticsNode;

/// One list of the result page: the toys a trader's bin collected, one row per kind (new
/// toys first, dearer first, a free special toy last), under a caption, with the bin's money as
/// the total. The player's
/// list and the opponent's slide in from opposite sides.
class UIRankList : public Component {
    DW_COMPONENT(UIRankList, Component)
public:
    /// The opponent's caption on a cancelled trade is one of these names.
    static const std::array<const char*, 34> _USNames;

    /// Builds one row (a UIStaticsNode, inactive) under a parent.
    ObjectTemplate m_rankPrefab;
    /// The rows in use, in display order.
    std::vector<Ref<UIStaticsNode>> m_nodes;
    /// The rows' parent.
    Ref<Transform> m_holder;
    /// The caption.
    Ref<Text> m_totalText;
    /// The label of the list's value bar (optional): what the player gets or gives, or on a
    /// cancelled trade what each side keeps.
    Ref<Text> m_barLabel;
    /// The list's money total.
    Ref<MCounter> m_moneyCounter;
    /// The trader whose collected toys are listed.
    Ref<CharacterEntity> m_owned;
    /// With a grid on the holder: a row's full height and the gap between rows. Rows that
    /// would overflow the holder shrink together, so a trade of many kinds still fits.
    float m_rowHeight = 0.0f, m_rowGap = 0.0f;

    /// Lists the toys the trader's bin collected, a free special toy with them (last: it is
    /// worth nothing); with reset every row starts clear.
    void SetUp(CharacterEntity* characterEntity, bool reset);
    /// The double reward, on the player's list only: every quantity and the total doubled.
    void UpdateDouble();
    /// The row showing that toy id, or none.
    UIStaticsNode* GetNode(int index) const;
    /// Toys new in the collection first, then dearer first: <0 when x goes first.
    static int HandleComparison(const FidgetObj& x, const FidgetObj& y);

private:
    void SetCaption();
    void FitRows();
};
