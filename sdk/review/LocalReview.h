#pragma once
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "sdk/review/InAppReview.h"

class Canvas;

/// The review service a person can use on a desktop: a request always hands out a flow, and
/// launching it opens a small dialog over the game with five stars and "Not now". Any choice
/// closes the dialog and ends the flow; which one is not told.
class LocalReview final : public InAppReview {
public:
    ~LocalReview() override;
    std::unique_ptr<ReviewClient> CreateClient() override;

    /// Whether the dialog is up.
    bool IsShowing() const;
    /// The dialog's canvas while it exists (tests and the autoplay bot find its buttons there).
    Canvas* dialog() const { return m_dialog.get(); }

private:
    class Client;
    void Launch(std::function<void()> done);
    void Close();

    Ref<Canvas> m_dialog;
    std::function<void()> m_done;
};
