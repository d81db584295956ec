#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/Needs.h"

class FinishBin;
class Text;
class Transform;

/// The money counter over a bin: shown once the bin has slid in; once the bin has counted its toys,
/// it counts up to the bin's money over 3 s with its text bouncing and ticking, and sits over the
/// bin wherever the camera goes.
class MoneyCounter : public Component, public Needs::Declarer {
    DW_COMPONENT(MoneyCounter, Component)
public:
    /// The references its builder must set.
    void DeclareNeeds(Needs& needs) const override {
        needs.Need(m_holder, "m_holder");
        needs.Need(m_animHolder, "m_animHolder");
        needs.Need(m_moneyText, "m_moneyText");
        // m_finishBin is not the builder's: the level manager hands it over at set-up.
    }
    static constexpr const char* DIGIT_FORMAT = "{0:n0}";
    static constexpr const char* DOLLAR_FORMAT = "${0:n0}";
    static constexpr const char* DOLLAR_FORMAT2 = "-${0:n0}";
    /// Seconds a count takes.
    static constexpr float COUNT_TIME = 3.0f;
    /// Shortest gap between two ticks of a count, in seconds: a patter, not a buzz.
    static constexpr float TICK_GAP = 0.06f;

    /// Placed over the bin, at the screen point of its money-count marker.
    Ref<Transform> m_holder;
    /// The bouncing text root.
    Ref<Transform> m_animHolder;
    /// The label.
    Ref<Text> m_moneyText;
    /// The bin counted.
    Ref<FinishBin> m_finishBin;
    /// The value shown.
    int m_moneyNumber = 0;
    /// The value counted toward.
    int m_targetNumber = 0;
    /// Dollars per second.
    float m_delta = 0.0f;
    /// Clock of the bounce.
    float m_timer = 0.0f;
    /// Direction of the bounce.
    Vector3 m_dir{0.0f, 1.0f, 0.0f};
    /// The text root's local position on creation.
    Vector3 m_orgPos{0.0f};

    void OnCreate() override;
    void OnFrame() override;

    /// Binds a bin: shown value 0, holder hidden.
    void SetFinishBin(FinishBin* finishBin);
    /// The shown value equals the bin's money.
    bool IsFinished() const;
    /// "$1,250" for 1250, "-$40" for -40 (whole dollars, ',' between thousands).
    static std::string GetMoneyText(float m);
    /// A whole number with ',' between groups of three digits, whatever the machine's locale.
    static std::string GroupThousands(long long n);
    /// One frame of counting: the shown value moves toward the target by the whole part of
    /// |delta| x dt, at least 1, and never past it.
    static int StepMoney(int shown, int target, float delta, float dt);
    /// The text root's motion: it bounces along dir while counting and glides back to its
    /// place once the count is done.
    static void MoveText(Transform* animHolder, const Vector3& orgPos, const Vector3& dir,
                         float& timer, bool counting, float dt);

private:
    void UpdateText();
};
