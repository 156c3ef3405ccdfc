// The markup render: preparation, layout, painting and hit testing of one document.
// Part of the Vexa.HTML unit; include Vexa.HTML.h.
#pragma once

#include "Vexa.HTML.h"

namespace vexa {

// ---------------------------------------------------------------------------
// The render
// ---------------------------------------------------------------------------

// Font metrics of one font as the layout uses them.
struct TVexaHTMLFontMetrics {
    int Height = 0;        // text height (ascent + descent)
    int Ascent = 0;
    int Descent = 0;
    int AveCharWidth = 0;
    int MaxCharWidth = 0;
};

class TVexaHTMLRender : public vcl::TObject {
public:
    TVexaHTMLRender();
    ~TVexaHTMLRender() override;
    VCL_CLASS(TVexaHTMLRender, vcl::TObject)

    // The shared render, created on first use and freed at shut-down.
    static TVexaHTMLRender* getInstance();
    // Opens a link target through the platform shell; true when the shell accepted it.
    static bool RunURL(const String& aURL);

    // --- documents ---
    TVexaHTMLData* Data() const { return FData; }
    // A new document measured and painted by this render; the caller owns it.
    TVexaHTMLData* CreateData();
    // Frees the document; when it was the current one the render is left without one.
    void DestroyData(TVexaHTMLData* AData);
    // Makes NewData (the internal document when nil) the current one.
    void SetData(TVexaHTMLData* NewData);
    // Measures on a context compatible with DC from now on; 0 does nothing.
    void SetDC(vcl::HDC DC);

    // --- parsing and layout ---
    // Parses, wraps and lays out Text into the current document. Never raises: a
    // failed parse leaves an empty document.
    void PrepareText(const String& Text, int MaxWidth, bool AutoWrap);
    // The same into CurData, which is the current document for the duration.
    void PrepareToData(const String& Text, int MaxWidth, bool AutoWrap, TVexaHTMLData*& CurData);
    // Measures every line of Data and sets its TextSize.
    void CalcLayout(TVexaHTMLData* AData);
    // The plain text of the current document.
    String AsText() const;

    // --- services ---
    void HandleImage(const String& aSrc, vcl::TPicture* Img);
    void SetParameter(const String& aName, const String& aValue);
    // Fires OnChange.
    void Change();
    bool EditorPreview() const { return FEditorPreview; }
    bool Destroying() const { return FDestroying; }
    int CurListItem() const { return FCurListItem; }

    // --- measuring (the render's own canvas; shared with painting) ---
    vcl::TCanvas* Canvas() const { return FCanvas.get(); }
    // The height an item's font is set to: FontHeight, reduced by two pixels in
    // magnitude for subscript and superscript runs when Reduced, kept within a sane
    // range either way.
    static int ItemFontHeight(const TVexaHTMLItem* Item, bool Reduced);
    // Sets ACanvas's font to the item's style, face, height and the document's charset.
    void SelectItemFont(vcl::TCanvas* ACanvas, const TVexaHTMLItem* Item, bool Reduced);
    // Text metrics of the item's font.
    const TVexaHTMLFontMetrics& ItemFontMetrics(const TVexaHTMLItem* Item, bool Reduced);
    // Single-line calculated width of Text in the item's (reduced) font, plus one.
    int MeasureText(const TVexaHTMLItem* Item, std::string_view Text);
    // Advance of one character in the item's (reduced) font.
    int CharAdvance(const TVexaHTMLItem* Item, char32_t C);

    // --- painting and interaction ---
    void DrawText(vcl::TCanvas* Canvas, vcl::TPoint SrcPoint, vcl::TRect R, TColor AdjustFromColor,
                  vcl::TRect ClipRect);
    void DrawTextEx(vcl::TCanvas* ACanvas, vcl::TPoint ASrcPoint, vcl::TRect AR, bool UseOverColors,
                    TColor AColor, TColor ABkColor, TColor ASelColor, TColor ASelBkColor,
                    TColor AAdjustFromColor, vcl::TRect ClipRect);
    // The item under Point (relative to the text rectangle R), or nil.
    TVexaHTMLItem* ItemAt(vcl::TPoint Point, vcl::TPoint SrcPoint, vcl::TRect R);
    bool IsCursorOverLink(vcl::TPoint Point, vcl::TPoint SrcPoint, vcl::TRect R, String& href);
    void SelectLinkAt(vcl::TPoint Point, vcl::TPoint SrcPoint, vcl::TRect R);
    void SelectNextLink();
    void SelectPrevLink();
    void SelectNextSuitableItem();
    void SelectPrevSuitableItem();
    TVexaHTMLInputItem* FindInputItemByName(const String& AName, const TVexaHTMLItem* FindFrom);
    void MouseMoveTransfer(vcl::TShiftState Shift, int X, int Y, vcl::TRect R);
    void ClickTransfer(int X, int Y, vcl::TRect R);
    void KeyDownTransfer(vcl::Word& Key, vcl::TShiftState Shift);

    // --- properties ---
    // The host control (the message hook's control).
    vcl::TControl* Control() const;
    void SetControl(vcl::TControl* Value);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    vcl::TCustomImageList* ImageList() const { return FImageList; }
    void SetImageList(vcl::TCustomImageList* Value) { FImageList = Value; }
    bool LinkSelect() const { return FLinkSelect; }
    void SetLinkSelect(bool Value) { FLinkSelect = Value; }
    TVexaHookComponent* Hook() const { return FHook; }
    vcl::TBitmap* Bitmap() const { return FBitmap.get(); }

    // --- events ---
    const TVexaHTMLBitmapNeededEvent& OnBitmapNeeded() const { return FOnBitmapNeeded; }
    void SetOnBitmapNeeded(TVexaHTMLBitmapNeededEvent V) { FOnBitmapNeeded = std::move(V); }
    const TVexaHTMLImageNeededEvent& OnImageNeededEx() const { return FOnImageNeededEx; }
    void SetOnImageNeededEx(TVexaHTMLImageNeededEvent V) { FOnImageNeededEx = std::move(V); }
    const vcl::TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(vcl::TNotifyEvent V) { FOnChange = std::move(V); }
    const TVexaHTMLInputItemChangedEvent& OnInputItemChecked() const { return FOnInputItemChecked; }
    void SetOnInputItemChecked(TVexaHTMLInputItemChangedEvent V) { FOnInputItemChecked = std::move(V); }
    const TVexaHTMLInputItemChangedEvent& OnInputItemTextChanged() const { return FOnInputItemTextChanged; }
    void SetOnInputItemTextChanged(TVexaHTMLInputItemChangedEvent V) { FOnInputItemTextChanged = std::move(V); }
    const TVexaHTMLVariableNeededEvent& OnVariableNeeded() const { return FOnVariableNeeded; }
    void SetOnVariableNeeded(TVexaHTMLVariableNeededEvent V) { FOnVariableNeeded = std::move(V); }
    const TVexaHTMLControlPositionNeededEvent& OnAdjustControlPosition() const { return FOnAdjustControlPosition; }
    void SetOnAdjustControlPosition(TVexaHTMLControlPositionNeededEvent V) { FOnAdjustControlPosition = std::move(V); }
    const TVexaHTMLControlVisibilityNeededEvent& OnSetControlVisibility() const { return FOnSetControlVisibility; }
    void SetOnSetControlVisibility(TVexaHTMLControlVisibilityNeededEvent V) { FOnSetControlVisibility = std::move(V); }
    const TVexaHTMLControlCreatedEvent& OnControlCreated() const { return FOnControlCreated; }
    void SetOnControlCreated(TVexaHTMLControlCreatedEvent V) { FOnControlCreated = std::move(V); }
    const TVexaHTMLTagFoundEvent& OnTagFound() const { return FOnTagFound; }
    void SetOnTagFound(TVexaHTMLTagFoundEvent V) { FOnTagFound = std::move(V); }

    // Fires OnVariableNeeded when assigned (errors propagate).
    void DoVariableNeeded(const String& aVarName, String& aVarValue);

    // The line positions of the current document, brought up to date with its last
    // preparation; painting and hit testing start from the first line they need.
    TVexaHTMLLineIndex& LineIndex();

protected:
    virtual void DoImageNeeded(const String& Src, vcl::TPicture* Picture);
    virtual void DoBitmapNeeded(const String& Src, vcl::TBitmap*& Bitmap);
    virtual void DoTagFound(String& Tag, TVexaHTMLItem*& Item, vcl::TStringList*& Params, bool aClosing,
                            bool aSupported);
    // The message hook's before-handler: key, mouse-move and left-button-up messages
    // of the host go to the transfers; nothing is ever marked handled.
    void HookBeforeProcess(vcl::TObject* Sender, vcl::TMessage& Message, bool& Handled);

private:
    friend class TVexaHTMLParser;
    friend class TVexaHTMLLineLayout;
    // The measurements of the item's font; the parser keeps the entry of the run it
    // grows (valid while FontGeneration stays).
    TVexaHTMLFontEntry* FontEntry(const TVexaHTMLItem* Item, bool Reduced);
    uint32_t FontGeneration() const { return FFontGeneration; }
    void CreateMeasuringContext(vcl::HDC Compatible);
    void FreeMeasuringContext();

    bool FLinkSelect = false;
    TVexaHookComponent* FHook = nullptr;   // owned
    TVexaHTMLBitmapNeededEvent FOnBitmapNeeded;
    TVexaHTMLImageNeededEvent FOnImageNeededEx;
    int32_t FCurListItem = 0;
    std::unique_ptr<TVexaHTMLData> FIntData;
    TVexaHTMLData* FData = nullptr;
    std::unique_ptr<vcl::TCanvas> FCanvas;
    std::unique_ptr<vcl::TBitmap> FBitmap;
    vcl::HDC FMeasureDC = nullptr;
    vcl::HBITMAP FMeasureBitmap = nullptr;
    vcl::HGDIOBJ FSaveObj = nullptr;
    vcl::TNotifyEvent FOnChange;
    TVexaHTMLInputItemChangedEvent FOnInputItemChecked;
    TVexaHTMLInputItemChangedEvent FOnInputItemTextChanged;
    TVexaHTMLVariableNeededEvent FOnVariableNeeded;
    TVexaHTMLControlPositionNeededEvent FOnAdjustControlPosition;
    TVexaHTMLControlVisibilityNeededEvent FOnSetControlVisibility;
    TVexaHTMLControlCreatedEvent FOnControlCreated;
    TVexaHTMLTagFoundEvent FOnTagFound;
    bool FEditorPreview = false;
    vcl::TCustomImageList* FImageList = nullptr;
    bool FDoubleBuffered = true;
    bool FDestroying = false;
    std::unique_ptr<TVexaHTMLFontCache> FFonts;
    uint32_t FFontGeneration = 0;   // changes whenever font measurements are dropped
    std::unique_ptr<TVexaHTMLLineIndex> FLineIndex;
    uint32_t FLayoutRevision = 0;   // changes with every preparation
};

} // namespace vexa
