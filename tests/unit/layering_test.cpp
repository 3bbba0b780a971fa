// The source directories depend on each other in one direction only: the main
// window (app) wires everything, so nothing below it may include its headers,
// and the language and dialog layers stand on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The first path component of a quoted project include ("dir/file.h"), or
// empty for any other line.
std::string IncludedDirectory(const std::string& line) {
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#')
        return {};
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0)
        return {};
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"')
        return {};
    const std::size_t slash = line.find('/', i + 1);
    if (slash == std::string::npos)
        return {};
    const std::string dir = line.substr(i + 1, slash - i - 1);
    for (char c : dir) {
        if (!((c >= 'a' && c <= 'z') || c == '_'))
            return {};
    }
    return dir;
}

// Whether `dir` is one of the '|'-separated names.
bool IsOneOf(const std::string& dir, const std::string& names) {
    std::istringstream in(names);
    std::string name;
    while (std::getline(in, name, '|')) {
        if (name == dir)
            return true;
    }
    return false;
}

// The project directories a source file in `dir` includes, with file and line.
std::vector<std::string> IncludesOf(const std::string& dir, const std::string& forbidden) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VLKMON_SOURCE_DIR) / dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            const std::string included = IncludedDirectory(line);
            if (!included.empty() && IsOneOf(included, forbidden))
                found.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + line);
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\n";
    return s;
}

}  // namespace

TEST(Layering, OnlyTheApplicationIncludesApplicationHeaders) {
    const struct {
        const char* dir;
        const char* forbidden;  // '|'-separated first path components
    } rules[] = {
        {"device", "app"},
        {"pages", "app"},
        {"stats", "app|device|pages"},
        {"widgets", "app|device|pages|stats|ui"},
        {"ui", "app|device|pages|stats|widgets"},
        {"lang", "app|device|pages|stats|widgets|ui"},
    };
    for (const auto& rule : rules) {
        const auto found = IncludesOf(rule.dir, rule.forbidden);
        EXPECT_TRUE(found.empty()) << "src/" << rule.dir << " includes what it must not:\n"
                                   << Joined(found);
    }
}
