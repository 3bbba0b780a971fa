/*
 * Entry point: wxIMPLEMENT_APP supplies main, which creates a vlkmonApp object and runs it.
 */
#include "app/vlkmon_app.h"

wxIMPLEMENT_APP(vlkmonApp);
