#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/AppOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseAppOptions(args);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    App app(*parsed.options);
    return app.Run();
}
