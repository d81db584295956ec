#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class BoxEntity;
class Camera;
class CharacterAnimHandler;
class CharacterEntity;
class FidgetObj;
class Transform;

/// A trader's collection bin: at the end of the round it slides in, takes the toys flown to it
/// and counts their money. The toys it collects are laid out in its tray, one cell each, so that
/// however many come they all stay inside its rim.
class FinishBin : public Component, public Needs::Declarer {
    DW_COMPONENT(FinishBin, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_holder, "m_holder");
        needs.Need(m_animHandler, "m_animHandler");
    }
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
    /// The tray's inside in the holder's x and y, centred on the holder; zero: no tray, toys
    /// drop near the centre marker.
    Vector2 m_traySize{0.0f};

    /// A toy's place in the tray: where it drops in, and the side of the square it must fit in
    /// (0: any size).
    struct Slot {
        Vector3 position{0.0f};
        float size = 0.0f;
    };
    /// The grid that holds n equal cells in an area with the largest cells: columns and rows.
    static std::pair<int, int> Grid(int n, Vector2 area);

    /// Binds the bin to its trader and hides it.
    void SetUp(CharacterEntity* owned);
    /// Slides the bin in, lets the toys fly into it and counts them.
    void CollectFidgets();
    /// A drop point near the centre marker.
    Vector3 GetRandomPos() const;
    /// The place of a toy this bin collects: the tray is split into as many cells as toys come,
    /// in the order the trader collects them. A toy it does not collect, or a bin without a
    /// tray, gets a drop point near the centre marker.
    Slot GetSlot(const FidgetObj* toy) const;
    /// Whether the camera shows the bin's tray where it comes to rest (from the moment it sets
    /// off), clear of the bottom inset.
    bool RestsInView(const Camera& cam) const;
    /// Whether the bin has slid in to its resting place (until the next closing).
    bool HasArrived() const { return m_arrived; }
    /// Whether counting has ended.
    bool IsFinished() const { return m_isFinished; }
    /// Dollars counted.
    int GetMoney() const { return m_moneyNumber; }

private:
    Routine Collect();
    /// Where the holder comes to rest, set when the bin sets off.
    Vector3 m_rest{0.0f};
    bool m_arrived = false;
    bool IsPlayerBin() const;
};
