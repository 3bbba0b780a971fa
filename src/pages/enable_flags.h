// The output enable flags: whether the serial outputs, the pulse outputs and
// the synthesizer are switched on only after the receiver synchronised or
// always. The choices sit on three pages; each page reads the flags before
// its own settings and writes them after its own settings.
#pragma once

#include <vlkdevio.h>

struct DeviceState;
class wxChoice;
class wxWindow;

// Only GPS receivers and boards with the GPS programming interface carry the flags.
bool UsesEnableFlags(const DeviceState& device);

// What a page's choices say: "always" (true), "after sync" (false), or not on
// this page (the flag keeps what the board said).
enum class EnableChoice { NotShown, AfterSync, Always };

// The record written for the choices. A flag whose choice is not on the page
// goes back as read, in the values the board is written with: serial and
// pulse outputs 0 / 3, the hard-wired fixed frequency always 7, the
// synthesizer 0 / 1.
EnableFlags EnableFlagsToWrite(const EnableFlags& read, EnableChoice serial, EnableChoice pulses,
                               EnableChoice synth);

// The enable choices of one page (any of them may be absent) and the flags
// they were filled from.
class EnableFlagsControls {
  public:
    EnableFlagsControls(wxChoice* serial, wxChoice* pulses, wxChoice* freq, wxChoice* synth)
        : serial_(serial), pulses_(pulses), freq_(freq), synth_(synth) {}

    // Reads the flags into the choices while the page is not loaded and
    // refills their texts while it is not labelled. A failed read is
    // reported; the choices stay disabled and the flags are not written
    // until a read succeeds. Does nothing for boards without the flags.
    void Read(const DeviceState& device, bool loaded, bool labelled, wxWindow* parent);
    // Writes the flags as the choices say; nothing for boards without the
    // flags or when they could not be read.
    void Write(const DeviceState& device, wxWindow* parent);

    bool Valid() const { return valid_; }

  private:
    void Fill(wxChoice* choice, bool always, bool onlyAlways);

    wxChoice* serial_;
    wxChoice* pulses_;
    wxChoice* freq_;
    wxChoice* synth_;
    EnableFlags read_{};
    bool valid_ = false;
};
