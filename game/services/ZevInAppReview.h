#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "game/base/Singleton.h"
#include "sdk/review/InAppReview.h"

/// Asks the store's in-app review service for its review sheet, once per installation: the
/// flag is stored before the request, so no outcome (an error included) ever asks again.
class ZevInAppReview : public Singleton<ZevInAppReview> {
    DW_COMPONENT(ZevInAppReview, Singleton<ZevInAppReview>)
public:
    /// The preference key of the flag.
    static constexpr const char* RATED_KEY = "ZEV_VONTA_GAME_RATED";

    /// The review was requested on this installation.
    static bool IsRated();
    /// Stores the flag.
    static void SetRated();
    /// Starts the review sequence unless it ran before.
    void ShowReview();

private:
    Routine ReviewSequence();
    std::unique_ptr<ReviewClient> m_client;
};
