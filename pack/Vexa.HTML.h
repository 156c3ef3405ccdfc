// Unit Vexa.HTML: the markup engine. A markup text becomes a flat list of items
// (TVexaHTMLItem and descendants) in a document (TVexaHTMLData); the render
// (TVexaHTMLRender) parses, wraps, lays out, measures and paints documents and
// answers its host control's questions about what lies under the mouse.
//
// The implementation is split by concern: Vexa.HTML.Model.cpp (items, documents,
// options), Vexa.HTML.Vocabulary.cpp (tags, colours, entities, input types),
// Vexa.HTML.Render.cpp (render services), Vexa.HTML.Parser.cpp, Vexa.HTML.Layout.cpp,
// Vexa.HTML.Paint.cpp, Vexa.HTML.Interaction.cpp, Vexa.HTML.Inputs.cpp and
// Vexa.HTML.RunURL.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "System.h"
#include "System.Classes.h"
#include "System.SysUtils.h"
#include "System.Types.h"
#include "System.UITypes.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"
#include "Vcl.ImgList.h"
#include "Vexa.HTML.State.h"
#include "Vexa.HTML.Text.h"
#include "Winapi.Windows.h"

namespace vcl {
struct TClassInfo;
}

namespace vexa {

using vcl::String;
using vcl::TColor;
using vcl::TFontStyles;

class TVexaHTMLData;
class TVexaHTMLRender;
class TVexaHTMLInputItem;
class TVexaHTMLControlItem;
class TVexaHTMLOptions;
class TVexaHookComponent;
class TVexaHTMLParser;      // the parser's state for one call (Vexa.HTML.Parser.cpp)
class TVexaHTMLTagAttributes;   // one tag's attributes, read once (Vexa.HTML.Internal.h)
struct TVexaHTMLFontCache;  // the render's per-font measurements (Vexa.HTML.Layout.cpp)
struct TVexaHTMLFontEntry;
class TVexaHTMLItemPool;    // the memory of a document's items (Vexa.HTML.Pool.cpp)
class TVexaHTMLLineIndex;   // where the lines of a prepared document start (Vexa.HTML.LineIndex.cpp)

using TVexaHTMLCaption = String;

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

enum TVexaHTMLItemType : uint8_t {
    hitChar,       // a run of text in one font state
    hitSoftBreak,  // line break inserted by word wrapping
    hitBreak,      // explicit line break
    hitPara,       // paragraph start or end; always the first item of a document
    hitBitmap,     // an image
    hitHR,         // a horizontal rule
    hitLI,         // a list item start
    hitUL,         // start of a bulleted list
    hitOL,         // start of a numbered list
    hitIndent,     // a horizontal gap or tab position
    hitInput,      // a check box or radio button
    hitControl,    // an embedded control
    hitVar,        // the value of a variable
    hitBody        // background settings of the whole text
};

// True for the kinds that begin a new line (the line's head).
constexpr bool IsLineHeadType(TVexaHTMLItemType T) {
    return T == hitSoftBreak || T == hitBreak || T == hitPara || T == hitLI || T == hitUL ||
           T == hitOL;
}

// Bits of TVexaHTMLItem::FBoolState.
constexpr uint32_t hbsLink = 1;
constexpr uint32_t hbsSub = 2;
constexpr uint32_t hbsSuper = 4;
constexpr uint32_t hbsAbsolute = 8;          // an indent that positions absolutely
constexpr uint32_t hbsParaEnd = 0x80000000u;  // set by "/p"; only the parser reads it
// Set in a record while its item's link target is kept by the item's state table (a
// target belongs to one link, so it stays out of the records the runs share).
// BoolState() never shows it.
constexpr uint32_t hbsLinkTarget = 0x40000000u;

constexpr uint16_t HTMLWidthUnmeasured = 0xFFFF;

// Base of all items. The fields belong to the unit: the parser, the layout and the
// painter work on them directly, as the item model describes them.
class TVexaHTMLItem : public vcl::TObject {
public:
    explicit TVexaHTMLItem(TVexaHTMLData* AOwner);
    ~TVexaHTMLItem() override;
    VCL_CLASS(TVexaHTMLItem, vcl::TObject)
    // An item a document made lives in the document's pool, any other on the heap;
    // deleting an item gives its memory back to where it came from, whoever deletes it.
    static void operator delete(TVexaHTMLItem* Item, std::destroying_delete_t) noexcept;

    // The markup that regenerates the item (empty for plain items).
    virtual String GetMarkup();
    virtual int GetWidth();
    virtual int GetHeight(int& BaseLine);
    // Copies the font state (style, height, colours, link, face, indent, font count,
    // flags); a nil source does nothing.
    virtual void Assign(TVexaHTMLItem* Source);

    TVexaHTMLData* Owner() const { return FOwner; }
    TVexaHTMLItemType ItemType() const { return FItemType; }
    bool IsLineHead() const { return IsLineHeadType(FItemType); }

    // What the item looks like, one field at a time. Items that look alike share one
    // record of their document's: setting a field makes the item take the record with
    // that field changed.
    const TVexaHTMLItemState& State() const { return *FState; }
    TFontStyles FontStyle() const { return FState->FontStyle; }
    void SetFontStyle(TFontStyles Value) { Set(&TVexaHTMLItemState::FontStyle, Value); }
    int FontHeight() const { return FState->FontHeight; }
    void SetFontHeight(int Value) { Set(&TVexaHTMLItemState::FontHeight, int32_t(Value)); }
    TColor FontBgColor() const { return FState->FontBgColor; }
    void SetFontBgColor(TColor Value) { Set(&TVexaHTMLItemState::FontBgColor, Value); }
    TColor FontColor() const { return FState->FontColor; }
    void SetFontColor(TColor Value) { Set(&TVexaHTMLItemState::FontColor, Value); }
    const String& LinkRef() const;
    void SetLinkRef(const TVexaHTMLSharedString& Value);
    void SetLinkRef(std::string_view Value) { SetLinkRef(TVexaHTMLSharedString(Value)); }
    const TVexaHTMLSharedString& FontRef() const { return FState->FontRef; }
    void SetFontRef(const TVexaHTMLSharedString& Value) { Set(&TVexaHTMLItemState::FontRef, Value); }
    void SetFontRef(std::string_view Value) { SetFontRef(TVexaHTMLSharedString(Value)); }
    int FntCnt() const { return FState->FntCnt; }
    void SetFntCnt(int Value) { Set(&TVexaHTMLItemState::FntCnt, int32_t(Value)); }
    int Indent() const { return FState->Indent; }
    void SetIndent(int Value) { Set(&TVexaHTMLItemState::Indent, int32_t(Value)); }
    uint32_t BoolState() const { return FState->BoolState & ~hbsLinkTarget; }
    void SetBoolState(uint32_t Value) {
        Set(&TVexaHTMLItemState::BoolState, (Value & ~hbsLinkTarget) | (FState->BoolState & hbsLinkTarget));
    }
    bool IsLink() const { return (BoolState() & hbsLink) != 0; }
    void SetIsLink(bool Value) { SetStateBit(hbsLink, Value); }
    bool IsSub() const { return (BoolState() & hbsSub) != 0; }
    void SetIsSub(bool Value) { SetStateBit(hbsSub, Value); }
    bool IsSuper() const { return (BoolState() & hbsSuper) != 0; }
    void SetIsSuper(bool Value) { SetStateBit(hbsSuper, Value); }
    // Rules (colours, thickness), backgrounds (colours, direction, border) and images
    // (transparency).
    TColor BgColor1() const { return FState->BgColor1; }
    void SetBgColor1(TColor Value) { Set(&TVexaHTMLItemState::BgColor1, Value); }
    TColor BgColor2() const { return FState->BgColor2; }
    void SetBgColor2(TColor Value) { Set(&TVexaHTMLItemState::BgColor2, Value); }
    TColor BorderColor() const { return FState->BorderColor; }
    void SetBorderColor(TColor Value) { Set(&TVexaHTMLItemState::BorderColor, Value); }
    bool BgVertical() const { return FState->BgVertical; }
    void SetBgVertical(bool Value) { Set(&TVexaHTMLItemState::BgVertical, Value); }
    int Height2() const { return FState->Height2; }
    void SetHeight2(int Value) { Set(&TVexaHTMLItemState::Height2, int32_t(Value)); }
    bool Transparent() const { return FState->Transparent; }
    void SetTransparent(bool Value) { Set(&TVexaHTMLItemState::Transparent, Value); }

    // The item's text lives in its document's store: a view of it stays valid until the
    // document's texts change.
    std::string_view Text() const { return FText.Length ? TextStore().View(FText) : std::string_view(); }
    bool HasText() const { return FText.Length != 0; }
    size_t TextLength() const { return FText.Length; }
    void SetText(std::string_view Value);
    int Left() const { return FLeft; }
    int Top() const { return FTop; }

    TVexaHTMLData* FOwner;
private:
    const TVexaHTMLItemState* FState;
public:
    TVexaHTMLTextSpan FText;   // read and written through Text and SetText
    int32_t FLeft = 0;
    int32_t FTop = 0;
    uint16_t FTWidth = HTMLWidthUnmeasured;
    uint16_t FWidth = 0;
    uint16_t FHeight = 0;
    TVexaHTMLItemType FItemType = hitChar;

protected:
    void SetStateBit(uint32_t Bit, bool Value) { SetBoolState(Value ? (BoolState() | Bit) : (BoolState() & ~Bit)); }

private:
    friend class TVexaHTMLData;
    friend class TVexaHTMLParser;
    template <class TValue>
    void Set(TValue TVexaHTMLItemState::*Field, const TValue& Value) {
        if (FState->*Field == Value) return;
        FState = FState->Table->With(FState, Field, Value);
    }
    // The store of the owner's texts (items without a document keep theirs in one of
    // their own kind).
    TVexaHTMLTextStore& TextStore() const;
    // Makes the item a document's, its text and its state moving into that document's.
    void MoveTo(TVexaHTMLData* AOwner);
    // The item's state becomes Table's record of it.
    void TakeStateOf(TVexaHTMLStateTable& Table);
    bool HasLinkTarget() const { return (FState->BoolState & hbsLinkTarget) != 0; }
    void SetHasLinkTarget(bool Value) {
        Set(&TVexaHTMLItemState::BoolState,
            Value ? (FState->BoolState | hbsLinkTarget) : (FState->BoolState & ~hbsLinkTarget));
    }
    struct TStoreUse;
    void AppendText(std::string_view V);
    void TruncateText(size_t Length);
    void ReleaseText() noexcept;
    bool FInList : 1 = false;    // true while the document's item list holds it
    bool FInFocus : 1 = false;   // true while the document's focus list holds it
    bool FInStore : 1 = false;   // its text is in TextStore
    uint8_t FPoolGranules : 5 = 0;   // its size in the pool's granules; 0 when made by new
};

// An item that begins a line: paragraph, break, soft break, list item, list start.
class TVexaHTMLBreakItem : public TVexaHTMLItem {
public:
    explicit TVexaHTMLBreakItem(TVexaHTMLData* AOwner) : TVexaHTMLItem(AOwner) {}
    VCL_CLASS(TVexaHTMLBreakItem, TVexaHTMLItem)

    int GetWidth() override;
    int GetHeight(int& BaseLine) override;
    // The base copy plus, from another break item, the list fields and the
    // parameters with the alignment bits cleared.
    void Assign(TVexaHTMLItem* Source) override;
    // Copies list level, list number and parameters unchanged (soft breaks continue
    // the line they split).
    void AssignBreakProps(const TVexaHTMLBreakItem* Source);

    // Height of the line-ending form: EndsLine is true when the item is the last of
    // its document or the next item is a line head. The layout knows this without
    // searching the list.
    int HeightInLine(bool EndsLine, int& BaseLine);

    int Alignment() const { return static_cast<int>(FParams & 0xFFFF); }
    void SetAlignment(int Value) { FParams = (FParams & 0xFFFF0000u) | (static_cast<uint32_t>(Value) & 0xFFFF); }
    // After layout: the line's largest descent (distance of the baseline from the bottom).
    int LineDescent() const { return static_cast<int>(FParams >> 16); }

    uint32_t FParams = 0;
    int32_t FListLevel = 0;
    int32_t FListItemN = 0;
};

enum TVexaHTMLInputType : uint8_t { itCheckBox, itRadioButton };

// Paints an input item; the base class paints nothing.
class TVexaHTMLControlPainter : public vcl::TObject {
public:
    explicit TVexaHTMLControlPainter(TVexaHTMLInputItem* AInputItem) : FInputItem(AInputItem) {}
    VCL_CLASS(TVexaHTMLControlPainter, vcl::TObject)
    virtual void PaintTo(vcl::TCanvas* Canvas, const vcl::TRect& ARect) {}
    TVexaHTMLInputItem* InputItem() const { return FInputItem; }

protected:
    TVexaHTMLInputItem* FInputItem;
};

// Paints check boxes and radio buttons: the active style's button element (hot while
// the mouse is over the item), else the classic frame control, and a focus rectangle
// while the item has the keyboard focus.
class TVexaHTMLCheckBoxPainter : public TVexaHTMLControlPainter {
public:
    using TVexaHTMLControlPainter::TVexaHTMLControlPainter;
    VCL_CLASS(TVexaHTMLCheckBoxPainter, TVexaHTMLControlPainter)
    void PaintTo(vcl::TCanvas* Canvas, const vcl::TRect& ARect) override;
};

// A check box or radio button ("input").
class TVexaHTMLInputItem : public TVexaHTMLItem {
public:
    explicit TVexaHTMLInputItem(TVexaHTMLData* AOwner);
    ~TVexaHTMLInputItem() override;
    VCL_CLASS(TVexaHTMLInputItem, TVexaHTMLItem)
    String GetMarkup() override;
    void Assign(TVexaHTMLItem* Source) override;

    bool Checked() const { return FChecked; }
    // Stores a different state (a checked radio button first unchecks the others of
    // its group), then fires the render's OnInputItemChecked and Change.
    void SetChecked(bool Value);
    // Toggles the check state, then fires the render's Change.
    void Click();
    // Space toggles a check box and checks a radio button; the key is not consumed.
    void KeyDownTransfer(vcl::Word& Key, vcl::TShiftState Shift);
    const String& Name() const { return FName; }
    const String& Value() const { return FValue; }
    // Stores a different value, then fires the render's OnInputItemTextChanged and Change.
    void SetValue(const String& Value);
    TVexaHTMLInputType InputType() const { return FInputType; }
    // Stores the type and makes its painter; a named radio button joins the group of
    // its name (numbered per document in order of first appearance).
    void SetInputType(TVexaHTMLInputType Value);
    TVexaHTMLControlPainter* ControlPainter() const { return FControlPainter.get(); }

    bool FChecked = false;
    TVexaHTMLInputType FInputType = itCheckBox;
    int32_t FTag = 0;   // the radio group (0: none)
    String FName;
    String FValue;
    std::unique_ptr<TVexaHTMLControlPainter> FControlPainter;
};

// An embedded control of a registered control class ("control").
class TVexaHTMLControlItem : public TVexaHTMLItem {
public:
    explicit TVexaHTMLControlItem(TVexaHTMLData* AOwner);
    ~TVexaHTMLControlItem() override;
    VCL_CLASS(TVexaHTMLControlItem, TVexaHTMLItem)
    String GetMarkup() override;

    vcl::TControl* Control() const { return FControl; }
    // Only stores the reference.
    void SetControl(vcl::TControl* Value) { FControl = Value; }
    const String& ControlClass() const { return FControlClass; }
    // The tag's attribute entries ("name=value" as written, or a handler's list as it
    // stood), made into a list when first read.
    const vcl::TStringList* ControlPropList() const;
    // Makes the control of the class the attributes name (when it changed), sizes the
    // item and the control, sets every other attribute that names a published property
    // of the control, and reports the new control. An attribute that names no property
    // or whose value does not convert is skipped alone.
    void ApplyAttributes(const vcl::TStringList* Params);

    vcl::TControl* FControl = nullptr;   // owned
    String FControlClass;

private:
    friend class TVexaHTMLData;
    friend void ParseControlTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes);
    // True when a new control was made (not one kept from the last preparation).
    bool CreateControl(const String& ClassName, const vcl::TClassInfo* Class);
    void FreeControl();
    // ClassName: the attributes' vclclass; Class: its class, when the caller has looked
    // it up already.
    void Apply(const TVexaHTMLTagAttributes& Attributes, std::string_view ClassName, const vcl::TClassInfo* Class);
    void KeepEntries(const TVexaHTMLTagAttributes& Attributes);
    void ApplySize(const TVexaHTMLTagAttributes& Attributes);
    void ApplyProperties(const TVexaHTMLTagAttributes& Attributes);
    // The size the attributes asked for at the last application (0: none yet).
    int FAskedWidth = 0;
    int FAskedHeight = 0;
    bool FReused = false;   // the control was kept from the previous preparation
    // The tag's entries until the list is first read: their texts in FPropChars, and
    // for each entry where its name and value stand there (a line of a handler's list
    // is a name without value). A handler's list of a class of its own, or with
    // objects, is copied into the list at once.
    String FPropChars;
    std::vector<uint32_t> FPropParts;   // name at, name size, value at, value size
    mutable std::unique_ptr<vcl::TStringList> FControlPropList;
};

// The parser's font record.
struct TFontSettings {
    TVexaHTMLSharedString FontName;
    int32_t Height = 0;
    TColor Color = 0;
    TColor BgColor = vcl::clNone;
};

// ---------------------------------------------------------------------------
// Host interface, options and events
// ---------------------------------------------------------------------------

// What a markup host control offers the engine (slot order of the interface). The
// engine finds it on its host control by a cast.
constexpr const char* IID_IVexaHTMLControl = "{9819C554-F3C0-494C-BB85-CC98374BF822}";
class IVexaHTMLControl {
public:
    virtual ~IVexaHTMLControl() = default;
    virtual vcl::TFont* GetFont() = 0;
    virtual TVexaHTMLOptions* GetOptions() = 0;
    virtual String GetCaption() = 0;
    virtual void SetCaption(const String& Value) = 0;
    virtual vcl::TPadding* GetPadding() = 0;
    virtual vcl::TPoint GetBorderOffset() = 0;
    virtual void LockUpdate() = 0;
    virtual void UnlockUpdate() = 0;
    virtual void SetParameter(const String& Name, const String& Value) = 0;
};

// Link colour, line gap and link style of a markup host.
class TVexaHTMLOptions : public vcl::TPersistent {
public:
    explicit TVexaHTMLOptions(vcl::TPersistent* AOwner);
    VCL_CLASS(TVexaHTMLOptions, vcl::TPersistent)
    void Assign(vcl::TPersistent* Source) override;

    void BeginUpdate() { FUpdate = true; }
    void EndUpdate(bool aValue);
    bool IsUpdating() const { return FUpdate; }

    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value);
    int LineGap() const { return FLineGap; }
    void SetLineGap(int Value);
    TFontStyles LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(TFontStyles Value);

    vcl::TPersistent* Owner() const { return FOwner; }
    const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Changed();     // fires OnChange unless an update is in progress
    virtual void Change() { Changed(); }
    virtual String GetSetStr() { return String(); }
    vcl::TPersistent* GetOwner() const override { return FOwner; }

private:
    vcl::TPersistent* FOwner;
    vcl::TNotifyEvent FOnChange;
    bool FUpdate = false;
    int32_t FLineGap = 0;
    TColor FLinkColor = 0xFF0000;
    TFontStyles FLinkStyle{vcl::fsUnderline};
};

// A string list with nothing added; the markup storage keeps its texts in it.
class TVexaHTMLStrings : public vcl::TStringList {
public:
    VCL_CLASS(TVexaHTMLStrings, vcl::TStringList)
};

// In every event the Sender is the render.
using TVexaHTMLVariableNeededEvent =
    std::function<void(vcl::TObject* Sender, const String& aVarName, String& aVarValue)>;
using TVexaHTMLImageNeededEvent =
    std::function<void(vcl::TObject* Sender, const String& SourceName, vcl::TPicture* Image)>;
// The handler keeps ownership of the bitmap it returns.
using TVexaHTMLBitmapNeededEvent =
    std::function<void(vcl::TObject* Sender, const String& Src, vcl::TBitmap*& Image)>;
using TVexaHTMLLinkClickEvent = std::function<void(vcl::TObject* Sender, const String& HRef)>;
using TVexaHTMLControlCreatedEvent =
    std::function<void(vcl::TObject* Sender, vcl::TControl* aControl)>;
using TVexaHTMLControlPositionNeededEvent = std::function<void(
    vcl::TObject* Sender, vcl::TControl* aControl, void* aData, int& X, int& Y)>;
using TVexaHTMLControlVisibilityNeededEvent = std::function<void(
    vcl::TObject* Sender, vcl::TControl* aControl, void* aData, bool& aVisible)>;
using TVexaHTMLInputItemChangedEvent =
    std::function<void(vcl::TObject* Sender, TVexaHTMLInputItem* InputItem)>;
// The parser owns Item and Params. A handler may rename Tag, and may replace Item or
// Params with objects it creates (handing them over to the parser) or set them to
// nullptr; it never frees the objects it was given.
using TVexaHTMLTagFoundEvent =
    std::function<void(vcl::TObject* Sender, String& Tag, TVexaHTMLItem*& Item,
                       vcl::TStringList*& Params, bool aClosing, bool aSupported)>;
using TVexaHTMLStorageItemChangedEvent =
    std::function<void(vcl::TObject* Sender, int OldItemIndex, int NewItemIndex)>;

// ---------------------------------------------------------------------------
// The document
// ---------------------------------------------------------------------------

class TVexaHTMLData : public vcl::TObject {
public:
    explicit TVexaHTMLData(TVexaHTMLRender* ARender = nullptr);
    ~TVexaHTMLData() override;
    VCL_CLASS(TVexaHTMLData, vcl::TObject)

    // Frees every item and empties the item, focus and radio lists.
    void ClearArrays();
    // Takes style, face, charset, colour and height from the host's font, and line
    // gap, link colour and link style from its options.
    void AssignSettings(IVexaHTMLControl* aControl);
    // The number of line heads.
    int LineCount() const;
    // "<html>" ... "</html>" with text, breaks, inputs, controls and variables.
    String GenerateHTML() const;
    // EListError when Index is out of range.
    TVexaHTMLItem* GetItem(int Index) const;
    int ItemCount() const { return static_cast<int>(FArray.size()); }
    const std::vector<TVexaHTMLItem*>& Items() const { return FArray; }
    // The focus list: links, input items and control items in text order.
    const std::vector<TVexaHTMLItem*>& ControlsArray() const { return FControlsArray; }
    vcl::TStringList* RadioList() const { return FRadioList.get(); }
    // The group number of a radio button name: its position in the radio list plus
    // one, the name being appended first when it is new.
    int RadioGroup(const String& Name);
    TVexaHTMLRender* Render() const { return FRender; }

    vcl::TSize TextSize() const { return FTextSize; }
    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value) { FLinkColor = Value; }
    TColor DefaultBgColor() const { return FDefaultBgColor; }
    void SetDefaultBgColor(TColor Value) { FDefaultBgColor = Value; }
    TColor DefaultColor() const { return FDefaultColor; }
    void SetDefaultColor(TColor Value) { FDefaultColor = Value; }
    TFontStyles LinkStyle() const { return FLinkStyle; }
    void SetLinkStyle(TFontStyles Value) { FLinkStyle = Value; }
    int LineSpacing() const { return FLineSpacing; }
    void SetLineSpacing(int Value) { FLineSpacing = Value; }
    int LineGap() const { return FLineGap; }
    void SetLineGap(int Value) { FLineGap = Value; }
    TFontStyles DefaultStyle() const { return FDefaultStyle; }
    void SetDefaultStyle(TFontStyles Value) { FDefaultStyle = Value; }
    int DefaultHeight() const { return FDefaultHeight; }
    void SetDefaultHeight(int Value) { FDefaultHeight = Value; }
    const String& DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(const String& Value) { FDefaultFont = Value; }
    vcl::TFontCharset Charset() const { return FCharset; }
    void SetCharset(vcl::TFontCharset Value) { FCharset = Value; }
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int Value) { FMaxWidth = Value; }
    TColor HighlightBgColor() const { return FHighlightBgColor; }
    void SetHighlightBgColor(TColor Value) { FHighlightBgColor = Value; }
    TColor HighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor Value) { FHighlightColor = Value; }
    const vcl::TRect& Rect() const { return FRect; }
    void SetRect(const vcl::TRect& Value) { FRect = Value; }
    int HOffset() const { return FHOffset; }
    void SetHOffset(int Value) { FHOffset = Value; }
    int VOffset() const { return FVOffset; }
    void SetVOffset(int Value) { FVOffset = Value; }
    void* AuxData() const { return FAuxData; }
    void SetAuxData(void* Value) { FAuxData = Value; }

    TVexaHTMLItem* SelectedItem() const { return FSelectedItem; }
    // Stores the item; a control item whose control is windowed gets the focus.
    void SetSelectedItem(TVexaHTMLItem* Value);
    TVexaHTMLInputItem* ActiveItem() const { return FActiveItem; }
    // Stores a different item and lets the render report the change.
    void SetActiveItem(TVexaHTMLInputItem* Value);

    // A new item of the class that belongs to Kind, owned by nobody yet.
    TVexaHTMLItem* NewItem(TVexaHTMLItemType Kind);

private:
    friend class TVexaHTMLRender;
    friend class TVexaHTMLParser;
    friend class TVexaHTMLItem;
    friend class TVexaHTMLControlItem;
    friend class TVexaHTMLInputItem;
    friend void ParseInputTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes);
    friend void ParseControlTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes);

    // Preparing the same text again keeps what the user did with it (Vexa.HTML.Keep.cpp):
    // the embedded controls, with their contents, go back to the control items of the
    // new parse in order, and the input items take their old check states and values.
    // A changed text builds everything anew.
    struct TKeptState;
    // Before a parse: takes the controls and input states over when Text is the text
    // of the last preparation.
    void BeginPreparation(const String& Text);
    // After a parse (also a failed one): frees the kept controls no item took, and
    // remembers Text when it made input or control items.
    void EndPreparation(const String& Text);
    // The next kept control when it is of class AClassName and on Parent; nullptr else.
    // Item takes the size the control was asked for and the storage of its entries.
    vcl::TControl* TakeKeptControl(const String& AClassName, vcl::TWinControl* Parent, TVexaHTMLControlItem& Item);
    // Gives the next kept input state to Item when it is of the same type and name.
    void RestoreKeptInput(TVexaHTMLInputItem* Item);
    // The windowed control an embedded control goes on: the host when it is windowed,
    // else the host's parent. While a preparation runs, the host's kind is looked up
    // once.
    vcl::TWinControl* ControlParent(vcl::TControl* Host);
    // Embedded controls freed elsewhere (with the form they sit on) are forgotten.
    void WatchControl(vcl::TControl* Control);
    void UnwatchControl(vcl::TControl* Control);
    void ForgetControl(vcl::TComponent* Control);

    // The list's own operations: they keep the items' membership flags and the focus
    // list consistent.
    void AddItem(TVexaHTMLItem* Item);
    void InsertItem(int Index, TVexaHTMLItem* Item);
    // Removes the item at Index from the list and frees it.
    void DeleteItem(int Index);
    // Frees an item that is not in the list (and takes it out of the focus list).
    void FreeItem(TVexaHTMLItem* Item);
    void RemoveFromControls(TVexaHTMLItem* Item);
    // An item of the engine's own classes, made in the document's pool.
    template <class TItem>
    TItem* MakeItem();
    // After a preparation: gives back the pool's memory the new items did not need
    // and the lists' storage a longer text left.
    void ReleaseSpares();

    std::vector<TVexaHTMLItem*> FArray;
    TVexaHTMLTextStore FTexts;    // the items' texts
    size_t FUserStateItems = 0;   // input and control items in FArray
    std::vector<TVexaHTMLItem*> FControlsArray;
    // The pool goes with the document, or with the last of its items held elsewhere.
    struct TPoolRelease {
        void operator()(TVexaHTMLItemPool* Pool) const noexcept;
    };
    std::unique_ptr<TVexaHTMLItemPool, TPoolRelease> FPool;
    struct TStatesRelease {
        void operator()(TVexaHTMLStateTable* States) const noexcept { States->Orphan(); }
    };
    std::unique_ptr<TVexaHTMLStateTable, TStatesRelease> FStates;   // what the items look like
    std::unique_ptr<vcl::TStringList> FRadioList;
    TVexaHTMLRender* FRender;
    TColor FLinkColor = 0xFF0000;
    TColor FDefaultColor = vcl::clWindowText;
    TFontStyles FLinkStyle{vcl::fsUnderline};
    TFontStyles FDefaultStyle;
    int32_t FDefaultHeight = -11;
    vcl::TFontCharset FCharset = 0;
    String FDefaultFont = "MS Sans Serif";
    int32_t FLineSpacing = 0;
    int32_t FLineGap = 0;
    int32_t FMaxWidth = 0;
    TColor FDefaultBgColor = vcl::clNone;
    TColor FHighlightBgColor = 0;
    TColor FHighlightColor = 0;
    TVexaHTMLItem* FSelectedItem = nullptr;
    vcl::TRect FRect;
    vcl::TSize FTextSize;
    TVexaHTMLInputItem* FActiveItem = nullptr;
    int32_t FHOffset = 0;
    int32_t FVOffset = 0;
    void* FAuxData = nullptr;
    bool FParsing = false;   // a parse into this document is running
    String FKeptText;        // the last prepared text, when it made input or control items
    bool FHasKeptText = false;
    std::unique_ptr<TKeptState> FKept;
    vcl::TControl* FParentHost = nullptr;        // the host ControlParent last looked at
    vcl::TWinControl* FWindowedHost = nullptr;   // that host when it is windowed
    std::unique_ptr<vcl::TComponent> FControlGuard;
};

// ---------------------------------------------------------------------------
// The vocabulary (engine-wide tables, built on first use)
// ---------------------------------------------------------------------------

// Tag codes the parser dispatches on.
enum : int {
    htSub = 0, htSup = 1, htBold = 2, htItalic = 3, htVar = 4, htStrikeOut = 5, htUnderline = 6,
    htUL = 7, htEndUL = 8, htOL = 9, htEndOL = 10, htLI = 11, htPara = 12, htBreak = 13,
    htIndent = 14, htImage = 15, htLink = 16, htEndLink = 17, htHTML = 18, htRule = 19,
    htEndFont = 20, htFont = 21, htInput = 22, htControl = 23, htVariable = 24, htBody = 25
};

// The code of a tag name already in lower case; -1 for an unknown name.
int HTMLTagCode(std::string_view LowerName);
// The named colour ("indianred"; case ignored) as a TColor; false when unknown.
bool HTMLNamedColor(std::string_view Name, TColor& Color);
int HTMLNamedColorCount();
// A colour attribute: "#rrggbb", a named colour, or a platform colour constant with
// or without its "cl" prefix; Default for an empty or unknown value.
TColor HTMLResolveColor(std::string_view Value, TColor Default);
// The character of an entity name ("amp", "hellip"): the HTML 4.01 set and "apos".
// An exact match wins, then the name in lower case; false for an unknown name.
bool HTMLEntityChar(std::string_view Name, char32_t& C);
int HTMLEntityCount();
constexpr size_t HTMLEntityLongestName = 8;   // "thetasym"
// 1 for "checkbox", 2 for "radio", 0 for any other type.
int HTMLInputTypeCode(std::string_view LowerType);
// The screen's vertical pixels per inch as the engine took it on first use (100 when
// the screen cannot be asked).
int HTMLPixelsPerInch();
// The engine's start-up work (tables, pixels per inch, control classes for
// embedding); runs once, on first use of the engine or explicitly.
void InitializeVexaHTML();
// The engine's shut-down work: frees the shared render. Runs at exit; calling it
// earlier is allowed.
void FinalizeVexaHTML();

// Fills R with Bands bands of colour from FromColor to ToColor: horizontal bands
// changing from top to bottom, or with LeftToRight vertical bands changing from left
// to right; one solid fill when the colours are equal.
void HTMLGradientFill(vcl::TCanvas* C, const vcl::TRect& R, TColor FromColor, TColor ToColor, int Bands,
                      bool LeftToRight);

// Input and control tags (codes 22 and 23): they make the item, apply the attributes
// and add it to the document; an unknown type or class leaves the tag ignored.
class TVexaHTMLParser;
void ParseInputTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes);
void ParseControlTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes);

} // namespace vexa

#include "Vexa.HTML.Render.h"
