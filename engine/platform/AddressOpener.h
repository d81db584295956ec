#pragma once
#include <memory>
#include <string>
#include <vector>

/// Opens an address (a store page, a web page) outside the game. The engine holds one per
/// engine: by default it only logs the address (headless runs and tests); a windowed run puts in
/// the desktop's opener. Only http and https addresses with no spaces or control characters are
/// opened: the address may come from a downloaded list.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    /// Opens the address; false when it was refused or could not be handed on.
    virtual bool Open(const std::string& address) = 0;

    /// Whether the address is one the game opens: http:// or https://, printable, no spaces.
    static bool IsOpenable(const std::string& address);
    /// Opens through the current engine's opener (refused addresses are logged and answer false).
    static bool OpenURL(const std::string& address);
    /// Replaces the current engine's opener (null puts back the logging one).
    static void Set(std::unique_ptr<AddressOpener> opener);
};

/// The null twin: logs "Open address: ..." and answers true.
class LoggingAddressOpener final : public AddressOpener {
public:
    bool Open(const std::string& address) override;
    /// The addresses opened so far (tests read them).
    std::vector<std::string> opened;
};

/// The desktop's opener (xdg-open), started with the address as its one argument, never through
/// a shell. Finished openers are reaped on the next open and at the end.
class DesktopAddressOpener final : public AddressOpener {
public:
    /// The program to run, looked up on PATH.
    explicit DesktopAddressOpener(std::string program = "xdg-open");
    ~DesktopAddressOpener() override;
    bool Open(const std::string& address) override;

private:
    void Reap();
    std::string m_program;
    std::vector<int> m_children;
};
