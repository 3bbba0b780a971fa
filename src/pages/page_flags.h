// Bits of a device page's flag word.
#pragma once

namespace pageflags {

constexpr unsigned kLoaded = 0x1;    // the value controls hold what the board said
constexpr unsigned kLabelled = 0x2;  // the texts are in the current language
constexpr unsigned kChanged = 0x4;   // the user edited a value since the last read or save
constexpr unsigned kLive = 0x8;      // the tick rereads the page while it is shown
constexpr unsigned kAll = kLoaded | kLabelled | kChanged | kLive;

}  // namespace pageflags
