// Pictures of the markup view and the markup header control in build/screens/, for
// looking at them; each also checks what the picture must show.
#include <gtest/gtest.h>

#include <memory>

#include "Snapshot.h"
#include "Vcl.Forms.h"
#include "Vexa.HTML.Ctrls.h"

using namespace vcl;
using namespace vexa;

namespace {

// Brings the inherited gradient setters into the public section, so that ShootView can call them.
class TScreenView : public TVexaCustomHTMLView {
public:
    using TVexaCustomHTMLView::TVexaCustomHTMLView;
    using TVexaCustomHTMLView::SetBackgroundType;
    using TVexaCustomHTMLView::SetGradientEndColor;
    using TVexaCustomHTMLView::SetGradientStartColor;
};

// Builds markup that overflows both ways: the unbroken run of dots is wider than the view, and the
// 60 numbered paragraphs are taller. ShootView relies on both scroll bars showing.
String ReportText() {
    String S = "<p><b>Release notes</b> &mdash; a long report with <a href=\"more\">links</a> and a wide table "
               "row that does not wrap: ..........................................................</p>";
    for (int I = 1; I <= 60; ++I)
        S += "<p>" + IntToStr(I) + ". Item <i>number " + IntToStr(I) + "</i> of the list, see <a href=\"item" +
             IntToStr(I) + "\">details</a>.</p>";
    return S;
}

// Renders a 400 x 300 gradient view scrolled into the middle of a long, wide document.
String ShootView(const String& Name, TColor From, TColor To) {
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetClientWidth(420);
    Form->SetClientHeight(320);
    // The form owns the view, so destroying the form frees it.
    auto* View = new TScreenView(Form.get());
    View->SetBounds(10, 10, 400, 300);
    View->SetParent(Form.get());
    View->SetBackgroundType(bgtVertGradient);
    View->SetGradientStartColor(From);
    View->SetGradientEndColor(To);
    Form->Show();
    View->SetCaption(ReportText());
    EXPECT_TRUE(View->VertScrollBarVisible());
    EXPECT_TRUE(View->HorzScrollBarVisible());
    // Half the text height can be reached by scrolling only if the text is about twice as tall as
    // the visible area or more, so shortening the report could break the position check below.
    const int Middle = View->Render()->Data()->TextSize().cy / 2;
    View->Perform(WM_VSCROLL, ScrollWParam(SB_THUMBPOSITION, Middle), 0);
    View->Perform(WM_HSCROLL, ScrollWParam(SB_THUMBPOSITION, 20), 0);
    EXPECT_EQ(View->Position(), TPoint(20, Middle));
    const String Path = vexa_test::SaveSnapshot(View, Name);
    Form->Hide();
    return Path;
}

} // namespace

TEST(HTMLCtrlsScreens, GradientViewScrolledIntoALongDocument) {
    ShootView("html-view-gradient", RGB(0xFF, 0xFF, 0xFF), RGB(0xC8, 0xD8, 0xF0));
}

TEST(HTMLCtrlsScreens, GradientViewUnderADarkStyle) {
    ASSERT_TRUE(TStyleManager::TrySetStyle("Carbon", false));
    ShootView("html-view-gradient-dark", RGB(0x20, 0x24, 0x2C), RGB(0x30, 0x40, 0x58));
    // The style applies to the whole application and would colour later tests. The checks in
    // ShootView are non-fatal, so this line is still reached when one of them fails.
    TStyleManager::TrySetStyle(TStyleManager::SystemStyleName, false);
}

TEST(HTMLCtrlsScreens, MarkupHeaderWithAHotSectionAndALink) {
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetClientWidth(420);
    Form->SetClientHeight(60);
    auto* Header = new TVexaHTMLHeaderControl(Form.get());
    Header->SetParent(Form.get());
    Header->SetBounds(0, 0, 420, 24);
    // Three sections of 130 pixels take 390 of the 420, leaving a strip without a section at the
    // right.
    for (const char* Text : {"<b>Name</b>", "Size <a href=\"help:size\">(help)</a>", "<i>Modified</i>"}) {
        THeaderSection* S = Header->Sections()->Add();
        S->SetText(Text);
        S->SetWidth(130);
    }
    Form->Show();
    // With sections 130 wide, section 1 covers x from 130 to 259, so x = 160 makes it the active
    // one.
    SendMouseInput(Header, iaMove, mbLeft, {160, 12});
    EXPECT_EQ(Header->ActiveSection(), 1);
    vexa_test::SaveSnapshot(Header, "html-header-hot-link");
    Form->Hide();
}
