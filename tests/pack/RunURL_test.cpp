// Link launching: bare targets get the scheme they evidently mean; everything goes to
// the desktop's opener unchanged otherwise, and failures come back as false.
#include <gtest/gtest.h>

#include <vector>

#include "Vexa.HTML.h"
#include "Winapi.ShellAPI.h"

using namespace vcl;
using namespace vexa;

namespace {

class RunURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetShellExecuteHook([this](const String& Target, const String& Parameters) {
            Targets.push_back(Target);
            EXPECT_EQ(Parameters, "");
            return Accept;
        });
    }
    void TearDown() override { SetShellExecuteHook(nullptr); }

    struct Case {
        const char* Given;
        const char* Opened;
    };
    // Each target given is opened once, as Opened.
    template <size_t N>
    void ExpectOpened(const Case (&Cases)[N]) {
        for (const Case& C : Cases) {
            Targets.clear();
            EXPECT_TRUE(TVexaHTMLRender::RunURL(C.Given)) << C.Given;
            ASSERT_EQ(Targets.size(), 1u) << C.Given;
            EXPECT_EQ(Targets[0], C.Opened);
        }
    }

    std::vector<String> Targets;
    bool Accept = true;
};

TEST_F(RunURLTest, BareTargetsGetTheirScheme) {
    const Case Cases[] = {
        {"www.example.org", "http://www.example.org"},
        {"WWW.Example.org/Path", "http://WWW.Example.org/Path"},
        {"ftp.example.org", "ftp://ftp.example.org"},
        {"FTP.example.org", "ftp://FTP.example.org"},
        {"someone@example.org", "mailto:someone@example.org"},
        {"wwwhat@example.org", "http://wwwhat@example.org"},   // "www" is asked first
        {"@example.org", "@example.org"},                       // "@" must follow a character
        {"readme.txt", "readme.txt"},
        {"https://example.org/a@b", "https://example.org/a@b"}, // ":" anywhere: unchanged
        {"mailto:x@y", "mailto:x@y"},
        {"C:\\docs\\www.txt", "C:\\docs\\www.txt"},
        {"www.example.org:8080", "www.example.org:8080"},
    };
    ExpectOpened(Cases);
}

// Links as users write them: a blank in a file URL, a quote in a query, letters
// outside ASCII. What a strict URL parser refuses is percent-encoded; escapes already
// there stay; file paths without a scheme are opened by their names unchanged.
TEST_F(RunURLTest, URLsGetWhatAStrictParserRefusesPercentEncoded) {
    const Case Cases[] = {
        {"file:///home/me/My Documents/plan.pdf", "file:///home/me/My%20Documents/plan.pdf"},
        {"https://example.org/search?q=\"two words\"", "https://example.org/search?q=%22two%20words%22"},
        {"https://example.org/caf\xC3\xA9", "https://example.org/caf%C3%A9"},
        {"https://example.org/a%20b/100%", "https://example.org/a%20b/100%25"},
        {"https://example.org/x?a=1&b=<2>#top", "https://example.org/x?a=1&b=%3C2%3E#top"},
        {"www.example.org/a b", "http://www.example.org/a%20b"},
        // A host name outside ASCII stays a host name; only the rest is encoded.
        {"www.b\xC3\xBC" "cher.de/caf\xC3\xA9", "http://www.b\xC3\xBC" "cher.de/caf%C3%A9"},
        {"https://J\xC3\xBCrgen@b\xC3\xBC" "cher.de:8080/?q=\xC3\xBC",
         "https://J%C3%BCrgen@b\xC3\xBC" "cher.de:8080/?q=%C3%BC"},
        {"/home/me/My Documents/plan.pdf", "/home/me/My Documents/plan.pdf"},
        {"C:\\My Documents\\plan.pdf", "C:\\My Documents\\plan.pdf"},
    };
    ExpectOpened(Cases);
}

// Without the capture, the platform's opener: an option-looking target names no file
// and is refused, never handed on as an option.
TEST(RunURL, AnOptionLookingTargetIsRefused) {
    SetShellExecuteHook(nullptr);
    EXPECT_FALSE(TVexaHTMLRender::RunURL("-h"));
    EXPECT_FALSE(TVexaHTMLRender::RunURL("--version"));
}

TEST_F(RunURLTest, FailureComesBackAsFalse) {
    Accept = false;
    EXPECT_FALSE(TVexaHTMLRender::RunURL("www.example.org"));
    EXPECT_EQ(Targets, (std::vector<String>{"http://www.example.org"}));
    Accept = true;
    Targets.clear();
    EXPECT_FALSE(TVexaHTMLRender::RunURL("")) << "nothing to open";
    EXPECT_TRUE(Targets.empty());
}

} // namespace
