/*
 * Runs shell command lines for the tests, taking standard output through a pipe and standard error
 * through a temporary file, so that a child writing much to both cannot block on an unread pipe.
 */
#include "RunProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

ProgramRun RunProgram(const std::string& commandLine) {
    static std::atomic<int> runs{0};
    const std::filesystem::path errFile =
        std::filesystem::temp_directory_path() /
        ("dw_run_" + std::to_string(::getpid()) + "_" + std::to_string(runs++) + ".err");
    ProgramRun r;
    FILE* p = popen(("(" + commandLine + ") 2>" + errFile.string()).c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // pclose() waits for the command to end, so the error file is complete before it is read
    // below. It gives a wait status, which has to be unpacked to get the exit code.
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::ostringstream ss;
    ss << in.rdbuf();
    r.err = ss.str();
    std::filesystem::remove(errFile);
    return r;
}

ProgramRun RunDealwick(const std::string& args) {
    return RunProgram(std::string(DW_DEALWICK_EXE) + " " + args);
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}
