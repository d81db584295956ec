#pragma once
#include <string>

#include "app/sim/SimData.h"

/// The simulator's three files as text: trades.csv, players.csv and settings.csv, written from a
/// run and read back into one (`sim merge`). Fields holding a comma, a quote or a line break are
/// quoted, quotes doubled; reading takes the same and refuses a malformed file line by line.
namespace sim {

std::string TradesCsv(const Run& run);
std::string PlayersCsv(const Run& run);
std::string SettingsCsv(const Run& run);

/// Reads a run's files from a folder into `run`; "" when they are good, else one line naming
/// the file and line at fault.
std::string ReadRunFolder(const std::string& dir, Run& run);

/// The parsers behind ReadRunFolder, for one file's text; `name` goes into the error.
std::string ParseTradesCsv(const std::string& text, const std::string& name, Run& run);
std::string ParsePlayersCsv(const std::string& text, const std::string& name, Run& run);
std::string ParseSettingsCsv(const std::string& text, const std::string& name, Run& run);

}  // namespace sim
