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
    // The waits read the flags through plain pointers: gcc 12 destroys a lambda temporary in a
    // co_await twice, which a shared_ptr capture turns into a use after free.
    const bool* isAnswered = answered.get();
    co_await Until([isAnswered] { return *isAnswered; });
    if (!flow->ok()) {
        m_client.reset();
        co_return;
    }
    auto launched = std::make_shared<bool>(false);
    m_client->LaunchReviewFlow(*flow, [launched] { *launched = true; });
    const bool* isLaunched = launched.get();
    co_await Until([isLaunched] { return *isLaunched; });
    m_client.reset();
}
