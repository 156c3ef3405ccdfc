// Tag actions of the markup parser: what each recognised tag does to the item list,
// the current run, the font records and the list state.
#include <algorithm>
#include <climits>
#include <cmath>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

// Empty text counts as blank, and so do control characters. The cast keeps bytes of 0x80 and up
// from comparing as negative, so the bytes of a multi-byte UTF-8 character are not blank.
bool IsBlankText(std::string_view S) {
    return std::all_of(S.begin(), S.end(), [](char Ch) { return static_cast<unsigned char>(Ch) <= ' '; });
}

// Rounds half to even, as the platform's Round does.

} // namespace

// ---------------------------------------------------------------------------
// Tag actions
// ---------------------------------------------------------------------------

void TVexaHTMLParser::RunTag(int Code, std::string_view Name, const TVexaHTMLTagAttributes& Attributes) {
    // Only the tags that share one code for both forms use this; lists, links and fonts have end
    // codes of their own.
    const bool Closing = !Name.empty() && Name.front() == '/';
    switch (Code) {
        case htSub:
        case htSup:
            // The text so far goes into the list under its old style before anything changes.
            // OpenRun then copies that run, so the new one differs only in what is set next. The
            // other actions that change the style rely on the same order.
            AddCurrent();
            OpenRun();
            if (Code == htSub)
                FCurrent->SetIsSub(!Closing);
            else
                FCurrent->SetIsSuper(!Closing);
            break;
        case htBold:
        case htItalic:
        case htVar:
        case htStrikeOut:
        case htUnderline: StyleTag(Code, Closing); break;
        case htUL: ListStart(false); break;
        case htOL: ListStart(true); break;
        case htEndUL: ListEnd(false); break;
        case htEndOL: ListEnd(true); break;
        case htLI: ListItem(); break;
        case htPara: Paragraph(Closing, Attributes); break;
        case htBreak: LineBreak(); break;
        case htIndent: Indent(Attributes); break;
        case htImage:
            LayOutAtTheEnd();   // images come from events
            Image(Attributes);
            break;
        case htLink: LinkStart(Attributes); break;
        case htEndLink: LinkEnd(); break;
        case htHTML: break;
        case htRule: Rule(Attributes); break;
        case htEndFont: FontEnd(); break;
        case htFont: FontStart(Attributes); break;
        case htInput:
            if (Attributes.Present()) ParseInputTag(*this, Attributes);
            break;
        case htControl:
            LayOutAtTheEnd();   // making a control runs the control's own code and an event
            if (Attributes.Present()) ParseControlTag(*this, Attributes);
            break;
        case htVariable:
            LayOutAtTheEnd();   // values come from an event
            Variable(Attributes);
            break;
        case htBody: Body(Attributes); break;
        default: break;
    }
}

// Styles are a set, not a count: after two opening bold tags a single closing one ends the bold.
void TVexaHTMLParser::StyleTag(int Code, bool Closing) {
    TFontStyles Styles;
    switch (Code) {
        case htBold: Styles = {fsBold}; break;
        case htItalic: Styles = {fsItalic}; break;
        case htVar: Styles = {fsBold, fsItalic}; break;
        case htStrikeOut: Styles = {fsStrikeOut}; break;
        default: Styles = {fsUnderline}; break;
    }
    AddCurrent();
    OpenRun();
    // A closing tag has no effect when its styles are all part of the default style. With a bold
    // default, text after a closing bold tag stays bold.
    if (!Closing)
        FCurrent->SetFontStyle(FCurrent->FontStyle() + Styles);
    else if (!(Styles <= FData->DefaultStyle()))
        FCurrent->SetFontStyle(FCurrent->FontStyle() - Styles);
}

// A list does not begin with an empty line: a break followed by nothing but blank
// runs, with a blank current run, is taken back.
void TVexaHTMLParser::DropEmptyLineBeforeList() {
    TVexaHTMLBreakItem* Head = LastHead();
    if (!Head || (Head->FItemType != hitSoftBreak && Head->FItemType != hitBreak)) return;
    if (FCurrent->FItemType != hitChar || !IsBlankText(FCurrent->Text())) return;
    const int HeadIndex = FHeads.back();
    // The whole stretch is checked before anything is removed, so one item with visible text or of
    // another kind leaves the list as it was.
    for (int I = HeadIndex + 1; I < Count(); ++I) {
        const TVexaHTMLItem* Item = FData->FArray[static_cast<size_t>(I)];
        if (Item->FItemType != hitChar || !IsBlankText(Item->Text())) return;
    }
    // Going from the end forward keeps the indices still to be visited valid; the break itself
    // goes last.
    for (int I = Count() - 1; I >= HeadIndex; --I) RemoveAt(I);
}

void TVexaHTMLParser::ListStart(bool Numbered) {
    const bool CurrentIsBreak = FCurrent->FItemType == hitSoftBreak || FCurrent->FItemType == hitBreak;
    if (!CurrentIsBreak) {
        DropEmptyLineBeforeList();
        AddCurrent();
    }
    // The copy must come before DropItem, because the current run is its source. An added run
    // belongs to the item list and is not freed here.
    TVexaHTMLItem* J = CopyOf(hitChar);
    if (!FCurrentAdded) DropItem(FCurrent);
    SetCurrent(J);
    ++FDepth;
    // A value above 0 is the number for the next item, which ListItem counts up; -1 marks a list
    // without numbers.
    FRender->FCurListItem = Numbered ? 1 : -1;
    TVexaHTMLItem* Head = CopyOf(Numbered ? hitOL : hitUL, J);
    // The sum is made in 64 bits so that it cannot overflow before the clamp. The run gets the
    // same indent, and the items copied from it later start out with it.
    Head->SetIndent(HTMLClamp(int64_t(Head->Indent()) + Head->GetWidth(), 0, INT_MAX));
    J->SetIndent(Head->Indent());
    Append(Head);
}

// "li", "/ul" and "/ol" close the current run (a break does not count), continue
// with a copy of it, and take back a break that ends the list so far.
void TVexaHTMLParser::CloseItemBeforeListStep() {
    // IsNonEmpty is true for everything but a hitChar item without text, so a break has to be
    // excluded by its own test.
    if (IsNonEmpty(FCurrent) && FCurrent->FItemType != hitBreak) AddCurrent();
    TVexaHTMLItem* J = CopyOf(hitChar);
    if (!FCurrentAdded) DropItem(FCurrent);
    SetCurrent(J);
    // A line break leaves an empty run behind it, which is not added, so the break is still the
    // last item here and goes. Once text has followed the break, that text is last and the break
    // stays.
    if (Count() > 0 && Last()->FItemType == hitBreak) RemoveAt(Count() - 1);
}

void TVexaHTMLParser::ListEnd(bool Numbered) {
    CloseItemBeforeListStep();
    TVexaHTMLItem* J = FCurrent;
    --FDepth;
    const int Shrink = FRender->ItemFontMetrics(J, false).MaxCharWidth;
    // An indent smaller than the step ends at 0: 10 less 16 gives 0, not -6. The break is copied
    // from the run after this, so it carries the reduced indent as well.
    J->SetIndent(HTMLClamp(int64_t(J->Indent()) - Shrink, 0, INT_MAX));
    Append(CopyOf(hitBreak, J));
    if (Numbered) FRender->FCurListItem = -1;
}

void TVexaHTMLParser::ListItem() {
    CloseItemBeforeListStep();
    auto* Head = static_cast<TVexaHTMLBreakItem*>(CopyOf(hitLI));
    Head->FListItemN = FRender->FCurListItem;
    Head->FListLevel = HTMLClamp(FDepth, INT_MIN, INT_MAX);
    Append(Head);
    // The head has taken its number already, so the items of a numbered list get 1, 2, 3. The
    // upper test prevents signed overflow, and -1 stays as it is.
    if (FRender->FCurListItem > 0 && FRender->FCurListItem < INT_MAX) ++FRender->FCurListItem;
}

// Every "p" and "/p" starts a paragraph head of its own. The end marker stays on the
// "/p" head: the runs and breaks after it must not carry it, or a later paragraph
// would be taken for a repeat and lose its alignment and indent.
void TVexaHTMLParser::Paragraph(bool Closing, const TVexaHTMLTagAttributes& Attributes) {
    AddCurrent();
    auto* Head = static_cast<TVexaHTMLBreakItem*>(CopyOf(hitPara));
    // The head is a copy of the current run, so the alignment is reset first; a value other than
    // "center" or "right" leaves it at 0.
    Head->SetAlignment(0);
    if (Attributes.Present()) {
        String Align = HTMLAsciiLower(Attr(Attributes, "align"));
        if (Align == "center")
            Head->SetAlignment(1);
        else if (Align == "right")
            Head->SetAlignment(2);
        const std::string_view Indent = Attr(Attributes, "indent");
        // A value that is not a number gives 0, while a missing attribute keeps the indent copied
        // from the run.
        if (!Indent.empty()) Head->SetIndent(HTMLClamp(StrToIntDef(String(Indent), 0), 0, HTMLMaxSize));
    }
    // The head must be complete before Append, which calls LayOutDoneLines as soon as a line head
    // joins the list.
    if (Closing) Head->SetBoolState(Head->BoolState() | hbsParaEnd);
    Append(Head);
    // The head is the source here, not the old run, so that the text takes over the paragraph's
    // settings. The copy can bring the end marker along, which is why it is cleared next.
    OpenRun(Head);
    FCurrent->SetBoolState(FCurrent->BoolState() & ~hbsParaEnd);
}

void TVexaHTMLParser::LineBreak() {
    AddCurrent();
    // The head is looked up before the break is appended, because Append records line heads and
    // the break could otherwise find itself.
    TVexaHTMLBreakItem* Head = LastHead();
    auto* Break = static_cast<TVexaHTMLBreakItem*>(CopyOf(hitBreak));
    Break->SetAlignment(Head ? Head->Alignment() : 0);
    Append(Break);
    OpenRun();
}

void TVexaHTMLParser::Indent(const TVexaHTMLTagAttributes& Attributes) {
    const std::string_view Width = Attr(Attributes, "width");
    // Without a width the tag does nothing, and the current run is not even split.
    if (Width.empty()) return;
    AddCurrent();
    TVexaHTMLItem* Gap = CopyOf(hitIndent);
    int32_t Pixels = 0;
    Gap->FWidth = HTMLClampWord(HTMLTryStrToInt(Width, Pixels) ? Pixels : 0);
    if (HTMLAsciiLower(Attr(Attributes, "pos")) == "abs") Gap->SetBoolState(Gap->BoolState() | hbsAbsolute);
    Append(Gap);
    OpenRun();
}

void TVexaHTMLParser::Image(const TVexaHTMLTagAttributes& Attributes) {
    const String Src(Attr(Attributes, "src"));
    if (Src.empty()) return;
    AddCurrent();
    // The pointer owns the item while the image handler runs, so an exception there does not leak
    // it; Append takes it over at the end.
    std::unique_ptr<TVexaHTMLItem> Img(CopyOf(hitBitmap));
    Img->SetText(Src);
    TPicture Picture;
    FRender->HandleImage(Src, &Picture);
    const bool HasPicture = Picture.Graphic() && !Picture.Graphic()->Empty();
    // Every value but exactly "solid" means transparent, a missing one included. The comparison is
    // case-sensitive, unlike that of "align".
    Img->SetTransparent(Attr(Attributes, "transparent") != "solid");
    // Each side falls back to the picture on its own, so the proportions are not kept: width 40 on
    // a picture of 100 by 50 gives 40 by 50.
    Img->FWidth = HTMLClamp(IntAttr(Attributes, "width", HasPicture ? Picture.Width() : 0), 0, HTMLMaxImageSize);
    Img->FHeight = HTMLClamp(IntAttr(Attributes, "height", HasPicture ? Picture.Height() : 0), 0, HTMLMaxImageSize);
    Append(Img.release());
    OpenRun();
}

void TVexaHTMLParser::LinkStart(const TVexaHTMLTagAttributes& Attributes) {
    if (!Attributes.Present()) return;
    // The run before the link is added even when empty, because LinkEnd gets the style to return
    // to from the last item that is no link. If bold was opened directly before the link, only
    // this empty run records it.
    AddCurrent(true);
    OpenRun();
    FCurrent->SetIsLink(true);
    FCurrent->SetFontColor(HTMLResolveColor(Attr(Attributes, "color"), FData->LinkColor()));
    // The link style replaces the surrounding one instead of adding to it, so bold from before the
    // link is not carried in.
    FCurrent->SetFontStyle(FData->LinkStyle());
    FCurrent->SetLinkRef(Attr(Attributes, "href"));
    AddToFocusList(FCurrent);
}

void TVexaHTMLParser::LinkEnd() {
    AddCurrent();
    OpenRun();
    FCurrent->SetLinkRef(TVexaHTMLSharedString());
    FCurrent->SetIsLink(false);
    // The link's own runs are not in FNonLinks, so this finds the text before the link. Style and
    // colour changes made inside the link therefore end with it.
    const TVexaHTMLItem* Plain = LastNonLink();
    FCurrent->SetFontStyle(Plain ? Plain->FontStyle() : FData->DefaultStyle());
    FCurrent->SetFontColor(Plain ? Plain->FontColor() : FData->DefaultColor());
}

void TVexaHTMLParser::Rule(const TVexaHTMLTagAttributes& Attributes) {
    AddCurrent();
    Append(CopyOf(hitBreak));
    TVexaHTMLItem* Line = CopyOf(hitHR);
    Line->FWidth = HTMLClampWord(IntAttr(Attributes, "width", 0));
    Line->SetHeight2(HTMLClamp(IntAttr(Attributes, "height", 0), 0, HTMLMaxSize));
    Line->SetBgColor1(HTMLResolveColor(Attr(Attributes, "lightcolor"), clNone));
    Line->SetBgColor2(HTMLResolveColor(Attr(Attributes, "shadowcolor"), clNone));
    if (Line->BgColor1() == clNone) Line->SetBgColor1(clBtnShadow);
    if (Line->BgColor2() == clNone) Line->SetBgColor2(clBtnFace);
    // A missing or negative height has become 0 by now and is drawn as 1.
    if (Line->Height2() == 0) Line->SetHeight2(1);
    Append(Line);
    Append(CopyOf(hitBreak));
    OpenRun();
}

// The record holds no font style, so bold or italic set inside a font outlasts its end tag.
void TVexaHTMLParser::TakeFontRecord(TVexaHTMLItem* Item) const {
    Item->SetFontRef(FFont.FontName);
    Item->SetFontHeight(FFont.Height);
    Item->SetFontColor(FFont.Color);
    Item->SetFontBgColor(FFont.BgColor);
}

void TVexaHTMLParser::FontEnd() {
    AddCurrent();
    OpenRun();
    // An end tag without an open font pops nothing, and the run simply takes the record in force.
    if (!FFontStack.empty()) {
        // The count goes down for the fonts that raised it, so that it says exactly
        // whether a colour-setting font is still open.
        if (FFontCounted) FCurrent->SetFntCnt(FCurrent->FntCnt() - 1);
        FFont = FFontStack.back();
        FFontCounted = FCountedStack.back();
        FFontStack.pop_back();
        FCountedStack.pop_back();
    }
    TakeFontRecord(FCurrent);
}

void TVexaHTMLParser::FontStart(const TVexaHTMLTagAttributes& Attributes) {
    AddCurrent();
    OpenRun();
    // Both stacks grow and shrink together, and a font without attributes is pushed too, so that
    // its end tag does not pop the enclosing font.
    FFontStack.push_back(FFont);
    FCountedStack.push_back(FFontCounted);
    FFontCounted = false;
    // The record starts from the run, not from the old record, because a link sets its colour and
    // style on the run alone.
    FFont = {FCurrent->FontRef(), FCurrent->FontHeight(), FCurrent->FontColor(), FCurrent->FontBgColor()};
    if (Attributes.Present()) ApplyFontAttributes(Attributes);
    TakeFontRecord(FCurrent);
}

// The height of a "size" value: "+n"/"-n" points relative to the default height,
// 1 to 9 steps of five pixels above it, "npx" or any other number a font height.
static int FontSizeHeight(String Size, int Current, int DefaultHeight) {
    // The steps and the relative sizes keep the sign of the current height. Widening before abs
    // gives even INT_MIN a positive value.
    const int64_t Sign = Current > 0 ? 1 : (Current < 0 ? -1 : 0);
    const int64_t Base = std::abs(int64_t(DefaultHeight));
    int64_t Height;
    if (Size.front() == '+' || Size.front() == '-') {
        const int64_t D = StrToIntDef(Size, 0);
        // At 96 pixels per inch, "+3" is 4 pixels: a default of -13 and a negative current height
        // give -(13 + 4) = -17.
        Height = Sign * (Base + HTMLRoundHalfEven(double(D) * HTMLPixelsPerInch() / 72.0));
    } else {
        size_t Px = HTMLAsciiLower(Size).find("px");
        if (Px != String::npos) Size.erase(Px, 2);
        const int64_t V = StrToIntDef(Trim(Size), DefaultHeight);
        // With the same heights, "5" gives -(13 + 25) = -38, while "5px" is taken as the height 5.
        // An unreadable value gives the default height.
        Height = (V >= 1 && V <= 9 && Px == String::npos) ? Sign * (Base + 5 * V) : V;
    }
    return HTMLClamp(Height, -HTMLMaxFontHeight, HTMLMaxFontHeight);
}

void TVexaHTMLParser::ApplyFontAttributes(const TVexaHTMLTagAttributes& Attributes) {
    const std::string_view Face = Attr(Attributes, "face");
    const std::string_view Name = Attr(Attributes, "name");
    // "name" wins over "face"; with neither, the font keeps the name it started with.
    if (!Name.empty())
        FFont.FontName = Name;
    else if (!Face.empty())
        FFont.FontName = Face;
    const std::string_view Size = Attr(Attributes, "size");
    if (!Size.empty()) FFont.Height = FontSizeHeight(String(Size), FFont.Height, FData->DefaultHeight());
    const std::string_view Color = Attr(Attributes, "color");
    const std::string_view BgColor = Attr(Attributes, "bgcolor");
    const std::string_view Background = Attr(Attributes, "background");
    // Unlike name and height, a colour that is not given goes back to the document's default, not
    // to the enclosing font's.
    FFont.Color = HTMLResolveColor(Color, FData->DefaultColor());
    FFont.BgColor = HTMLResolveColor(BgColor.empty() ? Background : BgColor, FData->DefaultBgColor());
    // The count sits on the run and is copied to the runs after it. FFontCounted remembers that
    // this font raised it, so that FontEnd lowers it once for this font and not for one without
    // colours.
    if (!Color.empty() || !BgColor.empty() || !Background.empty()) {
        FCurrent->SetFntCnt(FCurrent->FntCnt() + 1);
        FFontCounted = true;
    }
}

void TVexaHTMLParser::Variable(const TVexaHTMLTagAttributes& Attributes) {
    AddCurrent();
    std::unique_ptr<TVexaHTMLItem> Var(CopyOf(hitVar));
    String Name(RawAttr(Attributes, "name"));
    if (Name.empty()) Name = RawAttr(Attributes, "p1");
    // This text is shown when the handler leaves the value alone.
    String Value = "~~";
    FRender->DoVariableNeeded(Name, Value);
    // The constructor cleans only the markup text, so a handler's value needs its own UTF-8 check.
    Var->SetText(IsValidUtf8(Value) ? Value : SanitizeUtf8(Value));
    TVexaHTMLItem* Added = Var.release();
    Append(Added);
    TVexaHTMLItem* Run = CopyOf(hitChar, Added);
    // The run after a variable starts with a blank. AppendChar drops a blank after a blank, so a
    // space typed right behind the tag does not double it.
    Run->SetText(" ");
    if (!FCurrentAdded) DropItem(FCurrent);
    SetCurrent(Run);
}

void TVexaHTMLParser::Body(const TVexaHTMLTagAttributes& Attributes) {
    const std::string_view BgColor = Attr(Attributes, "bgcolor");
    // Without "bgcolor" the whole tag is ignored, its border colour and direction included.
    if (BgColor.empty()) return;
    AddCurrent();
    TVexaHTMLItem* Back = CopyOf(hitBody);
    Back->SetBgColor1(HTMLResolveColor(BgColor, 0xFFFFFF));
    Back->SetBgColor2(HTMLResolveColor(Attr(Attributes, "bgcolorto"), 0xFFFFFF));
    const std::string_view Dir = Attr(Attributes, "dir");
    Back->SetBgVertical(Dir == "v" || Dir == "V");
    Back->SetBorderColor(HTMLResolveColor(Attr(Attributes, "bordercolor"), clNone));
    Append(Back);
    OpenRun();
}

} // namespace vexa
