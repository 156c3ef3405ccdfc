// The pieces the demonstration pages are built of, so that every page looks alike.
#include "uVexaDialogCore.h"

using namespace vcl;

namespace {
constexpr int ButtonWidth = 170;
constexpr int ButtonHeight = 25;
// The second column starts at 202 = 16 + 170 (ButtonWidth) + 16, so the gap between the columns
// equals the left margin; change the width and this value together.
constexpr int ColumnLeft[] = {16, 202};
constexpr int RowPitch = 31;
} // namespace

void InitPage(TFrame* Page, const String& Name, int Width, int Height) {
    Page->SetName(Name);
    Page->SetBounds(0, 0, Width, Height);
    Page->Font()->SetName("Tahoma");
    Page->Font()->SetHeight(-11);
}

TLabel* AddInfoLabel(TFrame* Page, const String& Caption) {
    auto* Label = new TLabel(Page);
    Label->SetName("lblInfo");
    Label->SetParent(Page);
    Label->SetAlign(alBottom);
    Label->SetAlignWithMargins(true);
    Label->Margins()->SetBounds(10, 10, 10, 10);
    Label->Font()->SetColor(clNavy);
    Label->SetWordWrap(true);
    Label->SetTransparent(false);
    Label->SetCaption(Caption);
    return Label;
}

TButton* AddPageButton(TComponent* Page, TWinControl* Parent, const String& Name, const String& Caption,
                       const TRect& Bounds, TNotifyEvent OnClick, int Tag) {
    auto* Button = new TButton(Page);
    Button->SetName(Name);
    Button->SetParent(Parent);
    Button->SetBoundsRect(Bounds);
    Button->SetCaption(Caption);
    Button->SetTag(Tag);
    Button->SetOnClick(std::move(OnClick));
    return Button;
}

// Column indexes ColumnLeft unchecked and must be 0 or 1. The row offset is cut to whole pixels
// after the multiplication: column 1, row 2.5 and top 14 give 2.5 * 31 = 77.5, so 77, and a button
// at left 202, top 91.
TRect ButtonCell(int Column, double Row, int Top) {
    return Bounds(ColumnLeft[Column], Top + static_cast<int>(Row * RowPitch), ButtonWidth, ButtonHeight);
}

String Quoted(const String& Value) { return "\"" + Value + "\""; }

// Utf8Length counts characters; a count of bytes would give two asterisks for a letter such as é.
String Masked(const String& Password) { return String(Utf8Length(Password), '*'); }
