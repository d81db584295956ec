#pragma once
#include <string>

/// The man page and the shell completions of the game, written from its option table (the one
/// --help lists), so none of them can miss an option or describe one differently.
namespace OptionDocs {

/// dealwick(6) in roff.
std::string ManPage();
/// The bash completion (for /usr/share/bash-completion/completions/dealwick).
std::string BashCompletion();
/// The zsh completion (a `_dealwick` function file for zsh's fpath).
std::string ZshCompletion();
/// The fish completion (for fish's vendor_completions.d).
std::string FishCompletion();

}  // namespace OptionDocs
