#pragma once
#include <string>

/// Whether a file the run writes (a screenshot, a recording) can be made at the path, asked
/// before the run starts: "" or why not (its folder is missing or not writable, it is a folder,
/// it exists and may not be written).
std::string WhyNotWritable(const std::string& path);
