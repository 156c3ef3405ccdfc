// Render services: life cycle, measuring context, documents, image sources,
// variables, parameters, the shared instance, and the engine's start-up and
// shut-down work.
#include <cstdlib>
#include <filesystem>

#include "Vexa.HTML.Internal.h"
#include "Vexa.HookComponent.h"
#include "System.Resources.h"
#include "Vcl.Forms.h"

namespace vexa {

using namespace vcl;

namespace {

std::unique_ptr<TVexaHTMLRender>& SharedRender() {
    static std::unique_ptr<TVexaHTMLRender> Instance;
    return Instance;
}

// Only S is folded to lower case, so Prefix must be given in lower case: "FILE:a.png" matches
// "file:".
bool StartsTextAscii(std::string_view Prefix, std::string_view S) {
    if (S.size() < Prefix.size()) return false;
    for (size_t I = 0; I < Prefix.size(); ++I) {
        char A = S[I];
        if (A >= 'A' && A <= 'Z') A = static_cast<char>(A - 'A' + 'a');
        if (A != Prefix[I]) return false;
    }
    return true;
}

// Only regular files are read: a device or a pipe named as an image would never end.
bool IsRegularFile(const String& FileName) {
    // With an error code, a missing or unreadable file gives false instead of an exception.
    std::error_code Error;
    return std::filesystem::is_regular_file(std::filesystem::path(FileName), Error);
}

} // namespace

// ---------------------------------------------------------------------------
// Start-up and shut-down
// ---------------------------------------------------------------------------

int HTMLPixelsPerInch() {
    // The value is settled on the first call and kept for the whole run; a failed query or a
    // result of zero or less settles it at 100.
    static const int PixelsPerInch = [] {
        try {
            int Value = ScreenPixelsPerInch();
            return Value > 0 ? Value : 100;
        } catch (...) {
            return 100;
        }
    }();
    return PixelsPerInch;
}

// The markup controls' own classes (Vexa.Dialogs.Ctrls.Registry.cpp).
void RegisterMarkupControlClasses();

// Runs from getInstance and again from each render's constructor, so whatever is added here must
// tolerate being repeated.
void InitializeVexaHTML() {
    // The tables are constant; what the engine takes from its surroundings is taken once.
    HTMLPixelsPerInch();
    // "control" tags create controls by class name: the platform's controls and the
    // pack's markup label and panel.
    RegisterPlatformClasses();
    RegisterMarkupControlClasses();
}

void FinalizeVexaHTML() { SharedRender().reset(); }

TVexaHTMLRender* TVexaHTMLRender::getInstance() {
    auto& Instance = SharedRender();
    if (!Instance) {
        InitializeVexaHTML();
        // The static pointer was constructed before the atexit registration below, and exit work
        // runs in reverse order, so FinalizeVexaHTML still finds it alive. The registration
        // happens once, even if a later call has to create the render anew.
        Instance = std::make_unique<TVexaHTMLRender>();
        // Freed before whatever was made after it, while the platform still stands.
        static const bool Registered = (std::atexit(FinalizeVexaHTML), true);
        (void)Registered;
    }
    return Instance.get();
}

// ---------------------------------------------------------------------------
// Life cycle
// ---------------------------------------------------------------------------

TVexaHTMLRender::TVexaHTMLRender()
    : FIntData(std::make_unique<TVexaHTMLData>(this)),
      FCanvas(std::make_unique<TCanvas>()),
      FBitmap(std::make_unique<TBitmap>()),
      FFonts(std::make_unique<TVexaHTMLFontCache>()),
      FLineIndex(std::make_unique<TVexaHTMLLineIndex>()) {
    InitializeVexaHTML();
    // Created without an owner, so the destructor deletes it. The handler below captures this,
    // which means the hook must not outlive the render.
    FHook = new TVexaHookComponent(nullptr);
    FHook->SetOnBeforeProcess([this](TObject* Sender, TMessage& Message, bool& Handled) {
        HookBeforeProcess(Sender, Message, Handled);
    });
    // The internal document is the current one until SetData chooses another.
    FData = FIntData.get();
    CreateMeasuringContext(nullptr);
}

TVexaHTMLRender::~TVexaHTMLRender() {
    // Set before anything is torn down, so code called during the teardown can ask Destroying().
    FDestroying = true;
    if (FHook) {
        // The hook goes first, so that no host message reaches a render whose parts are already
        // being freed.
        if (FHook->Active()) FHook->SetActive(false);
        FHook->SetControl(nullptr);
        delete FHook;
        FHook = nullptr;
    }
    FreeMeasuringContext();
    // Released here rather than with the members, while the canvas, the font cache and the line
    // index still exist. A document made by CreateData is not touched: it belongs to its caller.
    FIntData.reset();
}

void TVexaHTMLRender::CreateMeasuringContext(HDC Compatible) {
    FMeasureDC = CreateCompatibleDC(Compatible);
    FMeasureBitmap = CreateCompatibleBitmap(FMeasureDC, 1, 1);
    // The bitmap the context came with is kept in FSaveObj, because FreeMeasuringContext has to
    // select it back before deleting ours.
    FSaveObj = SelectObject(FMeasureDC, FMeasureBitmap);
    FCanvas->SetHandle(FMeasureDC);
}

void TVexaHTMLRender::FreeMeasuringContext() {
    // A null context means there is nothing to free, so a second call does no harm.
    if (!FMeasureDC) return;
    // The order matters: the canvas lets go of the context, the old bitmap is selected back
    // because GDI does not delete a bitmap that is still selected, and the context itself goes
    // last.
    FCanvas->SetHandle(nullptr);
    SelectObject(FMeasureDC, FSaveObj);
    DeleteObject(FMeasureBitmap);
    DeleteDC(FMeasureDC);
    FMeasureDC = nullptr;
    FMeasureBitmap = nullptr;
    FSaveObj = nullptr;
}

void TVexaHTMLRender::SetDC(HDC DC) {
    if (!DC) return;
    FreeMeasuringContext();
    CreateMeasuringContext(DC);
    FFonts->Clear();   // measurements belong to the device they were made on
    // Tells holders of a font entry, such as the parser, that the entry was dropped and must be
    // fetched again.
    ++FFontGeneration;
}

// ---------------------------------------------------------------------------
// Documents
// ---------------------------------------------------------------------------

TVexaHTMLData* TVexaHTMLRender::CreateData() { return new TVexaHTMLData(this); }

void TVexaHTMLRender::DestroyData(TVexaHTMLData* AData) {
    if (!AData) return;
    // Cleared before the document is freed, so that FData never points at freed memory. Methods
    // that need a document, such as PrepareText and AsText, check for null.
    if (FData == AData) FData = nullptr;
    // The internal document is owned by FIntData and must be released through it; a plain delete
    // would free it twice. SetData with null makes a new one when needed.
    if (AData == FIntData.get())
        FIntData.reset();
    else
        delete AData;
}

void TVexaHTMLRender::SetData(TVexaHTMLData* NewData) {
    if (!NewData) {
        if (!FIntData) FIntData = std::make_unique<TVexaHTMLData>(this);
        NewData = FIntData.get();
    }
    FData = NewData;
    // The document may have been made by another render; from here on it refers to this one.
    FData->FRender = this;
}

void TVexaHTMLRender::PrepareText(const String& Text, int MaxWidth, bool AutoWrap) {
    if (!FData) return;
    // PrepareToData takes its document by reference and reassigns FData while it runs, so it gets
    // a local pointer instead of FData itself.
    TVexaHTMLData* Target = FData;
    PrepareToData(Text, MaxWidth, AutoWrap, Target);
}

void TVexaHTMLRender::PrepareToData(const String& Text, int MaxWidth, bool AutoWrap, TVexaHTMLData*& CurData) {
    // A handler that asks for the document being parsed to be parsed again is ignored:
    // the running parse owns it.
    if (!CurData || CurData->FParsing) return;
    // The current document is put back at the end, so a SetData made by a handler during the parse
    // does not last.
    TVexaHTMLData* Saved = FData;
    TVexaHTMLData* Target = CurData;
    FData = Target;
    Target->FRender = this;
    // Guards against re-entry: a nested call for this document returns at the check above, while
    // one for another document still runs.
    Target->FParsing = true;
    Target->BeginPreparation(Text);
    bool Parsed = false;
    try {
        Target->FMaxWidth = MaxWidth;
        Target->ClearArrays();
        Target->FTextSize = TSize();
        TVexaHTMLParser Parser(this, Target, Text, AutoWrap);
        Parser.Run();
        Parsed = true;
    } catch (...) {
        // Clearing can throw as well; that must not escape, or FParsing would stay set and the
        // document could never be prepared again.
        try {
            Target->ClearArrays();
        } catch (...) {
        }
        Target->FTextSize = TSize();
    }
    Target->EndPreparation(Text, Parsed);
    // Counted after a failed parse too, since the document's items have changed then as well.
    ++FLayoutRevision;
    Target->FParsing = false;
    Target->ReleaseSpares();
    Target->Texts().Trim();
    FData = Saved;
}

// A paragraph adds a blank line unless it is the first item: paragraph, "One", paragraph, "Two"
// gives "One", an empty line, "Two". A list item adds only its dash, and item types not named here
// add nothing.
String TVexaHTMLRender::AsText() const {
    String S;
    if (!FData) return S;
    const auto& Items = FData->Items();
    for (size_t I = 0; I < Items.size(); ++I) {
        const TVexaHTMLItem* Item = Items[I];
        switch (Item->FItemType) {
            case hitChar: S += Item->Text(); break;
            case hitBreak: S += "\r\n"; break;
            case hitPara:
                if (I > 0) S += "\r\n\r\n";
                break;
            case hitLI: S += "- "; break;
            default: break;
        }
    }
    return S;
}

// ---------------------------------------------------------------------------
// Images, variables, tags, parameters
// ---------------------------------------------------------------------------

void TVexaHTMLRender::HandleImage(const String& aSrc, TPicture* Img) {
    if (!Img) return;
    if (StartsTextAscii("index:", aSrc)) {
        // "index:2" gives 2; text that is no number gives -1, which the range check turns away,
        // leaving the picture as it was.
        int Index = StrToIntDef(aSrc.substr(6), -1);
        if (FImageList && Index >= 0 && Index < FImageList->Count()) FImageList->GetBitmap(Index, Img->Bitmap());
    } else if (StartsTextAscii("file:", aSrc)) {
        String FileName = aSrc.substr(5);
        try {
            // A file that fails to load is treated like a missing one: the error stops here and
            // preparation goes on.
            if (IsRegularFile(FileName)) Img->LoadFromFile(FileName);
        } catch (...) {
        }
    } else if (StartsTextAscii("res:", aSrc)) {
        try {
            TBitmap Resource;
            Resource.LoadFromResourceName(HInstance, aSrc.substr(4));
            Img->SetBitmap(&Resource);
        } catch (...) {
        }
    } else {
        // A source without a known prefix is left to the event handlers, or to a subclass that
        // overrides DoImageNeeded.
        DoImageNeeded(aSrc, Img);
    }
}

void TVexaHTMLRender::DoImageNeeded(const String& Src, TPicture* Picture) {
    if (FOnBitmapNeeded) {
        // A bitmap supplied here wins and OnImageNeededEx is not asked; a handler that leaves the
        // pointer null passes the request on. The supplied bitmap is not freed here, so it stays
        // the handler's.
        TBitmap* Supplied = nullptr;
        FOnBitmapNeeded(this, Src, Supplied);
        if (Supplied) {
            Picture->Bitmap()->Assign(Supplied);
            return;
        }
    }
    if (FOnImageNeededEx) {
        try {
            FOnImageNeededEx(this, Src, Picture);
        } catch (...) {
        }
    }
}

void TVexaHTMLRender::DoBitmapNeeded(const String& Src, TBitmap*& Bitmap) {
    // The caller sees null when no handler is assigned, and also when the handler throws after
    // setting the pointer.
    Bitmap = nullptr;
    if (!FOnBitmapNeeded) return;
    try {
        FOnBitmapNeeded(this, Src, Bitmap);
    } catch (...) {
        Bitmap = nullptr;
    }
}

void TVexaHTMLRender::DoTagFound(String& Tag, TVexaHTMLItem*& Item, TStringList*& Params, bool aClosing,
                                 bool aSupported) {
    // Tag, Item and Params are passed by reference, so a handler can replace them for the caller;
    // the two flags only inform it.
    if (FOnTagFound) FOnTagFound(this, Tag, Item, Params, aClosing, aSupported);
}

void TVexaHTMLRender::DoVariableNeeded(const String& aVarName, String& aVarValue) {
    // Without a handler aVarValue keeps what the caller put in it.
    if (FOnVariableNeeded) FOnVariableNeeded(this, aVarName, aVarValue);
}

void TVexaHTMLRender::SetParameter(const String& aName, const String& aValue) {
    // The name and value must match exactly, case included. Other pairs are ignored, and no value
    // switches the preview off again.
    if (aName == "EditorPreview" && aValue == "1") FEditorPreview = true;
}

void TVexaHTMLRender::Change() {
    if (FOnChange) FOnChange(this);
}

} // namespace vexa
