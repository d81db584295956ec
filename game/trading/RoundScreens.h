#pragma once
#include <memory>

/// How the round reaches the screen stack: it closes every page, opens the home, VIP offer and
/// result pages, and asks whether a modal page is up or the pointer is over the interface. The
/// screen stack's pages plug in an implementation; without one the round runs with no screens
/// (headless autoplay, tests), and the closing sequence goes straight on to the next trade.
class RoundScreens {
public:
    virtual ~RoundScreens() = default;
    /// Disables and hides every page.
    virtual void HideAllMenus() {}
    /// Opens the home page.
    virtual void OpenHome() {}
    /// Prepares the result page once when the game scene starts.
    virtual void SetUpResult() {}
    /// Opens the VIP offer page.
    virtual void OpenVipAccess() {}
    /// Opens the result page; false when there is none, and the round then reloads by itself.
    virtual bool OpenResult() { return false; }
    /// Whether a modal page is up.
    virtual bool HaveModalNode() const { return false; }
    /// Whether a user-interface raycast at the pointer hits an element.
    virtual bool IsPointerOverUIObject() const { return false; }

    /// The screens in use (a do-nothing set until one is plugged in).
    static RoundScreens& Get();
    /// Plugs in the screens (null goes back to none).
    static void Set(std::unique_ptr<RoundScreens> screens);
};
