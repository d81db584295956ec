#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <CLI/CLI.hpp>

#include "app/Version.h"

namespace CommandLine {

bool ReadDigits(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    // On overflow from_chars leaves out unchanged but still moves stop past the digits, so the
    // check below can succeed.
    if (ec == std::errc::result_out_of_range) out = UINT64_MAX;
    return !text.empty() && text[0] >= '0' && text[0] <= '9' && stop == end;
}

void AddVersionFlag(CLI::App& app) {
    app.set_version_flag("--version", std::string(VersionLine()), "print the version and exit");
}

namespace {

// CLI11's "X requires Y" or "X excludes Y" (either way round for a clash) in the pairing's words.
std::string Said(const Pairings& pairings, const std::string& what) {
    for (const Pairing& p : pairings.needs)
        if (what == p.option + " requires " + p.other) return p.says;
    for (const Pairing& p : pairings.clashes)
        if (what == p.option + " excludes " + p.other || what == p.other + " excludes " + p.option)
            return p.says;
    return what;
}

// The help as before the pairings were CLI11's: each option's own words say what it needs, so
// its line leaves out CLI11's "Needs:" and "Excludes:" lists.
class PairingsUnsaid : public CLI::Formatter {
public:
    std::string make_option_opts(const CLI::Option* option) const override {
        const std::string opts = CLI::Formatter::make_option_opts(option);
        return opts.substr(0, std::min(opts.find(" Needs:"), opts.find(" Excludes:")));
    }
};

CLI::Option* Named(CLI::App& app, const std::string& name) {
    CLI::Option* option = app.get_option_no_throw(name);
    if (!option) throw std::logic_error("CommandLine::Parse: no option " + name + " to pair");
    return option;
}

}  // namespace

std::optional<Stop> Parse(CLI::App& app, const std::vector<std::string>& args,
                          const std::string& who, const Pairings& pairings) {
    app.formatter(std::make_shared<PairingsUnsaid>());
    for (const Pairing& p : pairings.needs) Named(app, p.option)->needs(Named(app, p.other));
    for (const Pairing& p : pairings.clashes) Named(app, p.option)->excludes(Named(app, p.other));
    std::vector<std::string> rev(args.rbegin(), args.rend());
    try {
        app.parse(rev);
    } catch (const CLI::CallForHelp&) {
        return Stop{0, app.help()};
    } catch (const CLI::CallForVersion& e) {
        return Stop{0, e.what()};
    } catch (const CLI::ArgumentMismatch& e) {
        // "--frames: 1 required N missing": the option is named before the colon. It is also
        // what a second value of a one-value option gives.
        const std::string what = e.what();
        const std::string name = what.substr(0, what.find(':'));
        const auto times = std::count_if(args.begin(), args.end(), [&name](const std::string& a) {
            return a == name || a.rfind(name + "=", 0) == 0;
        });
        return Stop{2,
                    who + ": " + name + (times > 1 ? ": given more than once" : ": needs a value")};
    } catch (const CLI::ValidationError& e) {
        // CLI11 checks values before it looks for --help and --version; asking for either still
        // wins over a bad value, as it did when the values were checked after parsing.
        if (app.get_version_ptr() && app.get_version_ptr()->count() > 0)
            return Stop{0, std::string(VersionLine())};
        if (app.get_help_ptr() && app.get_help_ptr()->count() > 0) return Stop{0, app.help()};
        return Stop{2, who + ": " + e.what()};
    } catch (const CLI::ParseError& e) {
        return Stop{2, who + ": " + Said(pairings, e.what())};
    }
    return std::nullopt;
}

std::string Shorten(const std::string& message) {
    constexpr size_t kKept = 60;
    std::string out;
    size_t from = 0;
    // Every quoted value ('...') longer than kKept bytes keeps its start and says its length.
    for (size_t open; (open = message.find('\'', from)) != std::string::npos;) {
        const size_t close = message.find('\'', open + 1);
        if (close == std::string::npos) break;
        const size_t length = close - open - 1;
        out.append(message, from, open + 1 - from);
        if (length > kKept) {
            size_t cut = kKept;
            // Never in the middle of a UTF-8 character.
            while (cut > 0 && (static_cast<unsigned char>(message[open + 1 + cut]) & 0xC0) == 0x80)
                --cut;
            out.append(message, open + 1, cut);
            out += "...' (" + std::to_string(length) + " bytes)";
        } else {
            out.append(message, open + 1, length + 1);
        }
        from = close + 1;
    }
    out.append(message, from, std::string::npos);
    return out;
}

}  // namespace CommandLine
