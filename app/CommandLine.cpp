#include "app/CommandLine.h"

#include <charconv>
#include <cstdint>

#include <CLI/CLI.hpp>

#include "app/Version.h"

namespace CommandLine {

bool ReadDigits(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    if (ec == std::errc::result_out_of_range) out = UINT64_MAX;
    return !text.empty() && text[0] >= '0' && text[0] <= '9' && stop == end;
}

void AddVersionFlag(CLI::App& app) {
    app.set_version_flag("--version", std::string(VersionLine()), "print the version and exit");
}

std::optional<Stop> Parse(CLI::App& app, const std::vector<std::string>& args,
                          const std::string& who) {
    std::vector<std::string> rev(args.rbegin(), args.rend());
    try {
        app.parse(rev);
    } catch (const CLI::CallForHelp&) {
        return Stop{0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return Stop{0, e.what()};
    } catch (const CLI::ArgumentMismatch& e) {
        // "--frames: 1 required N missing": the option is named before the colon.
        const std::string what = e.what();
        return Stop{2, who + ": " + what.substr(0, what.find(':')) + ": needs a value"};
    } catch (const CLI::ParseError& e) {
        return Stop{2, who + ": " + e.what()};
    }
    return std::nullopt;
}

}  // namespace CommandLine
