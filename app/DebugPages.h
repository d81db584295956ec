#pragma once
#include <string>

class Engine;

/// --open-page: a page a run opens by itself once the home page is up, so a screenshot or a
/// check can reach the screens the autoplay player never stops on.
namespace DebugPages {

/// The names it takes, comma separated, in the order --help lists them.
std::string Names();
/// Whether a name is one of them.
bool Known(const std::string& name);
/// Opens the named page once the home page has faded in (after every frame until it is done).
/// Misuse: an unknown name is a programming error the option parser already refused.
void OpenAfterHome(Engine& engine, const std::string& name);

}  // namespace DebugPages
