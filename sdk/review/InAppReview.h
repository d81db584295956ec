#pragma once
#include <functional>
#include <memory>
#include <string>

/// The answer to a review-flow request: a flow to launch, or an error.
struct ReviewFlowResult {
    /// Empty when the request succeeded.
    std::string error;
    /// The flow the service handed out (pass it back to LaunchReviewFlow).
    int flowId = 0;
    bool ok() const { return error.empty(); }
};

/// One client of the store's in-app review service: it asks for a review flow, then launches
/// it. Both answer later, on the main thread. Whether the player rated is never told.
class ReviewClient {
public:
    virtual ~ReviewClient() = default;
    /// Asks for a review flow; `done` gets a flow or an error.
    virtual void RequestReviewFlow(std::function<void(const ReviewFlowResult&)> done) = 0;
    /// Launches a flow the service handed out; `done` runs when it is over.
    virtual void LaunchReviewFlow(const ReviewFlowResult& flow, std::function<void()> done) = 0;
};

/// The store's in-app review service: it makes clients. One is current per engine; none set
/// gives the local service, whose review sheet is a small in-game dialog.
class InAppReview {
public:
    virtual ~InAppReview() = default;
    /// A new client.
    virtual std::unique_ptr<ReviewClient> CreateClient() = 0;

    /// The current service: the one set, or the local one.
    static InAppReview& Get();
    /// Replaces the current service; nullptr goes back to the local one.
    static void Set(std::unique_ptr<InAppReview> service);
};
