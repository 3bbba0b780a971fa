#include "device/device_table.h"

bool DeviceTable::Add(std::string name, std::string displayText) {
    if (count_ >= kMaxBoards)
        return false;
    entries_[count_] = Entry{std::move(name), std::move(displayText)};
    ++count_;
    return true;
}

std::string DeviceTable::NameForText(const std::string& displayText) const {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].displayText == displayText)
            return entries_[i].name;
    }
    return {};
}

std::string DeviceTable::TextForName(const std::string& name) const {
    for (int i = 0; i < count_; ++i) {
        if (entries_[i].name == name)
            return entries_[i].displayText;
    }
    return {};
}

std::string DeviceTable::ResolveName(const std::string& text) const {
    // Display texts contain '/' themselves ("S/N"), so a '/' cannot tell a
    // device path from a display text; the table decides.
    std::string name = NameForText(text);
    return name.empty() ? text : name;
}

void DeviceTable::Clear() {
    entries_ = {};
    count_ = 0;
}
