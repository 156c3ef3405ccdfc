// The platform's class registry against the C++ classes it describes: every
// registered class names itself, and inherits, exactly as its C++ class does.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "System.TypInfo.h"
#include "Vcl.Forms.h"

using namespace vcl;

namespace {

// Every identity the registered classes reach through their ancestry.
std::set<const TClassIdentity*> ReachableIdentities() {
    // A name that GetClass cannot resolve is skipped here, and the first test asserts on it
    // instead. Each walk runs from a class's own identity up Parent to the root, so an ancestor
    // lands in the set whether or not it is registered itself, and shared ancestors are kept once.
    std::set<const TClassIdentity*> Result;
    for (const String& Name : RegisteredClassNames())
        if (PClassInfo Info = GetClass(Name))
            for (const TClassIdentity* C = Info->Identity; C; C = C->Parent) Result.insert(C);
    return Result;
}

} // namespace

TEST(ClassRegistry, EveryRegisteredClassInheritsAsItsCppClassDoes) {
    const std::set<const TClassIdentity*> Identities = ReachableIdentities();
    TComponent Owner(nullptr);
    int Checked = 0;
    for (const String& Name : RegisteredClassNames()) {
        PClassInfo Info = GetClass(Name);
        ASSERT_NE(Info, nullptr) << Name;
        // A class without an identity has no C++ side to compare with, so it is skipped before
        // anything below reads Identity.
        if (!Info->Identity) continue;   // a test's class, registered by hand
        SCOPED_TRACE(Name);
        EXPECT_EQ(Info->Name, Info->Identity->Name);
        // An assertion rather than an expectation, because the next line reads the parent's name.
        ASSERT_NE(Info->Identity->Parent, nullptr);
        EXPECT_EQ(Info->ParentName, Info->Identity->Parent->Name);
        // An abstract class cannot be created, so only its two names are checked and it does not
        // count towards Checked.
        if (Info->IsAbstract()) continue;
        // The instance belongs to Owner, which frees it at the end of the test.
        TComponent* Instance = Info->Create(&Owner);
        EXPECT_EQ(Instance->ClassName(), Info->Name);
        EXPECT_EQ(GetClassInfo(Instance), Info);
        // Going over all the identities, not just the ancestors, also checks the answer no: a
        // class must not claim to inherit from a stranger. IsInstance looks at the C++ object and
        // is the reference for the three lookups by name.
        for (const TClassIdentity* Other : Identities) {
            const bool IsA = Other->IsInstance(Instance);
            EXPECT_EQ(Instance->InheritsFrom(Other->Name), IsA) << "of " << Other->Name;
            EXPECT_EQ(Info->InheritsFrom(Other->Name), IsA) << "registry, of " << Other->Name;
            EXPECT_EQ(ClassInheritsFrom(Info->Name, Other->Name), IsA) << "by name, of " << Other->Name;
        }
        ++Checked;
    }
    // Without a lower bound, an empty registry would pass the loop above without checking
    // anything.
    EXPECT_GE(Checked, 15) << "the platform's controls are registered";
}

TEST(ClassRegistry, ControlsInheritFromTheirIntermediateClasses) {
    struct Case { const char* Class; const char* Ancestor; };
    for (const Case& C : {Case{"TEdit", "TCustomEdit"}, Case{"TMemo", "TCustomEdit"}, Case{"TMemo", "TCustomMemo"},
                          Case{"TButton", "TButtonControl"}, Case{"TCheckBox", "TButtonControl"},
                          Case{"TRadioButton", "TButtonControl"}, Case{"TPanel", "TCustomPanel"},
                          Case{"TGroupBox", "TCustomGroupBox"}, Case{"TLabel", "TGraphicControl"}}) {
        SCOPED_TRACE(std::string(C.Class) + " from " + C.Ancestor);
        EXPECT_TRUE(FindClass(C.Class).InheritsFrom(C.Ancestor));
        // Created without an owner, so the unique_ptr is the only one to free it.
        std::unique_ptr<TComponent> Instance(FindClass(C.Class).Create(nullptr));
        EXPECT_TRUE(Instance->InheritsFrom(C.Ancestor));
    }
    // Published properties still come from the nearest registered ancestors.
    EXPECT_NE(GetPropInfo(&FindClass("TEdit"), "TabStop"), nullptr);
    EXPECT_NE(GetPropInfo(&FindClass("TGroupBox"), "Width"), nullptr);
}

TEST(ClassRegistry, RegisteringTwiceKeepsOneEntryPerClass) {
    const size_t Before = RegisteredClassNames().size();
    RegisterPlatformClasses();
    EXPECT_EQ(RegisteredClassNames().size(), Before);
}
