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

    std::vector<String> Targets;
    bool Accept = true;
};

TEST_F(RunURLTest, BareTargetsGetTheirScheme) {
    struct Case {
        const char* Given;
        const char* Opened;
    } Cases[] = {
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
    for (const Case& C : Cases) {
        Targets.clear();
        EXPECT_TRUE(TVexaHTMLRender::RunURL(C.Given)) << C.Given;
        ASSERT_EQ(Targets.size(), 1u) << C.Given;
        EXPECT_EQ(Targets[0], C.Opened);
    }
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
