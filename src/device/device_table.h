// The boards found by the last discovery: the library's device name and the
// display text shown in the device choice, in the order found.
#pragma once

#include <array>
#include <string>

class DeviceTable {
  public:
    static constexpr int kMaxBoards = 5;

    struct Entry {
        std::string name;         // the library's device name
        std::string displayText;  // what the device choice shows
    };

    // Starts a new discovery: following Add calls fill the table from the top.
    void BeginFill() { count_ = 0; }
    // False when the table is full.
    bool Add(std::string name, std::string displayText);

    int Count() const { return count_; }
    const Entry& At(int index) const { return entries_.at(index); }

    // Device name for a display text; empty when the text is not in the table.
    std::string NameForText(const std::string& displayText) const;
    // Display text for a device name; empty when the name is not in the table.
    std::string TextForName(const std::string& name) const;

    // The device name to open for a text of the device choice (or a device
    // name): its name in the table, or the text itself when the table has none.
    std::string ResolveName(const std::string& text) const;

    void Clear();

  private:
    std::array<Entry, kMaxBoards> entries_;
    int count_ = 0;
};
