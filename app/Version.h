#pragma once

/// What --version prints: "dealwick <version>", with the commit when built from a git checkout
/// ("dealwick 0.1.0 (commit 2aa2247c1f3e)", "-dirty" after it when the tree had changes).
const char* VersionLine();
