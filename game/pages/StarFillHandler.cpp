/*
 * Turns a share or a money amount into the fill of three star bars, and chimes when a change
 * leaves more bars full than before. Both setters count the full bars first, write the fills, then
 * compare. The fill amounts are the only state, so the star count is read back from them.
 */
#include "game/pages/StarFillHandler.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/StarRating.h"
#include "game/services/ZevAudioManager.h"

Image* StarFillHandler::Bar(int index) const {
    switch (index) {
        case 0:
            return m_starFill01.get();
        case 1:
            return m_starFill02.get();
        case 2:
            return m_starFill03.get();
        default:
            return nullptr;
    }
}

void StarFillHandler::ResetMe() {
    for (int i = 0; i < 3; ++i)
        if (Image* bar = Bar(i)) bar->fillAmount = 0.0f;
}

void StarFillHandler::SetPercentage(float f) {
    const int before = GetNumberStarFilled();
    f = Mathf::Clamp01(f);
    for (int i = 0; i < 3; ++i) {
        // Each third of f is stretched to 0..1: f = 0.5 gives 1.5, 0.5 and -0.5, clamped to 1, 0.5
        // and 0.
        float v = Mathf::Clamp01((f - i / 3.0f) * 3.0f);
        // IsStarFill asks for a full 1.0, so a bar that rounding leaves just short is snapped up
        // to count.
        if (v >= 0.99f) v = 1.0f;
        if (Image* bar = Bar(i)) bar->fillAmount = v;
    }
    ChimeIfFilled(before);
}

void StarFillHandler::SetMoneyEarned(int countedMoney, int tradeMoney) {
    const int before = GetNumberStarFilled();
    const int stars = GetStarNumberFromEarnedMoney(static_cast<float>(tradeMoney));
    for (int i = 0; i < 3; ++i)
        if (Image* bar = Bar(i))
            bar->fillAmount =
                i < stars ? StarRating::GetBarFill(i, static_cast<float>(countedMoney)) : 0.0f;
    ChimeIfFilled(before);
}

void StarFillHandler::ChimeIfFilled(int filledBefore) const {
    // One cue covers a jump over several bars, and emptying bars is silent.
    if (GetNumberStarFilled() > filledBefore)
        Zev::ZevAudioManager::PlayCue(Zev::ZevAudioManager::STAR_FILL_SOUND);
}

int StarFillHandler::GetStarNumberFromEarnedMoney(float earnedMoney) {
    return StarRating::GetStarNumberFromEarnedMoney(earnedMoney);
}

bool StarFillHandler::IsStarFill(int index) const {
    const Image* bar = Bar(index);
    return bar && bar->fillAmount >= 1.0f;
}

int StarFillHandler::GetNumberStarFilled() const {
    int n = 0;
    for (int i = 0; i < 3; ++i)
        if (IsStarFill(i)) ++n;
    return n;
}

RectTransform* StarFillHandler::GetStarFill(int index) const {
    const int i = index == 2 ? 2 : index == 1 ? 1 : 0;
    Image* bar = Bar(i);
    return bar ? static_cast<RectTransform*>(bar->transform()) : nullptr;
}
