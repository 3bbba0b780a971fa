// Finding the help books and the topic for a help request.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "app/help_books.h"

namespace {

// Each case lists the directories the fake existence check reports and the directory
// FindHelpDirectory must return for the program "/opt/x/bin/vlkmon" run from "/home/u/work".
struct DirCase {
    const char* name;
    std::set<wxString> existing;
    const char* expected;
};

}  // namespace

// The cases show the search order. The system directory comes first, then "help" beside the
// program, then "help" two path levels up. When nothing exists, the working directory's "help" is
// returned without any check, and every result ends in "/".
TEST(HelpDirectory, CandidatesAreTriedInOrder) {
    const DirCase cases[] = {
        {"system", {"/usr/share/vlkmon/help/", "/opt/x/bin/help"}, "/usr/share/vlkmon/help/"},
        {"next to program", {"/opt/x/bin/help", "/opt/x/help"}, "/opt/x/bin/help/"},
        {"two levels up", {"/opt/x/help"}, "/opt/x/help/"},
        {"working directory, unchecked", {}, "/home/u/work/help/"},
    };
    for (const DirCase& c : cases) {
        auto exists = [&](const wxString& dir) {
            wxString d = dir;
            // A trailing "/" is stripped when that exact spelling is not listed, so
            // "/opt/x/bin/help/" still matches the entry "/opt/x/bin/help".
            if (d.size() > 1 && d.EndsWith("/") && !c.existing.count(d))
                d.RemoveLast();
            return c.existing.count(d) > 0 || c.existing.count(dir) > 0;
        };
        EXPECT_EQ(FindHelpDirectory("/opt/x/bin/vlkmon", "/home/u/work", exists), c.expected)
            << c.name;
    }
}

TEST(HelpDirectory, RelativeProgramPathIsTakenFromTheWorkingDirectory) {
    // Only "/build/src/help" exists, so the expected result shows "./src/vlkmon" is joined to
    // "/build" with its "./" dropped.
    auto exists = [](const wxString& dir) { return dir == "/build/src/help"; };
    EXPECT_EQ(FindHelpDirectory("./src/vlkmon", "/build", exists), "/build/src/help/");
}

TEST(HelpTopics, TopicWalkUpTheWindowTree) {
    // child 12001 -> panel 12000 -> status page 10080; 12500 -> 12400 -> no parent
    const std::map<int, int> parents = {{12001, 12000}, {12000, 10080}, {12500, 12400}};
    // Ids missing from the map report no parent, which stops the walk up the tree.
    auto parentOf = [&](int id, int& parent) {
        auto it = parents.find(id);
        if (it == parents.end())
            return false;
        parent = it->second;
        return true;
    };
    EXPECT_EQ(HelpPageForId(10080, parentOf), "html/vlkm0mno.html");
    EXPECT_EQ(HelpPageForId(12001, parentOf), "html/vlkm0mno.html");
    // 12500 climbs to 12400, which has no parent and no topic of its own, so the fallback page is
    // returned.
    EXPECT_EQ(HelpPageForId(12500, parentOf), "html/vlkm23av.htm");
    // Two pages share a topic; the statistics control ids reuse menu ids.
    EXPECT_EQ(HelpPageForId(10112, parentOf), "html/vlkm325w.html");
    EXPECT_EQ(HelpPageForId(10087, parentOf), "html/vlkm325w.html");
    EXPECT_EQ(HelpPageForId(10004, parentOf), "html/vlkm673b.html");
}

TEST(HelpTopics, ACycleOfRepeatedIdsEnds) {
    // Every id is its own parent here, so the walk can only end if HelpPageForId guards against
    // repeats; it then gives the same fallback as 12500.
    auto selfParent = [](int id, int& parent) {
        parent = id;
        return true;
    };
    EXPECT_EQ(HelpPageForId(12345, selfParent), "html/vlkm23av.htm");
}
