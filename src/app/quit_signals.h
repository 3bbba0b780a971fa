// Ending the program from outside: SIGTERM (the session ending, a service
// manager, kill), SIGINT (Ctrl+C in the terminal it was started from) and
// SIGHUP (that terminal closed). The signal is only noted where it arrives;
// the main loop then ends the program as a close would, so no write is cut
// off in the middle and the temporary logs go.
#pragma once

#include <functional>

// `onQuit` runs on the GUI thread, from the main loop, once per signal.
void InstallQuitSignals(std::function<void()> onQuit);

// Ends the modal dialogs open at this moment, as Cancel would: nobody is
// there to answer them any more. True when one was open.
bool CancelModalDialogs();
