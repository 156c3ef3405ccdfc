// The example of the README's section on testing code that shows dialogs, kept working.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Vexa.Dialogs.h"
#include "Vexa.Testing.h"

namespace fs = std::filesystem;

// The code under test: deletes the file only when the user answers Yes.
bool DeleteWithConfirmation(const fs::path& File) {
    if (!vexa::TVexaDialogs::QuickQuestion("Delete " + File.filename().string() + "?")) return false;
    return fs::remove(File);
}

TEST(DeleteWithConfirmation, DeletesOnlyOnYes) {
    const fs::path File = fs::temp_directory_path() / "vexa-readme-notes.txt";
    std::ofstream(File) << "draft";

    vexa::testing::WhenDialog([](vexa::testing::DialogView& d) {
        EXPECT_EQ(d.Content(), "Delete vexa-readme-notes.txt?");
        d.Click("No");
    });
    EXPECT_FALSE(DeleteWithConfirmation(File));
    EXPECT_TRUE(fs::exists(File));

    vexa::testing::WhenDialog([](vexa::testing::DialogView& d) { d.Click("Yes"); });
    EXPECT_TRUE(DeleteWithConfirmation(File));
    EXPECT_FALSE(fs::exists(File));
    EXPECT_EQ(vexa::testing::EndTest(), 0);
}
