#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class BoxEntity;
class CharacterAnimHandler;
class CharacterEntity;
class FidgetObj;
class Transform;

/// A trader's collection bin: at the end of the round it slides in, takes the toys flown to it
/// and counts their money.
class FinishBin : public Component {
public:
    /// The bin's moving root.
    Ref<Transform> m_holder;
    /// Where toys drop in.
    Ref<Transform> m_centerMarker;
    /// Where the money counter sits.
    Ref<Transform> m_moneyCountMarker;
    /// The desk box of the bin's side.
    Ref<BoxEntity> m_desk;
    /// The bin's trader.
    Ref<CharacterEntity> m_owned;
    /// The toys counted into the bin.
    std::vector<Ref<FidgetObj>> m_collectObjs;
    /// Dollars counted; 0 until counting ends.
    int m_moneyNumber = 0;
    /// The character standing at the bin.
    Ref<CharacterAnimHandler> m_animHandler;
    /// Counting has ended.
    bool m_isFinished = false;
    /// How far the bin reaches from its origin toward the desk: it starts its slide with that
    /// edge beyond the view's edge, so it is never seen waiting.
    float m_innerReach = 1.1f;

    /// Binds the bin to its trader and hides it.
    void SetUp(CharacterEntity* owned);
    /// Slides the bin in, lets the toys fly into it and counts them.
    void CollectFidgets();
    /// A drop point near the centre marker.
    Vector3 GetRandomPos() const;
    /// Whether counting has ended.
    bool IsFinished() const { return m_isFinished; }
    /// Dollars counted.
    int GetMoney() const { return m_moneyNumber; }

private:
    Routine Collect();
    bool IsPlayerBin() const;
};
