// Preparing the same text again keeps what the user did with it. A host prepares its
// text again whenever its width, font, style or options change; the embedded controls
// of the new parse are the old control objects (with what was typed into them), and
// the input items take the old check states and values. Only a changed text builds
// them anew. The kept pieces are matched to the new items in text order. The same text
// also gives the same attributes to each of its tags: from its third preparation on,
// they are taken from the second instead of being read again.
#include <algorithm>
#include <functional>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

// Hears when an embedded control is freed by someone else (the form it sits on is
// destroyed first) so that its item forgets it instead of freeing it again.
class TVexaHTMLControlGuard : public TComponent {
public:
    explicit TVexaHTMLControlGuard(TVexaHTMLData* AData) : TComponent(nullptr), FData(AData) {}
    VCL_CLASS(TVexaHTMLControlGuard, TComponent)

    std::function<void(TComponent*)> OnRemove;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && OnRemove) OnRemove(AComponent);
    }

private:
    TVexaHTMLData* FData;
};

int IndexInFocus(const std::vector<TVexaHTMLItem*>& List, const TVexaHTMLItem* Item) {
    for (size_t I = 0; I < List.size(); ++I)
        if (List[I] == Item) return static_cast<int>(I);
    return -1;
}

} // namespace

void TVexaHTMLData::BeginPreparation(const String& Text) {
    FKept.reset();
    FParentHost = nullptr;
    if (!FHasKeptText || Text != FKeptText) {
        FKeptTags.reset();
        return;
    }
    if (!FKeptTags || !FKeptTags->Complete) FKeptTags = std::make_unique<TKeptTags>();
    FKeptTags->Next = 0;
    auto Kept = std::make_unique<TKeptState>();
    Kept->Controls.reserve(FUserStateItems);
    Kept->Inputs.reserve(FUserStateItems);
    for (TVexaHTMLItem* Item : FArray) {
        // Only these two kinds can be of the two classes.
        if (Item->FItemType != hitControl && Item->FItemType != hitInput) continue;
        if (auto* ControlItem = dynamic_cast<TVexaHTMLControlItem*>(Item)) {
            Kept->Controls.push_back({ControlItem->FControl, ControlItem->FControlClass, ControlItem->FAskedWidth,
                                      ControlItem->FAskedHeight, ControlItem->FTakesFocus, std::move(ControlItem->FPropChars),
                                      std::move(ControlItem->FPropParts)});
            ControlItem->FControl = nullptr;   // the kept state owns it now
        } else if (auto* Input = dynamic_cast<TVexaHTMLInputItem*>(Item)) {
            Kept->Inputs.push_back({Input->FInputType, Input->FName, Input->FValue, Input->FChecked});
        }
    }
    Kept->Selected = IndexInFocus(FControlsArray, FSelectedItem);
    Kept->FocusCount = FControlsArray.size();
    FKept = std::move(Kept);
}

void TVexaHTMLData::EndPreparation(const String& Text, bool Parsed) {
    if (FKeptTags) {
        if (Parsed && (FKeptTags->Complete || FKeptTags->Next == 0))
            FKeptTags->Complete = true;
        else
            FKeptTags.reset();   // a failed parse may have stopped anywhere
    }
    if (FKept) {
        for (auto& State : FKept->Controls) {
            if (!State.Control) continue;
            UnwatchControl(State.Control);
            delete State.Control;
        }
        // The same text gave the same focus list: the focus stays where it was.
        if (FKept->Selected >= 0 && FKept->FocusCount == FControlsArray.size())
            FSelectedItem = FControlsArray[static_cast<size_t>(FKept->Selected)];
        FKept.reset();
    }
    FHasKeptText = FUserStateItems > 0;
    if (FHasKeptText)
        FKeptText = Text;
    else
        FKeptText.clear();
}

namespace {

// Beyond this many tags a text's attribute tables are not kept: they would hold more
// memory than reading them again costs.
constexpr size_t MostKeptTags = 2048;

} // namespace

bool TVexaHTMLData::ReplayTag(size_t At, TVexaHTMLTagAttributes& Attributes, size_t& End, bool& OwnRules) {
    if (!FKeptTags || !FKeptTags->Complete) return false;
    if (FKeptTags->Next >= FKeptTags->Tags.size() || FKeptTags->Tags[FKeptTags->Next].At != At) {
        FKeptTags.reset();   // not the text they were recorded from, after all
        return false;
    }
    const TKeptTags::TTag& Tag = FKeptTags->Tags[FKeptTags->Next++];
    Attributes = Tag.Attributes;
    End = Tag.End;
    OwnRules = Tag.OwnRules;
    return true;
}

void TVexaHTMLData::RecordTag(size_t At, const TVexaHTMLTagAttributes& Attributes, size_t End, bool OwnRules) {
    if (!FKeptTags || FKeptTags->Complete) return;
    if (FKeptTags->Tags.size() >= MostKeptTags) {
        FKeptTags.reset();
        return;
    }
    FKeptTags->Tags.push_back({At, End, OwnRules, Attributes});
}

TControl* TVexaHTMLData::TakeKeptControl(const String& AClassName, TWinControl* Parent, TVexaHTMLControlItem& Item) {
    if (!FKept || FKept->NextControl >= FKept->Controls.size()) return nullptr;
    auto& State = FKept->Controls[FKept->NextControl++];
    // The same text names the same class the same way, nearly always.
    if (!State.Control || State.Control->Parent() != Parent ||
        (State.ClassName != AClassName && !SameText(State.ClassName, AClassName)))
        return nullptr;
    TControl* Control = State.Control;
    State.Control = nullptr;
    Item.FAskedWidth = State.AskedWidth;
    Item.FAskedHeight = State.AskedHeight;
    Item.FTakesFocus = State.TakesFocus;
    Item.FPropChars.swap(State.PropChars);
    Item.FPropParts.swap(State.PropParts);
    return Control;
}

void TVexaHTMLData::RestoreKeptInput(TVexaHTMLInputItem* Item) {
    if (!FKept || FKept->NextInput >= FKept->Inputs.size()) return;
    const auto& State = FKept->Inputs[FKept->NextInput++];
    if (State.InputType != Item->FInputType || State.Name != Item->FName) return;
    Item->FChecked = State.Checked;
    Item->FValue = State.Value;
}

TWinControl* TVexaHTMLData::ControlParent(TControl* Host) {
    if (!FParsing || Host != FParentHost) {
        FParentHost = Host;
        FWindowedHost = dynamic_cast<TWinControl*>(Host);
    }
    return FWindowedHost ? FWindowedHost : Host->Parent();
}

void TVexaHTMLData::WatchControl(TControl* Control) {
    if (!Control) return;
    if (!FControlGuard) {
        auto Guard = std::make_unique<TVexaHTMLControlGuard>(this);
        Guard->OnRemove = [this](TComponent* Gone) { ForgetControl(Gone); };
        FControlGuard = std::move(Guard);
    }
    Control->FreeNotification(FControlGuard.get());
}

void TVexaHTMLData::UnwatchControl(TControl* Control) {
    if (Control && FControlGuard) Control->RemoveFreeNotification(FControlGuard.get());
}

void TVexaHTMLData::ForgetControl(TComponent* Gone) {
    for (TVexaHTMLItem* Item : FArray)
        if (auto* ControlItem = dynamic_cast<TVexaHTMLControlItem*>(Item))
            if (static_cast<TComponent*>(ControlItem->FControl) == Gone) ControlItem->FControl = nullptr;
    if (FKept)
        for (auto& State : FKept->Controls)
            if (static_cast<TComponent*>(State.Control) == Gone) State.Control = nullptr;
}

} // namespace vexa
