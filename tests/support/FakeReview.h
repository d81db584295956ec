#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/review/InAppReview.h"

/// A scriptable review service for tests: it counts clients, requests and launches, holds the
/// answers until the test releases them, and fails the request when told to.
class FakeReview final : public InAppReview {
public:
    std::unique_ptr<ReviewClient> CreateClient() override {
        ++clients;
        return std::make_unique<Client>(*this);
    }

    /// Answers the held request (with `requestError` when it is set).
    void AnswerRequest() {
        auto done = std::move(pendingRequest);
        pendingRequest = nullptr;
        if (done) done(ReviewFlowResult{requestError, 1});
    }
    /// Ends the held launch.
    void FinishLaunch() {
        auto done = std::move(pendingLaunch);
        pendingLaunch = nullptr;
        if (done) done();
    }

    /// The request fails with this error when set.
    std::string requestError;
    int clients = 0, requests = 0, launches = 0;
    std::function<void(const ReviewFlowResult&)> pendingRequest;
    std::function<void()> pendingLaunch;

private:
    class Client final : public ReviewClient {
    public:
        explicit Client(FakeReview& owner) : m_owner(owner) {}
        void RequestReviewFlow(std::function<void(const ReviewFlowResult&)> done) override {
            ++m_owner.requests;
            m_owner.pendingRequest = std::move(done);
        }
        void LaunchReviewFlow(const ReviewFlowResult&, std::function<void()> done) override {
            ++m_owner.launches;
            m_owner.pendingLaunch = std::move(done);
        }

    private:
        FakeReview& m_owner;
    };
};
