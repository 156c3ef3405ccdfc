// The markup header control: section captions that are markup with links.
#include "Vexa.HTML.Ctrls.h"

namespace vexa {

using namespace vcl;

// The style hooks are registered here as well as at unit start, so a control built by another
// unit's static initializer still finds them. Registration sits behind a function-local static, so
// repeated calls do nothing more.
TVexaHTMLHeaderControl::TVexaHTMLHeaderControl(TComponent* AOwner) : TVexaCustomHeaderControl(AOwner) {
    RegisterHTMLCtrlsStyleHooks();
    FOptions = std::make_unique<TVexaHTMLOptions>(this);
    // Both the options and the font end in SettingsChanged, so a change to either one refreshes
    // the control.
    FOptions->SetOnChange([this](TObject*) { SettingsChanged(); });
    // The font's own notification (ParentFont bookkeeping, CM_FONTCHANGED) comes first.
    Font()->SetOnChange([this](TObject* Sender) {
        FontChanged(Sender);
        SettingsChanged();
    });
    FRender = std::make_unique<TVexaHTMLRender>();
    // The renderer's callbacks read the event fields when they fire, not now, so handlers assigned
    // or cleared later take effect without wiring the renderer again. With no handler, Image and
    // Value stay as the renderer passed them.
    FRender->SetOnImageNeededEx([this](TObject*, const String& Src, TPicture* Image) {
        if (FOnGetImage) FOnGetImage(this, Src, Image);
    });
    FRender->SetOnVariableNeeded([this](TObject*, const String& Name, String& Value) {
        if (FOnVariableNeeded) FOnVariableNeeded(this, Name, Value);
    });
    FRender->SetControl(this);
}

// Destroying() sets csDestroying first, so a change notification raised while the members go away
// stops at the top of SettingsChanged instead of updating a half-destroyed control.
TVexaHTMLHeaderControl::~TVexaHTMLHeaderControl() {
    Destroying();
    FRender.reset();
    FOptions.reset();
}

void TVexaHTMLHeaderControl::SetOnTagFound(TVexaHTMLTagFoundEvent Value) {
    FOnTagFound = std::move(Value);
    // Tests the stored handler, because Value has already been moved from. Assigning an empty
    // handler passes false.
    FTags.Want(FRender.get(), bool(FOnTagFound));
}

void TVexaHTMLHeaderControl::SettingsChanged() {
    if (ComponentState().Contains(csDestroying)) return;
    DoUpdate();
    Repaint();
}

// ---- settings ----------------------------------------------------------------------------------

void TVexaHTMLHeaderControl::SetImagelist(TCustomImageList* Value) {
    // The list goes to two places: the renderer uses it for the markup, and the base control's
    // Images() supplies the section icons that DrawSectionItem draws.
    FRender->SetImageList(Value);
    SetImages(Value);
}

void TVexaHTMLHeaderControl::SetLinkPopupMenu(TPopupMenu* Value) {
    SetComponentReference(this, FLinkPopupMenu, Value);
}

void TVexaHTMLHeaderControl::Notification(TComponent* AComponent, TOperation Operation) {
    TVexaCustomHeaderControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FLinkPopupMenu) SetLinkPopupMenu(nullptr);
    // FRender is null until late in the constructor and again once the destructor has reset it, so
    // it is tested before use. Dropping the list here keeps the renderer from holding a pointer to
    // a freed component.
    if (FRender && AComponent == FRender->ImageList()) FRender->SetImageList(nullptr);
}

void TVexaHTMLHeaderControl::SetParameter(const String& Name, const String& Value) {
    FRender->SetParameter(Name, Value);
}

// Joins the section texts in item order, not display order, with a break only between them:
// sections "Name" and "Size" give "Name\r\nSize", and no sections give an empty string.
String TVexaHTMLHeaderControl::GetCaption() {
    String Result;
    for (int I = 0; I < Sections()->Count(); ++I) {
        if (I > 0) Result += "\r\n";
        Result += Sections()->Items(I)->Text();
    }
    return Result;
}

// Line i becomes the text of section i; extra lines are ignored, extra sections keep
// their text.
void TVexaHTMLHeaderControl::SetCaption(const String& Value) {
    TStringList Lines;
    Lines.SetText(Value);
    for (int I = 0; I < Sections()->Count() && I < Lines.Count(); ++I) Sections()->Items(I)->SetText(Lines.Strings(I));
}

// Without style services the native header would draw the sections; owner-drawn ones
// come back to the control, which draws their markup.
void TVexaHTMLHeaderControl::Loaded() {
    TVexaCustomHeaderControl::Loaded();
    if (StyleServices()->Enabled() || !FIsHTML) return;
    for (int I = 0; I < Sections()->Count(); ++I) Sections()->Items(I)->SetStyle(hsOwnerDraw);
}

// ---- painting ------------------------------------------------------------------------------------

void TVexaHTMLHeaderControl::DrawSectionItem(TCanvas* Canvas, THeaderSection* Section, TRect& R,
                                             const TRect& SectionRect, bool Pressed, bool Hot) {
    // Leaves before anything is drawn, with R as the caller passed it.
    if (FUpdatingLocked) return;
    if (!FIsHTML) {
        TVexaCustomHeaderControl::DrawSectionItem(Canvas, Section, R, SectionRect, Pressed, Hot);
        return;
    }
    if (StyleServices()->Enabled()) StyleServices()->DrawElement(Canvas, SectionDetails(Pressed, Hot), SectionRect);
    const TRect TextRect = MarkupTextRect(Section, SectionRect);
    // MarkupTextRect moves Left only when the section has a valid image, so comparing the two left
    // edges repeats that test without checking the index again.
    if (TCustomImageList* List = Images(); List && TextRect.Left > SectionTextRect(SectionRect).Left) {
        const TRect Plain = SectionTextRect(SectionRect);
        const int Down = (SectionRect.Top + SectionRect.Bottom - Plain.Top - Plain.Bottom) / 2;
        List->Draw(Canvas, Plain.Left, Plain.Top + Down, Section->ImageIndex());
    }
    if (!TextRect.IsEmpty()) {
        TVexaHTMLData* Data = HTMLHostData(FRender.get());
        Data->AssignSettings(this);
        // The link color is worked out from the values AssignSettings has just left in Data, so it
        // has to come after that call and before the text is drawn.
        Data->SetLinkColor(HTMLReadableLinkColor(Data->LinkColor(), Data->DefaultColor()));
        FRender->PrepareText(Section->Text(), TextRect.Width(), true);
        FRender->DrawText(Canvas, TPoint{0, 0}, TextRect, HTMLHostData(FRender.get())->DefaultBgColor(), TextRect);
    }
    R = SectionRect;
}

// Shared by drawing and link testing, so both lay the markup out at the same width and place. For
// a section at 0,0 to 100,24 and a 16-pixel image, Left goes from 2 to 2 + 16 + 1 = 19.
TRect TVexaHTMLHeaderControl::MarkupTextRect(THeaderSection* Section, const TRect& SectionRect) {
    TRect TextRect = SectionTextRect(SectionRect);
    if (TCustomImageList* List = Images(); List && Section->ImageIndex() >= 0 && Section->ImageIndex() < List->Count())
        TextRect.Left += List->Width() + 1;
    return TextRect;
}

// ---- links --------------------------------------------------------------------------------------

// The active section's markup is laid out again as it is drawn, and the point is tested
// against it where it is drawn.
bool TVexaHTMLHeaderControl::LinkAt(int X, int Y, String& HRef) {
    // FActiveSection is the display position found by the base class's hot tracking, or -1 when
    // the mouse is over no section, so links are found only in the section tracked last.
    if (!FIsHTML || FActiveSection < 0 || FActiveSection >= Sections()->Count()) return false;
    const TRect S = GetSectionRect(FActiveSection);
    if (!S.Contains(TPoint{X, Y})) return false;
    // The rectangle is looked up by display position but the section by item index, hence ItemAt
    // here and not in the GetSectionRect call.
    THeaderSection* Section = Sections()->Items(ItemAt(FActiveSection));
    const TRect TextRect = MarkupTextRect(Section, S);
    HTMLHostData(FRender.get())->AssignSettings(this);
    FRender->PrepareText(Section->Text(), TextRect.Width(), true);
    // The point is made relative to the text rectangle, whose origin becomes 0,0. With the text at
    // 102,1 a mouse at 110,9 is tested as 8,8.
    return FRender->IsCursorOverLink(TPoint{X - TextRect.Left, Y - TextRect.Top}, TPoint{0, 0},
                                     TRect(0, 0, TextRect.Width(), TextRect.Height()), HRef);
}

void TVexaHTMLHeaderControl::MouseMove(TShiftState Shift, int X, int Y) {
    // The base class goes first because it updates FActiveSection for this point, and both the
    // test below and LinkAt depend on it.
    TVexaCustomHeaderControl::MouseMove(Shift, X, Y);
    if (!FIsHTML || FActiveSection < 0 || !GetSectionRect(FActiveSection).Contains(TPoint{X, Y})) return;
    String HRef;
    SetCursor(LinkAt(X, Y, HRef) ? crHandPoint : FCursor);
}

// A press over a link is the link's: a right press opens LinkPopupMenu when there is
// one, any other press reports the link. Elsewhere the header handles the press.
void TVexaHTMLHeaderControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    String HRef;
    // Passing the press on only when there is no link means a link press never sets FMouseDown, so
    // the section does not take its pressed look or start a drag.
    if (!LinkAt(X, Y, HRef)) {
        TVexaCustomHeaderControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    if (Button == mbRight && FLinkPopupMenu) {
        // With AutoPopup off the right press is still consumed: no menu opens and OnLinkClick is
        // not raised.
        if (!FLinkPopupMenu->AutoPopup()) return;
        SendCancelMode(nullptr);
        FLinkPopupMenu->SetPopupComponent(this);
        // Popup expects screen coordinates, while the mouse position is relative to the control.
        const TPoint P = ClientToScreen(TPoint{X, Y});
        FLinkPopupMenu->Popup(P.X, P.Y);
        return;
    }
    if (FOnLinkClick) FOnLinkClick(this, HRef);
}

} // namespace vexa
