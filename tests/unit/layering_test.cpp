// The source directories depend on each other in one direction only: the main
// window (app) wires everything, so nothing below it may include its headers,
// and the language and dialog layers stand on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The project directories a source file in `dir` includes, with file and line.
std::vector<std::string> IncludesOf(const std::string& dir, const std::string& forbidden) {
    const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/)re");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VLKMON_SOURCE_DIR) / dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (std::regex_search(line, m, include) &&
                std::regex_match(m[1].str(), std::regex(forbidden)))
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
        const char* forbidden;  // regex over the first path component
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
