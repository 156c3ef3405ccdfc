// The item model, the document and the host options of the markup engine.
#include <algorithm>
#include <new>
#include <utility>

#include "Vexa.HTML.Internal.h"
#include "Vexa.HTML.Pool.h"

namespace vexa {

using namespace vcl;

// ---------------------------------------------------------------------------
// Items
// ---------------------------------------------------------------------------

namespace {

// Items made without a document keep their state here.
TVexaHTMLStateTable& UnownedStates() {
    static TVexaHTMLStateTable& Table = *new TVexaHTMLStateTable;   // lives as long as the program
    return Table;
}

template <class TItem>
constexpr uint8_t GranulesOf() {
    return HTMLPoolGranulesOf<TItem>();
}

// A pool item's size tells its class: plain runs and line heads from the two others.
static_assert(TVexaHTMLItemPool::Granule == 8, "the items' sizes are counted in the pool's granules");
constexpr uint8_t RunGranules = GranulesOf<TVexaHTMLItem>(), HeadGranules = GranulesOf<TVexaHTMLBreakItem>();
static_assert(RunGranules != HeadGranules && GranulesOf<TVexaHTMLInputItem>() != RunGranules &&
                  GranulesOf<TVexaHTMLInputItem>() != HeadGranules && GranulesOf<TVexaHTMLControlItem>() != RunGranules &&
                  GranulesOf<TVexaHTMLControlItem>() != HeadGranules,
              "the plain items' sizes must set them apart from each other and from inputs and controls");

} // namespace

TVexaHTMLItem::TVexaHTMLItem(TVexaHTMLData* AOwner)
    : FState((AOwner ? *AOwner->FStates : UnownedStates()).Default()) {
    FState->Table->AddUser();
}

TVexaHTMLItem::~TVexaHTMLItem() {
    ReleaseText();
    if (HasLinkTarget()) FState->Table->DropLinkTarget(this);
    FState->Table->ReleaseUser();
}

String TVexaHTMLItem::GetMarkup() { return String(); }

String TVexaHTMLItem::LinkRef() const {
    return HasLinkTarget() ? String(FState->Table->LinkTarget(this)) : String();
}

void TVexaHTMLItem::SetLinkRef(std::string_view Value) {
    if (Value.empty()) {
        if (!HasLinkTarget()) return;
        FState->Table->DropLinkTarget(this);
        SetHasLinkTarget(false);
        return;
    }
    FState->Table->SetLinkTarget(this, Value);
    SetHasLinkTarget(true);
}

void TVexaHTMLItem::Assign(TVexaHTMLItem* Source) {
    if (!Source || Source == this) return;
    const bool HadTarget = HasLinkTarget();
    const TVexaHTMLItemState* From = Source->FState;
    if (From != FState) {
        // Plain items of one document share the source's record as it is.
        if (From->Table == FState->Table && !From->HasDecoration() && !FState->HasDecoration()) {
            FState = From;
        } else {
            TVexaHTMLItemState Copy = *FState;
            Copy.TakeFontState(*From);
            FState = FState->Table->Intern(Copy);
        }
    }
    // The link target comes with the font state (the record has taken the source's bit).
    if (HasLinkTarget())
        FState->Table->SetLinkTarget(this, From->Table->LinkTarget(Source));
    else if (HadTarget)
        FState->Table->DropLinkTarget(this);
}

void TVexaHTMLItem::TakeStateOf(TVexaHTMLStateTable& Table) {
    TVexaHTMLStateTable* Old = FState->Table;
    if (Old == &Table) return;
    const TVexaHTMLItemState* New = Table.Intern(*FState);
    if (HasLinkTarget()) {
        Table.SetLinkTarget(this, Old->LinkTarget(this));
        Old->DropLinkTarget(this);
    }
    Table.AddUser();
    Old->ReleaseUser();
    FState = New;
}

void TVexaHTMLItem::MoveTo(TVexaHTMLData* AOwner) {
    if (AOwner == Owner()) return;
    // The text lives in the old table's store: it is given up there and written anew
    // into the new one.
    const String Own(Text());
    ReleaseText();
    TakeStateOf(AOwner ? *AOwner->FStates : UnownedStates());
    if (!Own.empty()) SetText(Own);
}

void TVexaHTMLBreakItem::Assign(TVexaHTMLItem* Source) {
    TVexaHTMLItem::Assign(Source);
    if (!Source || Source->IsPooledRun()) return;
    auto* B = Source->IsPooledHead() ? static_cast<TVexaHTMLBreakItem*>(Source) : dynamic_cast<TVexaHTMLBreakItem*>(Source);
    if (B) {
        FListLevel = B->FListLevel;
        FListItemN = B->FListItemN;
        FParams = B->FParams & ~3u;
    }
}

void TVexaHTMLBreakItem::AssignBreakProps(const TVexaHTMLBreakItem* Source) {
    if (!Source) return;
    FListLevel = Source->FListLevel;
    FListItemN = Source->FListItemN;
    FParams = Source->FParams;
}

void TVexaHTMLItem::operator delete(TVexaHTMLItem* Item, std::destroying_delete_t) noexcept {
    const size_t Granules = Item->FPoolGranules;
    Item->~TVexaHTMLItem();
    if (Granules)
        TVexaHTMLItemPool::Free(Item, Granules * TVexaHTMLItemPool::Granule);
    else
        ::operator delete(Item);
}

// ---------------------------------------------------------------------------
// The document
// ---------------------------------------------------------------------------

TVexaHTMLData::TVexaHTMLData(TVexaHTMLRender* ARender)
    : FPool(new TVexaHTMLItemPool), FStates(new TVexaHTMLStateTable(this)), FRadioList(std::make_unique<TStringList>()),
      FRender(ARender) {}

TVexaHTMLData::~TVexaHTMLData() { ClearArrays(); }

void TVexaHTMLData::TPoolRelease::operator()(TVexaHTMLItemPool* Pool) const noexcept { Pool->Orphan(); }

template <class TItem>
TItem* TVexaHTMLData::MakeItem() {
    static_assert(sizeof(TItem) <= 31 * TVexaHTMLItemPool::Granule && alignof(TItem) <= TVexaHTMLItemPool::Granule,
                  "an item's size in granules must fit its five bits");
    void* P = FPool->Allocate(sizeof(TItem));
    TItem* Item;
    try {
        Item = new (P) TItem(this);
    } catch (...) {
        TVexaHTMLItemPool::Free(P, sizeof(TItem));
        throw;
    }
    Item->FPoolGranules = GranulesOf<TItem>();
    return Item;
}

namespace {

// A list's storage kept from a longer text than this one is given back; a little slack
// stays, so a text prepared again fills the same storage.
template <class T>
void TrimSlack(std::vector<T>& List) {
    if (List.capacity() > List.size() + List.size() / 16 + 64) List.shrink_to_fit();
}

} // namespace

void TVexaHTMLData::ReleaseSpares() {
    FPool->Trim();
    FStates->TrimLinkTargets();
    TrimSlack(FArray);
    TrimSlack(FControlsArray);
}

TVexaHTMLItem* TVexaHTMLData::NewItem(TVexaHTMLItemType Kind) {
    TVexaHTMLItem* Item;
    if (IsLineHeadType(Kind))
        Item = MakeItem<TVexaHTMLBreakItem>();
    else if (Kind == hitInput)
        Item = MakeItem<TVexaHTMLInputItem>();
    else if (Kind == hitControl)
        Item = MakeItem<TVexaHTMLControlItem>();
    else
        Item = MakeItem<TVexaHTMLItem>();
    Item->FItemType = Kind;
    return Item;
}

TVexaHTMLData::TMemoryUse TVexaHTMLData::MemoryUse() const {
    TMemoryUse Use;
    Use.Items = FPool->Bytes();
    Use.Lists = (FArray.capacity() + FControlsArray.capacity()) * sizeof(TVexaHTMLItem*);
    Use.Texts = Texts().Capacity();
    Use.States = FStates->RecordBytes();
    Use.LinkTargets = FStates->LinkTargetBytes();
    return Use;
}

void TVexaHTMLData::ClearArrays() {
    FActiveItem = nullptr;
    FSelectedItem = nullptr;
    FControlsArray.clear();
    // The list is empty while its items go: freeing an embedded control can bring
    // messages that look at the document.
    std::vector<TVexaHTMLItem*> Items;
    Items.swap(FArray);
    FUserStateItems = 0;
    const size_t Plain = std::exchange(FPlainItems, 0);
    if (Plain == Items.size() && FStates->Users() == Plain && FPool->LiveItems() == Plain) {
        // Every item is a plain one of this document and nothing else is left in its
        // pool or its records: all go at once, without reading each of them again.
        Items.clear();
        FArray.swap(Items);
        FStates->ReleaseAllUsers();
        FPool->ReleaseAll();
        FRadioList->Clear();
        return;
    }
    for (TVexaHTMLItem* Item : Items) {
        Item->FInList = Item->FInFocus = false;
        delete Item;
    }
    Items.clear();
    if (FArray.empty()) FArray.swap(Items);   // its storage serves the next parse
    Texts().Reset();
    FRadioList->Clear();
}

void TVexaHTMLData::AssignSettings(IVexaHTMLControl* aControl) {
    if (!aControl) return;
    if (TFont* Font = aControl->GetFont()) {
        FDefaultStyle = Font->Style();
        FDefaultFont = Font->Name();
        FCharset = Font->Charset();
        FDefaultColor = Font->Color();
        FDefaultHeight = Font->Height();
    }
    if (TVexaHTMLOptions* Options = aControl->GetOptions()) {
        FLineGap = Options->LineGap();
        FLinkColor = Options->LinkColor();
        FLinkStyle = Options->LinkStyle();
    }
}

int TVexaHTMLData::RadioGroup(const String& Name) {
    int Index = FRadioList->IndexOf(Name);
    if (Index < 0) Index = FRadioList->Add(Name);
    return Index + 1;
}

int TVexaHTMLData::LineCount() const {
    return static_cast<int>(std::count_if(FArray.begin(), FArray.end(),
                                          [](const TVexaHTMLItem* I) { return I->IsLineHead(); }));
}

namespace {

// Appends run text so that it reads back as the same characters: the markup's own
// characters as references, a blank after a blank (AfterBlank carries that from run to
// run) as one that is not collapsed, and a carriage return, which the parser drops as
// a line end, by its number.
void AppendRunText(String& S, std::string_view Text, bool& AfterBlank) {
    for (char Ch : Text) {
        switch (Ch) {
            case '<': S += "&lt;"; break;
            case '>': S += "&gt;"; break;
            case '&': S += "&amp;"; break;
            case '\r': S += "&#13;"; break;
            case ' ': S += AfterBlank ? "&nbsp;" : " "; break;
            default: S += Ch; break;
        }
        AfterBlank = Ch == ' ';
    }
}

} // namespace

String TVexaHTMLData::GenerateHTML() const {
    String S = "<html>";
    bool AfterBlank = false;
    for (TVexaHTMLItem* Item : FArray) {
        switch (Item->FItemType) {
            case hitChar: AppendRunText(S, Item->Text(), AfterBlank); continue;
            case hitBreak: S += "<br>\r\n"; break;
            case hitInput:
            case hitControl: S += Item->GetMarkup() + "\r\n"; break;
            case hitVar:
                S += "<~~";
                S += Item->Text();
                S += ">";
                break;
            default: continue;   // nothing of it is written, so the text runs on
        }
        AfterBlank = false;
    }
    return S + "</html>";
}

TVexaHTMLItem* TVexaHTMLData::GetItem(int Index) const {
    if (Index < 0 || Index >= ItemCount())
        throw EListError(Format("List index out of bounds (%d)", Index));
    return FArray[static_cast<size_t>(Index)];
}

void TVexaHTMLData::SetSelectedItem(TVexaHTMLItem* Value) {
    FSelectedItem = Value;
    auto* ControlItem = dynamic_cast<TVexaHTMLControlItem*>(Value);
    if (!ControlItem) return;
    if (auto* Windowed = dynamic_cast<TWinControl*>(ControlItem->FControl))
        if (Windowed->CanFocus()) Windowed->SetFocus();
}

void TVexaHTMLData::SetActiveItem(TVexaHTMLInputItem* Value) {
    if (FActiveItem == Value) return;
    FActiveItem = Value;
    if (FRender) FRender->Change();
}

namespace {

bool HoldsUserState(const TVexaHTMLItem* Item) {
    return Item->FItemType == hitInput || Item->FItemType == hitControl;
}

} // namespace

bool TVexaHTMLData::IsPlainItem(const TVexaHTMLItem* Item) const {
    return (Item->IsPooledRun() || Item->IsPooledHead()) && Item->FState->Table == FStates.get() &&
           TVexaHTMLItemPool::PoolOf(Item) == FPool.get();
}

void TVexaHTMLData::Listed(TVexaHTMLItem* Item) {
    Item->FInList = true;
    if (HoldsUserState(Item)) ++FUserStateItems;
    if (IsPlainItem(Item)) ++FPlainItems;
}

void TVexaHTMLData::AddItem(TVexaHTMLItem* Item) {
    FArray.push_back(Item);
    Listed(Item);
}

void TVexaHTMLData::InsertItem(int Index, TVexaHTMLItem* Item) {
    FArray.insert(FArray.begin() + Index, Item);
    Listed(Item);
}

void TVexaHTMLData::DeleteItem(int Index) {
    TVexaHTMLItem* Item = FArray[static_cast<size_t>(Index)];
    FArray.erase(FArray.begin() + Index);
    Item->FInList = false;
    if (HoldsUserState(Item)) --FUserStateItems;
    if (IsPlainItem(Item)) --FPlainItems;
    FreeItem(Item);
}

void TVexaHTMLData::FreeItem(TVexaHTMLItem* Item) {
    if (!Item) return;
    RemoveFromControls(Item);
    if (FSelectedItem == Item) FSelectedItem = nullptr;
    if (FActiveItem == Item) FActiveItem = nullptr;
    delete Item;
}

void TVexaHTMLData::RemoveFromControls(TVexaHTMLItem* Item) {
    if (!Item->FInFocus) return;
    Item->FInFocus = false;
    // The entry is nearly always the last one: the run that was just opened.
    auto It = std::find(FControlsArray.rbegin(), FControlsArray.rend(), Item);
    if (It != FControlsArray.rend()) FControlsArray.erase(std::next(It).base());
}

// ---------------------------------------------------------------------------
// Options
// ---------------------------------------------------------------------------

TVexaHTMLOptions::TVexaHTMLOptions(TPersistent* AOwner) : FOwner(AOwner) {}

void TVexaHTMLOptions::Assign(TPersistent* Source) {
    if (auto* Other = dynamic_cast<TVexaHTMLOptions*>(Source)) {
        FLinkColor = Other->FLinkColor;
        FLinkStyle = Other->FLinkStyle;
        FLineGap = Other->FLineGap;
        Changed();
        return;
    }
    TPersistent::Assign(Source);
}

void TVexaHTMLOptions::EndUpdate(bool aValue) {
    FUpdate = false;
    if (aValue) Changed();
}

void TVexaHTMLOptions::Changed() {
    if (!FUpdate && FOnChange) FOnChange(this);
}

void TVexaHTMLOptions::SetLinkColor(TColor Value) {
    if (FLinkColor == Value) return;
    FLinkColor = Value;
    Changed();
}

void TVexaHTMLOptions::SetLineGap(int Value) {
    if (FLineGap == Value) return;
    FLineGap = Value;
    Changed();
}

void TVexaHTMLOptions::SetLinkStyle(TFontStyles Value) {
    if (FLinkStyle == Value) return;
    FLinkStyle = Value;
    Changed();
}

} // namespace vexa
