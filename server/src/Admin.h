#pragma once

#include <ostream>

#include "CommandLine.h"
#include "ScoreStore.h"

namespace tess::scores {

// Runs export, import, remove or top against `store`: what it shows goes to `out`, what it reports to
// `err`. Returns the process exit status: 0 done, 1 failed (nothing half done that a rerun would not
// mend: an import is checked whole before anything is stored, and importing again changes nothing).
int RunAdminCommand(const ServerOptions& options, ScoreStore& store, std::ostream& out, std::ostream& err);

}  // namespace tess::scores
