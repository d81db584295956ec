#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/ZevOnValidate.h"

class Text;
class Transform;

/// A money counter driven by calls (the result lists' totals): it counts toward the amount it
/// was given, bouncing while it counts, like the counter over a bin.
class MCounter : public ZevOnValidate {
    DW_COMPONENT(MCounter, ZevOnValidate)
public:
    static constexpr const char* DIGIT_FORMAT = "{0:n0}";
    static constexpr const char* DOLLAR_FORMAT = "${0:n0}";
    static constexpr const char* DOLLAR_FORMAT2 = "-${0:n0}";

    /// The bouncing text root.
    Ref<Transform> m_animHolder;
    /// The label (found on this object when validated).
    Ref<Text> m_moneyText;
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

    /// Takes the label from this object.
    bool OnValidate() override;
    void OnCreate() override;
    void OnFrame() override;

    /// Counts to m over `time` seconds; with reset the value shows at once.
    void SetMoney(int m, float time, bool reset);
    /// Back to 0, nothing to count.
    void ResetMe();
    /// Shows the amount counted toward at once.
    void Finish();
    /// Whether it is still counting.
    bool IsCounting() const { return m_moneyNumber != m_targetNumber; }
    /// "$1,250", or "-$40" below 0.
    static std::string GetMoneyText(float m);

private:
    void UpdateText();
};
