// Records what GTK, GLib and the libraries below them complain about, so GUI
// tests can fail on a warning or critical instead of leaving it on stderr.
#pragma once

#include <string>
#include <vector>

namespace guitest {

struct GlibMessage {
    std::string domain;
    std::string level;  // "WARNING", "CRITICAL" or "ERROR"
    std::string text;
};

// Installs the log writer; must run once, before the toolkit is initialised.
// Every message still reaches standard error as before.
void InstallGlibLogCapture();

// A position in the record; messages logged after it are returned by MessagesSince.
std::size_t GlibLogMark();
std::vector<GlibMessage> GlibMessagesSince(std::size_t mark);

// One message per line, for failure output.
std::string Describe(const std::vector<GlibMessage>& messages);

}  // namespace guitest
