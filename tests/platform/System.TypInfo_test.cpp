/*
 * Exercises access to object properties by name through System.TypInfo.h. Test classes register
 * getters and setters once for the suite, and the tests then reach the properties through text,
 * ordinals or typed accessors. A write by text finds the entry by name, converts the text
 * according to the property's kind and calls the registered setter; a read takes the reverse path.
 * The fixture's widget is new for each test, while the registrations are shared. The closing
 * colour test uses no widget and checks the name table in both directions.
 */
#include <gtest/gtest.h>

#include "System.TypInfo.h"

using namespace vcl;

namespace {

// The positions matter, because the registration lists the names in the same order. gkSquare is
// therefore ordinal 2, and beRight, third of the edges, is bit 2 of the set.
enum TGauge { gkLinear, gkRound, gkSquare };
enum TEdge { beLeft, beTop, beRight, beBottom };
using TEdges = Set<TEdge, uint8_t>;

// The test classes' own abstract root, so that the tests never replace a registration
// of the real component classes.
class TTestBase : public TComponent {
public:
    using TComponent::TComponent;
    // Class names are returned by hand-written overrides, so this text has to agree with the name
    // given at registration.
    String ClassName() const override { return "TTestBase"; }
};

// A small test class standing for a control with published properties of every kind.
class TTestWidget : public TTestBase {
public:
    using TTestBase::TTestBase;
    String ClassName() const override { return "TTestWidget"; }

    // These accessor pairs are what the registration receives as member pointers, so their types
    // have to fit the property kind they are registered under.
    int Width() const { return FWidth; }
    void SetWidth(int V) { FWidth = V; }
    TColor Color() const { return FColor; }
    void SetColor(TColor V) { FColor = V; }
    char16_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char16_t V) { FPasswordChar = V; }
    bool Checked() const { return FChecked; }
    void SetChecked(bool V) { FChecked = V; }
    TGauge Kind() const { return FKind; }
    void SetKind(TGauge V) { FKind = V; }
    TEdges Edges() const { return FEdges; }
    void SetEdges(TEdges V) { FEdges = V; }
    double Ratio() const { return FRatio; }
    void SetRatio(double V) { FRatio = V; }
    const String& Text() const { return FText; }
    void SetText(const String& V) { FText = V; }
    TComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TComponent* V) { FBuddy = V; }
    const TNotifyEvent& OnClick() const { return FOnClick; }
    void SetOnClick(TNotifyEvent V) { FOnClick = std::move(V); }
    int64_t Big() const { return FBig; }
    void SetBig(int64_t V) { FBig = V; }

private:
    int FWidth = 0;
    // The starting colour equals the default registered for Color, just as the zero width, the
    // unchecked state and gkLinear equal theirs. Change both places together.
    TColor FColor = clBtnFace;
    char16_t FPasswordChar = 0;
    bool FChecked = false;
    TGauge FKind = gkLinear;
    TEdges FEdges;
    double FRatio = 0;
    String FText;
    // A plain reference to another component; this class never deletes it.
    TComponent* FBuddy = nullptr;
    TNotifyEvent FOnClick;
    int64_t FBig = 0;
};

// A descendant that inherits every property and adds one.
class TTestWidgetEx : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
    String ClassName() const override { return "TTestWidgetEx"; }
    const String& Extra() const { return FExtra; }
    void SetExtra(const String& V) { FExtra = V; }

private:
    String FExtra;
};

// An unregistered descendant: found through its registered ancestor.
class TTestWidgetPrivate : public TTestWidget {
public:
    using TTestWidget::TTestWidget;
    // This name gets a parent but no class information of its own, so property lookups have to
    // climb to TTestWidget.
    String ClassName() const override { return "TTestWidgetPrivate"; }
};

// Holds the registrations for the suite and one widget without an owner. GoogleTest builds a new
// fixture object for each test, so changes to W do not carry over.
class TypInfoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Parents are linked by name, from the root downwards. Marking the root abstract is what
        // makes Create raise for it later, while Name and Tag reach the widgets through it.
        RegisterClassInfo<TTestBase>("TTestBase", "TComponent")
            .Abstract()
            .Str("Name", &TComponent::Name, &TComponent::SetName, "TComponentName")
            .Int("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
        // Name lists must follow the order of the enum constants. Ratio is registered without a
        // default, which HasDefault() reports. Area has a computed getter and no setter, which
        // makes it read-only.
        RegisterClassInfo<TTestWidget>("TTestWidget", "TTestBase")
            .Int("Width", &TTestWidget::Width, &TTestWidget::SetWidth, 0)
            .Color("Color", &TTestWidget::Color, &TTestWidget::SetColor, clBtnFace)
            .Char("PasswordChar", &TTestWidget::PasswordChar, &TTestWidget::SetPasswordChar, 0)
            .Bool("Checked", &TTestWidget::Checked, &TTestWidget::SetChecked, false)
            .Enum("Kind", "TGauge", {"gkLinear", "gkRound", "gkSquare"}, &TTestWidget::Kind,
                  &TTestWidget::SetKind, gkLinear)
            .SetOf("Edges", "TEdges", {"beLeft", "beTop", "beRight", "beBottom"}, &TTestWidget::Edges,
                   &TTestWidget::SetEdges)
            .Float("Ratio", &TTestWidget::Ratio, &TTestWidget::SetRatio)
            .Str("Text", &TTestWidget::Text, &TTestWidget::SetText, "TCaption")
            .Object("Buddy", "TComponent", &TTestWidget::Buddy, &TTestWidget::SetBuddy)
            .Event("OnClick", "TNotifyEvent", &TTestWidget::OnClick, &TTestWidget::SetOnClick)
            .Int64("Big", &TTestWidget::Big, &TTestWidget::SetBig)
            .Int("Area", [](TTestWidget& W) { return W.Width() * 2; }, nullptr);
        RegisterClassInfo<TTestWidgetEx>("TTestWidgetEx", "TTestWidget")
            .Str("Extra", &TTestWidgetEx::Extra, &TTestWidgetEx::SetExtra);
        // Records only who the parent is; no properties are registered here.
        RegisterClassParent("TTestWidgetPrivate", "TTestWidget");
    }
    TTestWidget W{nullptr};
};

TEST_F(TypInfoTest, ClassesAreFoundIgnoringCaseAndCreated) {
    // Comparing addresses shows that both lookups reach the same entry, whatever the case of the
    // name.
    EXPECT_EQ(GetClass("ttestwidget"), &FindClass("TTestWidget"));
    EXPECT_EQ(GetClass("TNoSuchClass"), nullptr);
    try {
        FindClass("TNoSuchClass");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNoSuchClass not found");
    }
    TComponent owner(nullptr);
    TComponent* made = FindClass("TTESTWIDGETEX").Create(&owner);
    EXPECT_EQ(made->ClassName(), "TTestWidgetEx");
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_TRUE(made->InheritsFrom("TTestWidget"));
    // The chain followed is TTestWidgetEx, TTestWidget, TTestBase and then TComponent, the parent
    // named by the root's registration.
    EXPECT_TRUE(FindClass("TTestWidgetEx").InheritsFrom("TComponent"));
    EXPECT_THROW(FindClass("TTestBase").Create(nullptr), EInvalidOperation);
}

TEST_F(TypInfoTest, PropertiesAreInheritedAndFoundIgnoringCase) {
    TTestWidgetEx ex(nullptr);
    EXPECT_TRUE(IsPublishedProp(&ex, "extra"));
    EXPECT_TRUE(IsPublishedProp(&ex, "WIDTH"));
    EXPECT_TRUE(IsPublishedProp(&ex, "Tag"));
    // Inheritance runs one way: a property added by a descendant is unknown to its ancestor.
    EXPECT_FALSE(IsPublishedProp(&W, "Extra"));
    EXPECT_FALSE(IsPublishedProp(&W, "Nothing"));
    EXPECT_TRUE(IsPublishedProp(GetClass("TTestWidget"), "color"));
    TTestWidgetPrivate hidden(nullptr);
    EXPECT_TRUE(IsPublishedProp(&hidden, "Text"));   // through the registered ancestor

    PPropInfo color = GetPropInfo(&W, "color");
    ASSERT_NE(color, nullptr);
    // The entry keeps the spelling used at registration, not the one used to look it up.
    EXPECT_EQ(color->Name, "Color");
    // A colour is of integer kind, so only the type name tells it apart from a plain number.
    EXPECT_EQ(color->Kind, tkInteger);
    EXPECT_EQ(color->TypeName, "TColor");
    EXPECT_EQ(color->Default, clBtnFace);
    EXPECT_FALSE(GetPropInfo(&W, "Ratio")->HasDefault());
    EXPECT_EQ(GetPropInfo(&W, "Kind")->EnumNames.size(), 3u);
    const auto list = GetPropList(&ex);
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()->Name, "Name");   // the root class's properties first
    // The list goes from the root class to the most derived one, so the only property of
    // TTestWidgetEx closes it.
    EXPECT_EQ(list.back()->Name, "Extra");
}

TEST_F(TypInfoTest, TextAccessByKind) {
    // What is read back is a normal form, not the text that was written. "$10" returns as 16,
    // names return in their registered spelling, and sets lose their brackets. A colour without a
    // name returns in decimal: $00123456 is 1193046.
    struct Case {
        const char* prop;
        const char* value;
        const char* readBack;
    } cases[] = {
        {"Width", "120", "120"},
        {"Width", "$10", "16"},
        {"Tag", "-7", "-7"},
        {"Color", "clRed", "clRed"},
        {"Color", "CLWINDOWTEXT", "clWindowText"},
        {"Color", "$00123456", "1193046"},
        {"PasswordChar", "*", "*"},
        {"PasswordChar", "\xE2\x80\xA2", "\xE2\x80\xA2"},   // a bullet: one character
        {"Checked", "true", "True"},
        {"Checked", "False", "False"},
        {"Kind", "GKROUND", "gkRound"},
        {"Kind", "2", "gkSquare"},
        {"Edges", "[beLeft, beBottom]", "beLeft,beBottom"},
        {"Edges", "beTop", "beTop"},
        {"Edges", "[]", ""},
        {"Ratio", "0.25", "0.25"},
        {"Text", "Hello world", "Hello world"},
        {"Big", "9000000000", "9000000000"},
    };
    // The rows act on one widget in turn, so later rows overwrite earlier ones. The two checks
    // after the loop look at what the last Color and PasswordChar rows left behind.
    for (const Case& c : cases) {
        SetPropValue(&W, c.prop, c.value);
        EXPECT_EQ(GetPropValue(&W, c.prop), c.readBack) << c.prop << "=" << c.value;
    }
    EXPECT_EQ(W.Color(), 0x123456);
    EXPECT_EQ(W.PasswordChar(), u'\u2022');
}

TEST_F(TypInfoTest, BadValuesRaiseAndLeaveThePropertyAlone) {
    // Values other than the initial ones are set first, so that both a wrong write and a reset to
    // the default would show.
    W.SetWidth(5);
    W.SetKind(gkRound);
    // Color names are refused for Width although both are integer kinds. Kind has ordinals 0 to 2,
    // so "3" is one too many, and "1,5" fails because property text uses a dot for decimals.
    struct Case {
        const char* prop;
        const char* value;
    } cases[] = {
        {"Width", "wide"}, {"Width", "99999999999"}, {"Width", "clRed"}, {"Kind", "gkOval"},
        {"Kind", "3"}, {"Edges", "[beLeft,beMiddle]"}, {"Edges", "[beLeft"}, {"Ratio", "1,5"},
        {"Checked", "maybe"}, {"Buddy", "NoSuchComponent"}, {"OnClick", "Button1Click"},
    };
    for (const Case& c : cases) {
        // The rows may fail with different exception classes, so only the common base is required.
        EXPECT_THROW(SetPropValue(&W, c.prop, c.value), Exception) << c.prop << "=" << c.value;
    }
    EXPECT_EQ(W.Width(), 5);
    EXPECT_EQ(W.Kind(), gkRound);
    EXPECT_THROW(SetPropValue(&W, "Missing", "1"), EPropertyError);
    EXPECT_THROW(SetPropValue(&W, "Area", "1"), EPropertyError);   // read-only
    // Area is computed as twice the width, so 21 must read as 42.
    W.SetWidth(21);
    EXPECT_EQ(GetPropValue(&W, "Area"), "42");
}

TEST_F(TypInfoTest, TypedAccessors) {
    SetOrdProp(&W, "Width", 33);
    EXPECT_EQ(GetOrdProp(&W, "width"), 33);
    SetEnumProp(&W, "Kind", "gkSquare");
    EXPECT_EQ(GetEnumProp(&W, "Kind"), "gkSquare");
    EXPECT_EQ(GetOrdProp(&W, "Kind"), 2);
    // An ordinal without a matching name is refused, not stored.
    EXPECT_THROW(SetOrdProp(&W, "Kind", 9), EPropertyConvertError);
    SetSetProp(&W, "Edges", "[beRight]");
    EXPECT_EQ(GetSetProp(&W, "Edges", true), "[beRight]");
    // A set's ordinal is its bit mask: beRight is bit 2, and 1 shifted left by 2 is 4.
    EXPECT_EQ(GetOrdProp(&W, "Edges"), 4);
    SetFloatProp(&W, "Ratio", 1.5);
    EXPECT_DOUBLE_EQ(GetFloatProp(&W, "Ratio"), 1.5);
    SetStrProp(&W, "Text", "abc");
    EXPECT_EQ(GetStrProp(&W, "Text"), "abc");
    SetWideStrProp(&W, "PasswordChar", "#x");   // a character property takes the first one
    EXPECT_EQ(W.PasswordChar(), u'#');
    // Empty text has no first character, so the property becomes 0.
    SetStrProp(&W, "PasswordChar", "");
    EXPECT_EQ(W.PasswordChar(), 0);
    EXPECT_THROW(GetFloatProp(&W, "Text"), EPropertyConvertError);
    // The typed accessors do not convert between kinds. SetPropValue would accept "1" for Width,
    // but SetStrProp takes only text and character properties here.
    EXPECT_THROW(SetStrProp(&W, "Width", "1"), EPropertyConvertError);
    const PPropInfo kind = GetPropInfo(&W, "Kind");
    EXPECT_EQ(GetEnumName(kind, 1), "gkRound");
    // An ordinal out of range gives an empty name. An unknown name gives -1, since 0 is already a
    // valid ordinal.
    EXPECT_EQ(GetEnumName(kind, 7), "");
    EXPECT_EQ(GetEnumValue(kind, "GKLINEAR"), 0);
    EXPECT_EQ(GetEnumValue(kind, "gkNone"), -1);
}

TEST_F(TypInfoTest, ClassAndMethodProperties) {
    // The form owns both widgets, which is what lets one be found by name from the other.
    TComponent form(nullptr);
    auto* widget = new TTestWidget(&form);
    auto* buddy = new TTestWidget(&form);
    // The name has to be set before the lookup below, which finds it without regard to case.
    buddy->SetName("Label1");
    SetPropValue(widget, "Buddy", "label1");   // by name, among the owner's components
    EXPECT_EQ(widget->Buddy(), buddy);
    EXPECT_EQ(GetPropValue(widget, "Buddy"), "Label1");
    EXPECT_EQ(GetObjectProp(widget, "Buddy"), buddy);
    // Empty text clears the reference, whereas an unknown name raises, as the table of bad values
    // shows.
    SetPropValue(widget, "Buddy", "");
    EXPECT_EQ(widget->Buddy(), nullptr);
    SetObjectProp(widget, "Buddy", buddy);
    EXPECT_EQ(widget->Buddy(), buddy);

    int clicks = 0;
    EXPECT_EQ(GetPropValue(widget, "OnClick"), "");
    // The handler travels inside a std::any, so it is wrapped as TNotifyEvent first; a bare lambda
    // would be stored under its own type.
    SetMethodProp(widget, "OnClick", TNotifyEvent([&](TObject*) { ++clicks; }));
    EXPECT_EQ(GetPropValue(widget, "OnClick"), "(TNotifyEvent)");
    widget->OnClick()(widget);
    EXPECT_EQ(clicks, 1);
    // The handler fetched through the registry leads to the same counter, so calling it raises
    // clicks from 1 to 2.
    auto handler = std::any_cast<TNotifyEvent>(GetMethodProp(widget, "OnClick"));
    handler(widget);
    EXPECT_EQ(clicks, 2);
    // A wrong content type must surface as the library's EInvalidCast.
    EXPECT_THROW(SetMethodProp(widget, "OnClick", std::any(42)), EInvalidCast);
    // Empty text is accepted for an event and removes the handler, while a method name such as
    // "Button1Click" is refused.
    SetPropValue(widget, "OnClick", "");
    EXPECT_FALSE(widget->OnClick());
}

TEST(TypInfoColors, EveryColourConstantOfTheMarkupIsKnownByName) {
    // Red sits in the lowest byte and blue in the third: clRed is 0x0000FF and clBlue is 0xFF0000.
    // Entries with FF in the top byte are system colours, where the low byte is an index and not a
    // shade.
    struct Case {
        const char* name;
        uint32_t value;
    } cases[] = {
        {"clBlack", 0x000000}, {"clMaroon", 0x000080}, {"clGreen", 0x008000}, {"clOlive", 0x008080},
        {"clNavy", 0x800000}, {"clPurple", 0x800080}, {"clTeal", 0x808000}, {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF}, {"clLime", 0x00FF00}, {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000}, {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00}, {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0}, {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001},
        {"clActiveCaption", 0xFF000002}, {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004},
        {"clWindow", 0xFF000005}, {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007},
        {"clWindowText", 0xFF000008}, {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A},
        {"clInactiveBorder", 0xFF00000B}, {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D},
        {"clHighlightText", 0xFF00000E}, {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010},
        {"clGrayText", 0xFF000011}, {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013},
        {"clBtnHighlight", 0xFF000014}, {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016},
        {"clInfoText", 0xFF000017}, {"clInfoBk", 0xFF000018}, {"clHotLight", 0xFF00001A},
        {"clGradientActiveCaption", 0xFF00001B}, {"clGradientInactiveCaption", 0xFF00001C},
        {"clMenuHighlight", 0xFF00001D}, {"clMenuBar", 0xFF00001E}, {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
    };
    for (const Case& c : cases) {
        TColor color = 0;
        ASSERT_TRUE(IdentToColor(c.name, color)) << c.name;
        // The cast compares bit patterns, so values such as 0xFF00000F match even if the colour
        // type is signed.
        EXPECT_EQ(static_cast<uint32_t>(color), c.value) << c.name;
        String ident;
        ASSERT_TRUE(ColorToIdent(color, ident));
        // Going back from value to name must give the same name, so no two names in the table may
        // share a value.
        EXPECT_EQ(ident, c.name);
        EXPECT_EQ(StringToColor(LowerCase(c.name)), color);
    }
    int count = 0;
    GetColorValues([&](const String&) { ++count; });
    // The count ties the table to the library's list: a constant added there without a row here
    // makes this fail.
    EXPECT_EQ(count, static_cast<int>(std::size(cases)));
    // A colour without a name is written as "$" and eight hex digits, a form that StringToColor
    // reads back.
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    EXPECT_EQ(StringToColor("$00123456"), 0x123456);
    // Decimal text works too: 255 is 0x0000FF, which is clRed.
    EXPECT_EQ(StringToColor("255"), clRed);
    TColor unused;
    EXPECT_FALSE(IdentToColor("clNoSuchColour", unused));
    // The prefix belongs to the name, so "red" alone is neither a known colour nor a number.
    EXPECT_THROW(StringToColor("red"), EConvertError);
}

} // namespace
