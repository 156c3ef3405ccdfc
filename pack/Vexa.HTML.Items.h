// The items of a markup document: runs of text, line heads, inputs and embedded
// controls (Vexa.HTML.Model.cpp, Vexa.HTML.Inputs.cpp, Vexa.HTML.Interaction.cpp). Part
// of the markup unit; programs include Vexa.HTML.h.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "System.h"
#include "System.Classes.h"
#include "System.UITypes.h"
#include "Vcl.Controls.h"
#include "Vcl.Graphics.h"
#include "Vexa.HTML.State.h"
#include "Vexa.HTML.Text.h"

namespace vcl {
struct TClassInfo;
}

namespace vexa {

using vcl::String;
using vcl::TColor;
using vcl::TFontStyles;

class TVexaHTMLData;
class TVexaHTMLInputItem;
class TVexaHTMLParser;
class TVexaHTMLTagAttributes;
void ParseControlTag(TVexaHTMLParser& Parser, const TVexaHTMLTagAttributes& Attributes);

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

    // The item's document; nullptr for an item made without one and once its document
    // has gone.
    TVexaHTMLData* Owner() const { return FState->Table->Owner(); }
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
    String LinkRef() const;
    void SetLinkRef(std::string_view Value);
    void SetLinkRef(const TVexaHTMLSharedString& Value) { SetLinkRef(std::string_view(Value.str())); }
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

private:
    const TVexaHTMLItemState* FState;   // also leads to the document and its texts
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
    friend class TVexaHTMLLineLayout;
    friend class TVexaHTMLBreakItem;
    friend int HTMLItemWidth(TVexaHTMLItem* Item);
    // True when the document made the item in its pool as a plain run or as a line head:
    // such an item is of exactly that class (an item's size in the pool tells its class),
    // known without a look at its type.
    bool IsPooledRun() const;
    bool IsPooledHead() const;
    template <class TValue>
    void Set(TValue TVexaHTMLItemState::*Field, const TValue& Value) {
        if (FState->*Field == Value) return;
        FState = FState->Table->With(FState, Field, Value);
    }
    // The store of the document's texts, which outlives the document while an item of
    // it is held elsewhere (items without a document keep theirs in one of their own).
    TVexaHTMLTextStore& TextStore() const { return FState->Table->Texts(); }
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
    // Whether the control takes the keyboard focus: it was a tab stop by its class and
    // attributes before it was embedded (an edit is, a progress bar is not).
    bool TakesFocus() const { return FTakesFocus; }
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
    bool FTakesFocus = false;
    // The tag's entries until the list is first read: their texts in FPropChars, and
    // for each entry where its name and value stand there (a line of a handler's list
    // is a name without value). A handler's list of a class of its own, or with
    // objects, is copied into the list at once.
    String FPropChars;
    std::vector<uint32_t> FPropParts;   // name at, name size, value at, value size
    mutable std::unique_ptr<vcl::TStringList> FControlPropList;
};

// Whether Tab stops at a focus item: a link or an input item, or an embedded control
// that takes the keyboard focus.
inline bool IsKeyboardStop(const TVexaHTMLItem* Item) {
    auto* ControlItem = dynamic_cast<const TVexaHTMLControlItem*>(Item);
    return !ControlItem || ControlItem->TakesFocus();
}


// The size of an item of the pool in the pool's granules of eight bytes.
template <class TItem>
constexpr uint8_t HTMLPoolGranulesOf() {
    return static_cast<uint8_t>((sizeof(TItem) + 7) / 8);
}

inline bool TVexaHTMLItem::IsPooledRun() const { return FPoolGranules == HTMLPoolGranulesOf<TVexaHTMLItem>(); }
inline bool TVexaHTMLItem::IsPooledHead() const { return FPoolGranules == HTMLPoolGranulesOf<TVexaHTMLBreakItem>(); }

// An item's GetWidth, called directly for the document's own plain runs (a run's width
// measured before is at hand).
inline int HTMLItemWidth(TVexaHTMLItem* Item) {
    if (!Item->IsPooledRun()) return Item->GetWidth();
    if (Item->FItemType == hitChar && Item->FTWidth != HTMLWidthUnmeasured) return Item->FTWidth;
    return Item->TVexaHTMLItem::GetWidth();
}

} // namespace vexa
