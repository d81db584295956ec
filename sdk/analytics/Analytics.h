#pragma once
#include <memory>
#include <string>

/// Status of a progression event, as the analytics service numbers them.
enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

/// The analytics service the game reports to: progression and design events, plus the remote
/// configuration it hands out. The current engine owns one; the local one is made on first use.
class Analytics {
public:
    virtual ~Analytics() = default;

    /// Starts the service (the game loader calls it once per process).
    virtual void Initialize() = 0;
    /// Whether Initialize has run.
    virtual bool IsInitialized() const = 0;
    /// Whether the remote configuration has arrived.
    virtual bool IsRemoteConfigsReady() const = 0;
    /// A remote configuration value as text, or the default when the key is missing.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                      const std::string& def) const = 0;
    /// A progression event for a level id ("Level-001").
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& levelId) = 0;
    /// A design event by name ("unlocked_all_Rare").
    virtual void AddDesignEvent(const std::string& eventName) = 0;

    /// The current service: the one set, or a local one writing into the engine's data directory.
    static Analytics& Get();
    /// Replaces the current service (tests install a fake); null goes back to the local default.
    static void Set(std::unique_ptr<Analytics> analytics);
    /// The name of a progression status ("Start", "Complete", "Fail", "Undefined").
    static const char* StatusName(ProgressionStatus status);
};
