/*
 * Keeps a process-wide root flag that callers can read and set.
 */
#include "device/runs_as_root.h"

namespace {
bool runsAsRoot = false;
}

bool RunsAsRoot() {
    return runsAsRoot;
}

void SetRunsAsRoot(bool root) {
    runsAsRoot = root;
}
