#pragma once
#include <string>
#include <vector>

/// What a program run through the shell left behind.
struct ProgramRun {
    int code = -1;    // exit code; -1 when it did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

/// Runs a shell command line with its standard output and standard error kept apart.
ProgramRun RunProgram(const std::string& commandLine);
/// Runs the built game with arguments (shell words, quoted by the caller).
ProgramRun RunDealwick(const std::string& args);
/// The text's lines, without their line breaks.
std::vector<std::string> SplitLines(const std::string& text);
