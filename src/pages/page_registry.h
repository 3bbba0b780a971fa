// The device pages: one entry per page, in notebook order. Adding a page means
// one entry here (its id, when the open board shows it, how to create it) and
// the page's own file pair; the tab title comes from the language tables.
#pragma once

#include <vector>

struct DeviceState;
class DevicePage;
class PageHost;
class wxWindow;

struct PageRegistration {
    int id;
    // Whether the open board shows the page; nullptr for the error page, which
    // is shown alone while no board is present.
    bool (*shownFor)(const DeviceState& device);
    DevicePage* (*create)(wxWindow* parent, int id, PageHost& host);
};

const std::vector<PageRegistration>& DevicePageTable();

// The entry of a page id; nullptr for an id without one.
const PageRegistration* FindPageRegistration(int id);

// Whether the open board shows the page with this id (false for the error
// page and unknown ids).
bool PageShownFor(int id, const DeviceState& device);
