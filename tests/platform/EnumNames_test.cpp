// Enumeration names against their values: a named enumeration's names come from its
// declaration, and every enumeration or set property in the class registry converts
// each of its names to the value it stands for and back.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "System.TypInfo.h"
#include "Vcl.CategoryButtons.h"
#include "Vcl.ComCtrls.h"
#include "Vcl.ExtCtrls.h"
#include "Vcl.Forms.h"
#include "Vcl.StdCtrls.h"

using namespace vcl;

namespace {

// The index in the name list doubles as the ordinal, so this fits only enumerations whose values
// run from 0 without gaps. With explicit or skipped values the cast would pair a name with the
// wrong value.
template <NamedEnum E>
void ExpectNamesRoundTrip() {
    SCOPED_TRACE(EnumTypeName<E>());
    const auto& Names = EnumValueNames<E>;
    // An empty list would let the loop below pass with nothing checked. ASSERT leaves only this
    // helper, so the caller still goes on to its next type.
    ASSERT_FALSE(Names.empty());
    for (size_t I = 0; I < Names.size(); ++I) {
        const E Value = static_cast<E>(I);
        EXPECT_EQ(GetEnumName(Value), String(Names[I]));
        EXPECT_EQ(GetEnumValue<E>(GetEnumName(Value)), static_cast<int>(I));
        // Lookup by name has to ignore case and surrounding blanks: alCustom is also tried as "
        // alcustom ".
        EXPECT_EQ(GetEnumValue<E>(" " + LowerCase(GetEnumName(Value)) + " "), static_cast<int>(I));
    }
    // The list size is the first ordinal past the end and must give an empty name. An unknown name
    // gives -1, which no real ordinal can equal because they start at 0.
    EXPECT_EQ(GetEnumName(static_cast<E>(Names.size())), "");
    EXPECT_EQ(GetEnumValue<E>("NoSuchValue"), -1);
}

// Sets count as named too, because their EnumNames hold the names of their elements.
bool IsNamedKind(PPropInfo P) { return P->Kind == tkEnumeration || P->Kind == tkSet; }

} // namespace

TEST(EnumNames, ANamedEnumerationNamesEachValueAsItsDeclarationSpellsIt) {
    // These literals anchor the table to the real spelling. The round trips below compare the
    // table with itself and would not notice a name misspelt in it.
    EXPECT_STREQ(EnumTypeName<TAlign>(), "TAlign");
    EXPECT_EQ(GetEnumName(alCustom), "alCustom");
    EXPECT_EQ(GetEnumName(bsSizeToolWin), "bsSizeToolWin");
    EXPECT_EQ(GetEnumName(boCaptionOnlyBorder), "boCaptionOnlyBorder");   // declared over several lines
    EXPECT_EQ(GetEnumValue<TComboBoxStyle>("csOwnerDrawVariable"), csOwnerDrawVariable);
    ExpectNamesRoundTrip<TAlignment>();
    ExpectNamesRoundTrip<TVerticalAlignment>();
    ExpectNamesRoundTrip<TAlign>();
    ExpectNamesRoundTrip<TAnchorKind>();
    ExpectNamesRoundTrip<TFormBorderStyle>();
    ExpectNamesRoundTrip<TBevelCut>();
    ExpectNamesRoundTrip<TBevelKind>();
    ExpectNamesRoundTrip<TBevelEdge>();
    ExpectNamesRoundTrip<TStyleElement>();
    ExpectNamesRoundTrip<TBevelShape>();
    ExpectNamesRoundTrip<TBevelStyle>();
    ExpectNamesRoundTrip<TTextLayout>();
    ExpectNamesRoundTrip<TEllipsisPosition>();
    ExpectNamesRoundTrip<TScrollStyle>();
    ExpectNamesRoundTrip<TComboBoxStyle>();
    ExpectNamesRoundTrip<TCheckBoxState>();
    ExpectNamesRoundTrip<TScrollBarKind>();
    ExpectNamesRoundTrip<TProgressBarOrientation>();
    ExpectNamesRoundTrip<TProgressBarStyle>();
    ExpectNamesRoundTrip<TProgressBarState>();
    ExpectNamesRoundTrip<TDateTimeKind>();
    ExpectNamesRoundTrip<TDTDateFormat>();
    ExpectNamesRoundTrip<TDTDateMode>();
    ExpectNamesRoundTrip<THeaderStyle>();
    ExpectNamesRoundTrip<TCatButtonOption>();
    ExpectNamesRoundTrip<TCatButtonFlow>();
    ExpectNamesRoundTrip<TGradientDirection>();
}

TEST(EnumNames, RegisteredPropertiesTakeTheirNamesFromTheEnumeration) {
    // TypeName and Names are separate because they can come from different types: Anchors is a
    // TAnchors whose names are those of TAnchorKind, and the check box's TLeftRight carries the
    // names of TAlignment.
    struct Case { const char* Class; const char* Property; const char* TypeName; std::vector<String> Names; };
    for (const Case& C : {Case{"TControl", "Align", "TAlign", EnumNames<TAlign>()},
                          Case{"TControl", "Anchors", "TAnchors", EnumNames<TAnchorKind>()},
                          Case{"TCheckBox", "Alignment", "TLeftRight", EnumNames<TAlignment>()},
                          Case{"TEdit", "BorderStyle", "TBorderStyle", EnumNames<TFormBorderStyle>()},
                          Case{"TPanel", "BevelEdges", "TBevelEdges", EnumNames<TBevelEdge>()},
                          Case{"TCategoryButtons", "ButtonOptions", "TCatButtonOptions",
                               EnumNames<TCatButtonOption>()}}) {
        SCOPED_TRACE(String(C.Class) + "." + C.Property);
        PPropInfo P = GetPropInfo(&FindClass(C.Class), C.Property);
        // P is dereferenced next, so a missing property has to end the test here.
        ASSERT_NE(P, nullptr);
        EXPECT_EQ(P->TypeName, C.TypeName);
        EXPECT_EQ(P->EnumNames, C.Names);
    }
}

// Through each property's own getter and setter: a value set by ordinal reads back as
// its name, and a value set by name reads back as its ordinal.
TEST(EnumNames, EveryRegisteredEnumerationPropertyRoundTripsItsNamesThroughTheControl) {
    // Declared outside the loop so that it outlives each Instance, which its unique_ptr destroys
    // at the end of the pass for its class.
    TComponent Owner(nullptr);
    int Checked = 0;
    for (const String& ClassName : RegisteredClassNames()) {
        PClassInfo Info = GetClass(ClassName);
        for (const TPropInfo& Own : Info->Properties) {
            if (!IsNamedKind(&Own)) continue;
            SCOPED_TRACE(ClassName + "." + Own.Name);
            std::set<String> Distinct;
            // Names are folded to lower case first because two that differ only in case could not
            // be told apart by a lookup that ignores case.
            for (const String& Name : Own.EnumNames) Distinct.insert(LowerCase(Name));
            EXPECT_EQ(Distinct.size(), Own.EnumNames.size()) << "names are distinct";
            EXPECT_EQ(Distinct.count(""), 0u);
            for (size_t I = 0; I < Own.EnumNames.size(); ++I) {
                const String& Name = Own.EnumNames[I];
                if (Own.Kind == tkEnumeration) {
                    EXPECT_EQ(GetEnumName(&Own, static_cast<int64_t>(I)), Name);
                    EXPECT_EQ(GetEnumValue(&Own, Name), static_cast<int>(I));
                } else {
                    EXPECT_EQ(StringToSet(&Own, Name), int64_t(1) << I);
                    EXPECT_EQ(SetToString(&Own, int64_t(1) << I), Name);
                }
            }
        }
        // An abstract class has no instance to try, but its property data has already been checked
        // above.
        if (Info->IsAbstract()) continue;
        std::unique_ptr<TComponent> Instance(Info->Create(&Owner));
        for (PPropInfo P : Info->PropList()) {
            if (P->Kind != tkEnumeration || P->IsReadOnly()) continue;
            SCOPED_TRACE(ClassName + "." + P->Name);
            for (size_t I = 0; I < P->EnumNames.size(); ++I) {
                SetOrdProp(Instance.get(), P, static_cast<int64_t>(I));
                if (GetOrdProp(Instance.get(), P) != static_cast<int64_t>(I)) continue;   // a value the control refuses
                EXPECT_EQ(GetPropValue(Instance.get(), P), P->EnumNames[I]);
                SetOrdProp(Instance.get(), P, I == 0 ? 1 : 0);
                SetPropValue(Instance.get(), P, P->EnumNames[I]);
                EXPECT_EQ(GetOrdProp(Instance.get(), P), static_cast<int64_t>(I));
                ++Checked;
            }
        }
    }
    // Refused values are not counted, so this shows that real round trips took place. With an
    // empty registry the loops would otherwise pass without a single check.
    EXPECT_GT(Checked, 50) << "the platform's controls are registered";
}
