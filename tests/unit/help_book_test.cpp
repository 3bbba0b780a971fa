// The help books as built: every topic the program can ask for must be in both
// languages, and the contents and index must only point at pages that exist.
#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/fontmap.h>
#include <wx/html/helpdata.h>
#include <wx/init.h>
#include <wx/regex.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// The window id -> topic table of the main window's help requests. Kept here
// on its own so that a renamed page in the book is noticed.
struct Topic {
    int id;
    const char* topic;
};
const Topic kTopics[] = {
    {10000, "vlkm23av"}, {10002, "vlkm5p0j"}, {10003, "vlkm5pm8"}, {10004, "vlkm673b"},
    {10008, "vlkm6c83"}, {10010, "vlkm9z8l"}, {10011, "vlkm9ovb"}, {10024, "vlkm1418"},
    {10025, "vlkm9yr8"}, {10026, "vlkm4e5w"}, {10027, "vlkm4yus"}, {10028, "vlkm5g37"},
    {10029, "vlkm3jqs"}, {10030, "vlkm7v1i"}, {10032, "vlkm5qw3"}, {10033, "vlkm4qk3"},
    {10034, "vlkm0tut"}, {10035, "vlkm76wi"}, {10036, "vlkm7mwg"}, {10040, "vlkm1mb8"},
    {10047, "vlkm5kfo"}, {10066, "vlkm8vxw"}, {10079, "vlkm2ox8"}, {10080, "vlkm0mno"},
    {10149, "vlkm3p9w"}, {10087, "vlkm325w"}, {10112, "vlkm325w"}, {10120, "vlkm6bhw"},
    {10131, "vlkm44l0"}, {10228, "vlkm7u7o"}, {10155, "vlkm1z5g"}, {10172, "vlkm8yic"},
    {10206, "vlkm2x10"}, {10222, "vlkm62ic"}, {10232, "vlkm7kms"}, {10246, "vlkm49is"},
};
const char kStartPage[] = "html/vlkm23av.htm";
const char* const kLanguages[] = {"en", "de"};

using Members = std::map<std::string, std::string>;  // name in the zip -> bytes

wxString ZipPath(const char* lang) {
    return wxString::Format("%s/%s/vlkmon.zip", VLKMON_HELP_BUILD_DIR, lang);
}

Members ReadZip(const wxString& path) {
    Members members;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return members;
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry) {
        if (entry->IsDir())
            continue;
        std::string bytes;
        char buffer[4096];
        while (zip.Read(buffer, sizeof buffer).LastRead() > 0) {
            bytes.append(buffer, zip.LastRead());
        }
        members[entry->GetName(wxPATH_UNIX).ToStdString()] = bytes;
    }
    return members;
}

// Value of a "Key=value" line of the .hhp project.
std::string ProjectSetting(const std::string& project, const std::string& key) {
    wxRegEx re("(^|\n)" + key + "=([^\r\n]*)", wxRE_ADVANCED | wxRE_ICASE);
    if (!re.Matches(project))
        return {};
    return re.GetMatch(project, 2).Trim().ToStdString();
}

// The first group of every match of `pattern` in `text`.
std::set<std::string> AllMatches(const char* pattern, const std::string& text) {
    std::set<std::string> found;
    wxRegEx re(pattern, wxRE_ADVANCED | wxRE_ICASE);
    wxString rest = wxString::FromUTF8(text);
    while (re.Matches(rest)) {
        size_t start = 0, length = 0;
        found.insert(re.GetMatch(rest, 1).ToStdString());
        re.GetMatch(&start, &length, 0);
        rest = rest.Mid(start + length);
    }
    return found;
}

// All targets of <param name="Local" value="..."> in a sitemap file.
std::set<std::string> SitemapLinks(const std::string& sitemap) {
    return AllMatches("name=\"Local\"[[:space:]]+value=\"([^\"]+)\"", sitemap);
}

// Relative page links (href="x.html" or href="x.html#part") of one page.
std::set<std::string> PageLinks(const std::string& page) {
    return AllMatches("href=\"([^\":#]+)(#[^\"]*)?\"", page);
}

bool IsPage(const std::string& name) {
    return name.rfind("html/", 0) == 0 &&
           (name.size() > 5 &&
            (name.substr(name.size() - 5) == ".html" || name.substr(name.size() - 4) == ".htm"));
}

class HelpBook : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override { members_ = ReadZip(ZipPath(GetParam())); }
    Members members_;
};

TEST_P(HelpBook, HasProjectContentsAndIndex) {
    ASSERT_FALSE(members_.empty()) << "cannot read " << ZipPath(GetParam());
    ASSERT_EQ(members_.count("vlkmon.hhp"), 1u);
    const std::string& project = members_["vlkmon.hhp"];
    for (const char* key : {"Contents file", "Index file", "Default topic"}) {
        SCOPED_TRACE(key);
        const std::string file = ProjectSetting(project, key);
        ASSERT_FALSE(file.empty());
        EXPECT_EQ(members_.count(file), 1u) << file;
    }
    EXPECT_EQ(ProjectSetting(project, "Default topic"), kStartPage);
    // The contents and index declare UTF-8 in their own meta tags. A "Charset="
    // line in the project would make the help controller convert the already
    // decoded titles a second time and lose every title with an umlaut.
    EXPECT_TRUE(ProjectSetting(project, "Charset").empty());
}

TEST_P(HelpBook, HasStartPageAndEveryTopicPage) {
    EXPECT_EQ(members_.count(kStartPage), 1u);
    for (const Topic& t : kTopics) {
        const std::string page = std::string("html/") + t.topic + ".html";
        EXPECT_EQ(members_.count(page), 1u) << "window " << t.id << ": " << page;
    }
}

TEST_P(HelpBook, ContentsAndIndexLinksResolve) {
    const std::string project = members_["vlkmon.hhp"];
    for (const char* key : {"Contents file", "Index file"}) {
        SCOPED_TRACE(key);
        const std::set<std::string> links = SitemapLinks(members_[ProjectSetting(project, key)]);
        EXPECT_GT(links.size(), 10u);
        for (const std::string& link : links)
            EXPECT_EQ(members_.count(link), 1u) << link;
    }
}

TEST_P(HelpBook, EveryPageIsListedInTheContents) {
    const std::set<std::string> listed =
        SitemapLinks(members_[ProjectSetting(members_["vlkmon.hhp"], "Contents file")]);
    for (const auto& [name, bytes] : members_) {
        if (IsPage(name)) {
            EXPECT_EQ(listed.count(name), 1u) << name;
        }
    }
}

TEST_P(HelpBook, PagesAreUtf8WithDeclaredCharsetAndWorkingLinks) {
    wxRegEx charset("<meta[^>]+charset=utf-8", wxRE_ADVANCED | wxRE_ICASE);
    wxRegEx title("<title>[^<]+</title>", wxRE_ADVANCED | wxRE_ICASE);
    for (const auto& [name, bytes] : members_) {
        if (!IsPage(name))
            continue;
        SCOPED_TRACE(name);
        const wxString text = wxString::FromUTF8(bytes);
        ASSERT_FALSE(text.empty()) << "not UTF-8";
        EXPECT_TRUE(charset.Matches(text));
        EXPECT_TRUE(title.Matches(text));
        for (const std::string& link : PageLinks(bytes)) {
            EXPECT_EQ(members_.count("html/" + link), 1u) << "broken link " << link;
        }
    }
}

TEST_P(HelpBook, HelpControllerDataFindsEveryTopic) {
    // Load the book the way the help controller does: through the archive
    // file system, with the .hhp found inside the zip and the contents read in
    // the book's charset (which needs the full font mapper, as in the program).
    wxInitializer init;
    ASSERT_TRUE(init.IsOk());
    // Both are released again by the library when `init` ends.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    delete wxFontMapper::Set(new wxFontMapper);
    wxHtmlHelpData data;
    ASSERT_TRUE(data.AddBook(ZipPath(GetParam())));
    const wxHtmlHelpDataItems& contents = data.GetContentsArray();
    EXPECT_GT(contents.size(), 30u);
    EXPECT_GT(data.GetIndexArray().size(), 30u);
    for (const Topic& t : kTopics) {
        const wxString page = wxString("html/") + t.topic + ".html";
        EXPECT_FALSE(data.FindPageByName(page).empty()) << page;
    }
    // Titles with umlauts must arrive decoded: neither dropped nor as UTF-8
    // bytes read as Latin-1.
    bool anyNonAscii = false;
    for (const wxHtmlHelpDataItems* items : {&contents, &data.GetIndexArray()}) {
        for (size_t i = 0; i < items->size(); ++i) {
            const wxString& name = (*items)[i].name;
            EXPECT_FALSE(name.empty()) << "entry " << i << " lost its title";
            EXPECT_EQ(name.Find(wxString::FromUTF8("\xc3\x83")), wxNOT_FOUND) << name;
            anyNonAscii = anyNonAscii || !name.IsAscii();
        }
    }
    if (std::string(GetParam()) == "de") {
        EXPECT_TRUE(anyNonAscii);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, HelpBook, ::testing::ValuesIn(kLanguages));

TEST(HelpBooks, BothLanguagesHaveTheSamePagesInTheirOwnWords) {
    Members en = ReadZip(ZipPath("en"));
    Members de = ReadZip(ZipPath("de"));
    ASSERT_FALSE(en.empty());
    ASSERT_FALSE(de.empty());
    for (const auto& [name, bytes] : en) {
        if (!IsPage(name))
            continue;
        SCOPED_TRACE(name);
        ASSERT_EQ(de.count(name), 1u);
        EXPECT_NE(de[name], bytes) << "German page is a copy of the English one";
    }
    for (const auto& [name, bytes] : de) {
        if (IsPage(name)) {
            EXPECT_EQ(en.count(name), 1u) << name;
        }
    }
}

}  // namespace
