#pragma once
#include "game/ui/UIPage.h"

/// The trade's result page as it stands until the result screen is built: an empty page of the
/// stack with a Next button that starts the next trade.
class UIResult2 : public UIPage {
public:
    /// "NextButton" loads the next trade.
    void OnButtonClicked(Button& button) override;
};
