#include "game/services/ZevInAppReview.h"

#include "engine/prefs/Prefs.h"
#include "sdk/review/InAppReview.h"

bool ZevInAppReview::IsRated() {
    return Prefs::GetInt(RATED_KEY, 0) == 1;
}

void ZevInAppReview::SetRated() {
    Prefs::SetInt(RATED_KEY, 1);
}

void ZevInAppReview::ShowReview() {
    if (IsRated()) return;
    StartRoutine(ReviewSequence());
}

Routine ZevInAppReview::ReviewSequence() {
    SetRated();
    m_client = InAppReview::Get().CreateClient();
    // The answers may come at once or frames later; the flags live on the routine's frame.
    auto flow = std::make_shared<ReviewFlowResult>();
    auto answered = std::make_shared<bool>(false);
    m_client->RequestReviewFlow([flow, answered](const ReviewFlowResult& r) {
        *flow = r;
        *answered = true;
    });
    co_await Until([answered] { return *answered; });
    if (!flow->ok()) {
        m_client.reset();
        co_return;
    }
    auto launched = std::make_shared<bool>(false);
    m_client->LaunchReviewFlow(*flow, [launched] { *launched = true; });
    co_await Until([launched] { return *launched; });
    m_client.reset();
}
