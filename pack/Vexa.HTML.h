// Unit Vexa.HTML: the markup engine. A markup text becomes a flat list of items
// (TVexaHTMLItem and descendants) in a document (TVexaHTMLData); the render
// (TVexaHTMLRender) parses, wraps, lays out, measures and paints documents and
// answers its host control's questions about what lies under the mouse.
//
// The items are declared in Vexa.HTML.Items.h. The implementation is split by
// concern: Vexa.HTML.Model.cpp (items, documents, options), Vexa.HTML.Vocabulary.cpp
// (tags, colours, entities, input types), Vexa.HTML.Render.cpp (render services),
// Vexa.HTML.Parser.cpp, Vexa.HTML.Layout.cpp, Vexa.HTML.Paint.cpp,
// Vexa.HTML.Interaction.cpp, Vexa.HTML.Inputs.cpp and Vexa.HTML.RunURL.cpp.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "System.SysUtils.h"
#include "System.Types.h"
#include "Vcl.ImgList.h"
#include "Vexa.HTML.Items.h"   // with the unit's common names and the platform types they use
#include "Winapi.Windows.h"

namespace vexa {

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

    // The storage the document holds, by part, in the bytes it asked the allocator for
    // (the allocator's own bookkeeping not included).
    struct TMemoryUse {
        size_t Items = 0;         // the pool the document's items live in
        size_t Lists = 0;         // the item and focus lists
        size_t Texts = 0;         // the items' text store
        size_t States = 0;        // the shared records of what items look like
        size_t LinkTargets = 0;   // the link targets and their table
        size_t Total() const { return Items + Lists + Texts + States + LinkTargets; }
    };
    TMemoryUse MemoryUse() const;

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
    // After a parse (Parsed false when it failed): frees the kept controls no item
    // took, and remembers Text when it made input or control items.
    void EndPreparation(const String& Text, bool Parsed);
    // The attribute tables of the tags of a text prepared again: ReplayTag gives the
    // one of the tag whose attributes start at At (and where reading them ended) when
    // the last preparation of the same text recorded them; RecordTag records a table
    // the reader made.
    struct TKeptTags;
    bool ReplayTag(size_t At, TVexaHTMLTagAttributes& Attributes, size_t& End, bool& OwnRules);
    void RecordTag(size_t At, const TVexaHTMLTagAttributes& Attributes, size_t End, bool OwnRules);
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
    TVexaHTMLTextStore& Texts() const { return FStates->Texts(); }   // the items' texts
    size_t FUserStateItems = 0;   // input and control items in FArray
    // Runs and line heads in FArray made in this document's pool with its records: when
    // they are all the items and all the pool holds, the list is cleared in one step.
    size_t FPlainItems = 0;
    bool IsPlainItem(const TVexaHTMLItem* Item) const;
    // Item has just joined the list.
    void Listed(TVexaHTMLItem* Item);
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
    std::unique_ptr<TKeptTags> FKeptTags;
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
