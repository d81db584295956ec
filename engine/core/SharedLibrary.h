#pragma once
#include <memory>
#include <string>
#include <utility>

/// Opening a shared library at run time, for the adapters that open theirs on first use
/// instead of linking it (SDL2, libcurl, FFmpeg).
struct SharedLibrary {
    /// Opens a library by soname for good, or nullptr with "<what> could not be loaded
    /// (<the loader's reason>); <advice>" in `error`.
    static void* Open(const char* soname, const std::string& what, const std::string& advice,
                      std::string& error);
    /// A symbol of an opened library, or nullptr.
    static void* Find(void* library, const char* name);

    /// The table `open` makes (a std::unique_ptr<Table>, null with the reason in its argument
    /// when it cannot), made on the first call for the whole process and kept; the reason is
    /// said again on every call.
    template <class Table, class Open>
    static const Table* Once(Open open, std::string& error) {
        static const std::pair<std::unique_ptr<Table>, std::string> made = [&open] {
            std::string why;
            std::unique_ptr<Table> table = open(why);
            return std::pair{std::move(table), why};
        }();
        if (!made.first) error = made.second;
        return made.first.get();
    }
};
