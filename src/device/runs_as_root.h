// Whether the process runs with root rights. Decided once at start-up from the
// real user id; tests switch it to check the read-only behaviour.
#pragma once

bool RunsAsRoot();
void SetRunsAsRoot(bool root);
