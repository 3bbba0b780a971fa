/*
 * Records GLib warnings, criticals and errors in one process-wide list guarded by a mutex, while
 * still passing every message on to GLib's default writer. InstallGlibLogCapture must run before
 * anything is recorded. A test takes GlibLogMark, the current count, before acting and later
 * fetches only the newer messages with GlibMessagesSince, which Describe turns into text.
 */
#include "harness/glib_log.h"

#include <cstring>
#include <mutex>

#include <glib.h>

namespace guitest {
namespace {

std::mutex gMutex;
std::vector<GlibMessage> gMessages;

GLogWriterOutput Writer(GLogLevelFlags level, const GLogField* fields, gsize count,
                        gpointer userData) {
    const char* name = nullptr;
    // The most severe flag present names the level; lower levels are not recorded but are still
    // forwarded below.
    if (level & G_LOG_LEVEL_ERROR)
        name = "ERROR";
    else if (level & G_LOG_LEVEL_CRITICAL)
        name = "CRITICAL";
    else if (level & G_LOG_LEVEL_WARNING)
        name = "WARNING";
    if (name) {
        GlibMessage message;
        message.level = name;
        for (gsize i = 0; i < count; ++i) {
            const char* value = static_cast<const char*>(fields[i].value);
            // A length of -1 marks a NUL-terminated string; a positive length marks binary data.
            if (!value || fields[i].length > 0)
                continue;  // binary fields carry no text
            if (std::strcmp(fields[i].key, "GLIB_DOMAIN") == 0)
                message.domain = value;
            else if (std::strcmp(fields[i].key, "MESSAGE") == 0)
                message.text = value;
        }
        // Locked only around the append, because GLib may call the writer from any thread.
        std::lock_guard<std::mutex> lock(gMutex);
        gMessages.push_back(std::move(message));
    }
    return g_log_writer_default(level, fields, count, userData);
}

}  // namespace

void InstallGlibLogCapture() {
    g_log_set_writer_func(Writer, nullptr, nullptr);
}

std::size_t GlibLogMark() {
    std::lock_guard<std::mutex> lock(gMutex);
    return gMessages.size();
}

std::vector<GlibMessage> GlibMessagesSince(std::size_t mark) {
    std::lock_guard<std::mutex> lock(gMutex);
    // A mark equal to or past the current count yields nothing, so a mark taken after the last
    // message returns an empty list.
    if (mark >= gMessages.size())
        return {};
    return std::vector<GlibMessage>(gMessages.begin() + static_cast<std::ptrdiff_t>(mark),
                                    gMessages.end());
}

std::string Describe(const std::vector<GlibMessage>& messages) {
    std::string text;
    for (const GlibMessage& m : messages)
        text += m.domain + "-" + m.level + ": " + m.text + "\n";
    return text;
}

}  // namespace guitest
