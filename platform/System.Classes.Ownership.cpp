// TComponent's owner rule: the list of owned components, their names, the ones that
// listen to their siblings, and the end of their loading. Every step costs the same
// with ten components or 100 000.
#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "System.Classes.h"

namespace vcl {

// What an owner keeps beside its list, made when first needed: its named components by
// lower-case name, and the owned components its notifications are passed on to.
struct TComponent::TOwnedIndex {
    std::unordered_multimap<String, TComponent*> Names;
    std::vector<TComponent*> Listeners;
    // While the owner tells its components that loading ended, those that leave (freed
    // or moved by a Loaded override) are noted, so the walk skips them.
    int LoadedWalks = 0;
    std::unordered_set<TComponent*> LeftDuringWalk;
};

namespace {
std::atomic<size_t> GLiveComponents{0};

bool IsWithin(const TComponent* AComponent, const TComponent* AOwner) {
    for (const TComponent* Owner = AComponent->Owner(); Owner; Owner = Owner->Owner())
        if (Owner == AOwner) return true;
    return false;
}
} // namespace

size_t LiveComponentCount() { return GLiveComponents.load(); }

TComponent::TComponent(TComponent* AOwner) {
    ++GLiveComponents;
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
    --GLiveComponents;
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    if (FOwner) FOwner->RemoveComponent(this);
}

TComponent::TOwnedIndex& TComponent::Index() {
    if (!FIndex) FIndex = std::make_unique<TOwnedIndex>();
    return *FIndex;
}

const std::vector<TComponent*>& TComponent::Owned() const {
    if (FHoles == 0) return FComponents;
    size_t To = 0;
    for (TComponent* Child : FComponents) {
        if (!Child) continue;
        Child->FSlot = To;
        FComponents[To++] = Child;
    }
    FComponents.resize(To);
    FHoles = 0;
    return FComponents;
}

TComponent* TComponent::Components(int Index) const {
    if (Index < 0 || Index >= ComponentCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return Owned()[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
    if (!FOwner) return -1;
    FOwner->Owned();
    return static_cast<int>(FSlot);
}

void TComponent::SetComponentIndex(int Value) {
    if (!FOwner) return;
    const int Current = ComponentIndex();
    auto& List = FOwner->FComponents;
    Value = std::clamp(Value, 0, static_cast<int>(List.size()) - 1);
    if (Value == Current) return;
    List.erase(List.begin() + Current);
    List.insert(List.begin() + Value, this);
    for (int I = std::min(Value, Current); I <= std::max(Value, Current); ++I)
        List[static_cast<size_t>(I)]->FSlot = static_cast<size_t>(I);
}

void TComponent::Insert(TComponent* AComponent) {
    if (FIndex && FIndex->LoadedWalks > 0) FIndex->LeftDuringWalk.erase(AComponent);
    AComponent->FSlot = FComponents.size();
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
    IndexName(AComponent, AComponent->FName, true);
    if (AComponent->RelaysNotifications()) SetListener(AComponent, true);
}

void TComponent::Remove(TComponent* AComponent) {
    if (FIndex && FIndex->LoadedWalks > 0) FIndex->LeftDuringWalk.insert(AComponent);
    if (AComponent->RelaysNotifications()) SetListener(AComponent, false);
    IndexName(AComponent, AComponent->FName, false);
    const size_t Slot = AComponent->FSlot;
    if (Slot < FComponents.size() && FComponents[Slot] == AComponent) {
        // The last one goes (as an owner frees its components) with any holes before it;
        // another leaves a hole.
        if (Slot + 1 == FComponents.size()) {
            FComponents.pop_back();
            for (; !FComponents.empty() && !FComponents.back(); --FHoles) FComponents.pop_back();
        } else {
            FComponents[Slot] = nullptr;
            ++FHoles;
        }
    }
    AComponent->FOwner = nullptr;
}

void TComponent::IndexName(TComponent* AComponent, const String& Name, bool Add) {
    if (Name.empty()) return;
    const String Key = LowerCase(Name);
    auto& Names = Index().Names;
    if (Add) {
        Names.emplace(Key, AComponent);
        return;
    }
    auto [First, Last] = Names.equal_range(Key);
    for (auto It = First; It != Last; ++It)
        if (It->second == AComponent) {
            Names.erase(It);
            return;
        }
}

TComponent* TComponent::FindComponent(const String& AName) const {
    if (AName.empty() || !FIndex) return nullptr;
    // A name repeats only where a ValidateRename override allows it; the first in the
    // list is the one found.
    TComponent* Found = nullptr;
    auto [First, Last] = FIndex->Names.equal_range(LowerCase(AName));
    for (auto It = First; It != Last; ++It)
        if (!Found || It->second->FSlot < Found->FSlot) Found = It->second;
    return Found;
}

// ---- the end of loading -----------------------------------------------------------

void TComponent::CallLoaded() {
    Loaded();
    // A Loaded override may create or free components: the walk goes over a snapshot
    // and skips those that left meanwhile, as the owner notes them.
    const std::vector<TComponent*> Snapshot = Owned();
    if (Snapshot.empty()) return;
    TOwnedIndex& Walk = Index();
    struct TWalking {
        TOwnedIndex& Walk;
        explicit TWalking(TOwnedIndex& W) : Walk(W) { ++Walk.LoadedWalks; }
        ~TWalking() {
            if (--Walk.LoadedWalks == 0) Walk.LeftDuringWalk.clear();
        }
    } Walking(Walk);
    for (TComponent* Child : Snapshot) {
        if (!Walk.LeftDuringWalk.empty() && Walk.LeftDuringWalk.count(Child)) continue;
        Child->FComponentState -= csReading;
        Child->CallLoaded();
    }
}

// ---- who hears of the owned components coming and going -------------------------

void TComponent::HearSiblings(bool Value) {
    FHearsSiblings = Value;
    UpdateListening();
}

// A component is passed its owner's notifications when it asked for them, or when some
// component it owns did.
bool TComponent::RelaysNotifications() const {
    return FHearsSiblings || (FIndex && !FIndex->Listeners.empty());
}

void TComponent::UpdateListening() {
    if (FOwner) FOwner->SetListener(this, RelaysNotifications());
}

void TComponent::SetListener(TComponent* AComponent, bool Listens) {
    const bool Relayed = RelaysNotifications();
    auto& Listeners = Index().Listeners;
    // Looked for from the end: the newest come and go first (an owner frees its
    // components last first), and a control stops listening right after it is made.
    auto It = std::find(Listeners.rbegin(), Listeners.rend(), AComponent);
    if (Listens && It == Listeners.rend()) Listeners.push_back(AComponent);
    if (!Listens && It != Listeners.rend()) Listeners.erase(std::next(It).base());
    if (Relayed != RelaysNotifications()) UpdateListening();
}

void TComponent::PassNotification(TComponent* AComponent, TOperation Operation) {
    if (!FIndex) return;
    // Last first; the list may shrink meanwhile.
    const auto& Listeners = FIndex->Listeners;
    int I = static_cast<int>(Listeners.size()) - 1;
    while (I >= 0) {
        Listeners[static_cast<size_t>(I)]->Notification(AComponent, Operation);
        --I;
        if (I >= static_cast<int>(Listeners.size())) I = static_cast<int>(Listeners.size()) - 1;
    }
}

// The components that asked to be told of this one and lie under AOwner hear that it
// comes or goes there, as they did when every owned component was told; those that
// listen to their siblings hear it through the owner instead.
void TComponent::NotifyPartnersWithin(TComponent* AOwner, TOperation Operation) {
    const std::vector<TComponent*> Partners = FFreeNotifies;
    for (TComponent* Partner : Partners) {
        // One told before may have freed another, which then unhooked itself.
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), Partner) == FFreeNotifies.end()) continue;
        if (Partner->RelaysNotifications() || !IsWithin(Partner, AOwner)) continue;
        Partner->Notification(this, Operation);
    }
}

} // namespace vcl
