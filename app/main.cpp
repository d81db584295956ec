#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/sim/SimMain.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // `dealwick sim ...` runs balancing runs; the workers it starts are plain games.
    if (!args.empty() && args[0] == "sim") return sim::SimMain({args.begin() + 1, args.end()});
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.options) {
        // Help is printed whole; an error quotes at most the start of a long value.
        const std::string message =
            parsed.exitCode == 0 ? parsed.message : CommandLine::Shorten(parsed.message);
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", message.c_str());
        return parsed.exitCode;
    }
    App app(*parsed.options);
    return app.Run();
}
