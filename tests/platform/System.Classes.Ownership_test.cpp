// An owner's components: who hears of them coming and going, their order and names
// while they are freed in any order, and moving them between owners.
#include <gtest/gtest.h>

#include <vector>

#include "System.Classes.Helpers.h"
#include "System.Classes.h"
#include "Vcl.Controls.h"

using namespace vcl;

namespace {

// Counts every notification it is given; listens to its siblings only when asked.
class TCounter : public TComponent {
public:
    explicit TCounter(TComponent* AOwner, bool Listens = false) : TComponent(AOwner) { HearSiblings(Listens); }
    void Listen(bool Value) { HearSiblings(Value); }
    int Inserts = 0, Removes = 0;
    TComponent* Reference = nullptr;
    bool Refer(TComponent* Value) { return SetComponentReference(this, Reference, Value); }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        ++(Operation == opInsert ? Inserts : Removes);
        ForgetComponentReference(Reference, AComponent, Operation);
    }
};

// A component made, freed or taken out of its owner is no news to siblings that asked
// not to hear of it: telling each of them made creating n controls cost n * n calls. The
// owner is told every time.
TEST(ClassesOwnership, OnlyTheOwnerHearsOfComponentsComingAndGoing) {
    TCounter Owner(nullptr);
    std::vector<TCounter*> Bystanders;
    for (int I = 0; I < 3; ++I) Bystanders.push_back(new TCounter(&Owner));
    auto* Made = new TComponent(&Owner);
    auto* TakenOut = new TComponent(&Owner);
    delete Made;
    Owner.RemoveComponent(TakenOut);
    delete TakenOut;
    for (TCounter* Bystander : Bystanders) {
        EXPECT_EQ(Bystander->Inserts, 0);
        EXPECT_EQ(Bystander->Removes, 0);
    }
    EXPECT_EQ(Owner.Inserts, 5);
    EXPECT_EQ(Owner.Removes, 2);
}

// Those that asked hear it, also further down the ownership tree (through a component
// that did not ask itself), until they stop asking.
TEST(ClassesOwnership, ListenersHearTheirSiblingsThroughTheOwnershipTree) {
    TCounter Form(nullptr);
    auto* Frame = new TCounter(&Form);
    auto* Nested = new TCounter(Frame, true);
    auto* Sibling = new TCounter(&Form, true);
    delete new TComponent(&Form);
    EXPECT_EQ(Nested->Inserts, 2);   // the sibling, and the one made and freed
    EXPECT_EQ(Nested->Removes, 1);
    EXPECT_EQ(Sibling->Inserts, 1);
    EXPECT_EQ(Frame->Inserts, 3);    // its own, and the two it passed on
    Nested->Listen(false);
    delete new TComponent(&Form);
    EXPECT_EQ(Nested->Inserts, 2);
    EXPECT_EQ(Frame->Inserts, 3);    // nothing below it listens any more
    EXPECT_EQ(Sibling->Inserts, 2);
    // A listener moved to another owner hears that owner's components instead.
    TCounter Other(nullptr);
    Other.InsertComponent(Sibling);
    delete new TComponent(&Form);
    EXPECT_EQ(Sibling->Inserts, 3);   // its own arrival only
    delete new TComponent(&Other);
    EXPECT_EQ(Sibling->Inserts, 4);
}

// A holder of a sibling's reference hears when the sibling is taken out of their owner
// (as every sibling did), and not when it is taken out of another owner.
TEST(ClassesOwnership, AReferenceHolderHearsOfASiblingTakenOut) {
    TComponent Form(nullptr), Elsewhere(nullptr);
    auto* Holder = new TCounter(&Form);
    auto* Target = new TComponent(&Form);
    auto* Far = new TCounter(&Elsewhere);
    Holder->Refer(Target);
    Far->Refer(Target);
    Form.RemoveComponent(Target);
    EXPECT_EQ(Holder->Reference, nullptr);
    EXPECT_EQ(Far->Reference, Target);
    EXPECT_EQ(Far->Removes, 0);
    delete Target;
    EXPECT_EQ(Far->Reference, nullptr);   // and when it is freed
}

// Keeps a plain pointer to a sibling, without asking for free notification.
template <class TBase>
class TSiblingWatcher : public TBase {
public:
    using TBase::TBase;
    void Listen() { this->HearSiblings(true); }
    TComponent* Sibling = nullptr;
    int Heard = 0;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TBase::Notification(AComponent, Operation);
        if (Operation != opRemove || AComponent != Sibling) return;
        Sibling = nullptr;
        ++Heard;
    }
};

// A plain component may point at a sibling of the same owner and rely on hearing of its
// going, as the component model has always promised; a control hears it only when it
// asks, its own references going through free notification.
TEST(ClassesOwnership, PlainComponentsHearOfTheirSiblingsGoingAndControlsWhenTheyAsk) {
    TComponent Form(nullptr);
    auto* Plain = new TSiblingWatcher<TComponent>(&Form);
    auto* Quiet = new TSiblingWatcher<TControl>(&Form);
    auto* Asking = new TSiblingWatcher<TControl>(&Form);
    Asking->Listen();
    auto* Target = new TComponent(&Form);
    Plain->Sibling = Quiet->Sibling = Asking->Sibling = Target;
    delete Target;
    EXPECT_EQ(Plain->Sibling, nullptr);
    EXPECT_EQ(Asking->Sibling, nullptr);
    EXPECT_EQ(Quiet->Heard, 0);
    Quiet->Sibling = nullptr;
}

// Freeing components in any order keeps the others' order, indexes and names.
TEST(ClassesOwnership, OrderAndNamesHoldWhileComponentsAreFreedInAnyOrder) {
    TComponent Owner(nullptr);
    std::vector<TComponent*> Made;
    for (int I = 0; I < 8; ++I) {
        Made.push_back(new TComponent(&Owner));
        Made.back()->SetName("Item" + IntToStr(I));
    }
    delete Made[0];
    delete Made[3];
    delete Made[4];
    delete Made[7];   // the last, with the holes before it
    const std::vector<TComponent*> Left = {Made[1], Made[2], Made[5], Made[6]};
    ASSERT_EQ(Owner.ComponentCount(), 4);
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(Owner.Components(I), Left[static_cast<size_t>(I)]);
        EXPECT_EQ(Left[static_cast<size_t>(I)]->ComponentIndex(), I);
    }
    EXPECT_THROW(Owner.Components(4), EListError);
    EXPECT_EQ(Owner.FindComponent("ITEM3"), nullptr);
    EXPECT_EQ(Owner.FindComponent("item5"), Made[5]);

    auto* Again = new TComponent(&Owner);   // a freed one's name is free again
    Again->SetName("Item3");
    EXPECT_EQ(Owner.FindComponent("Item3"), Again);
    EXPECT_EQ(Again->ComponentIndex(), 4);
    Made[5]->SetName("Renamed");
    EXPECT_EQ(Owner.FindComponent("Item5"), nullptr);
    EXPECT_EQ(Owner.FindComponent("RENAMED"), Made[5]);
    EXPECT_THROW(Made[6]->SetName("renamed"), EComponentError);

    delete Made[2];
    Again->SetComponentIndex(0);
    const std::vector<TComponent*> Moved = {Again, Made[1], Made[5], Made[6]};
    for (int I = 0; I < 4; ++I) {
        EXPECT_EQ(Owner.Components(I), Moved[static_cast<size_t>(I)]);
        EXPECT_EQ(Moved[static_cast<size_t>(I)]->ComponentIndex(), I);
    }

    TComponent Other(nullptr);   // a name goes with its component to another owner
    Other.InsertComponent(Made[6]);
    EXPECT_EQ(Owner.FindComponent("Item6"), nullptr);
    EXPECT_EQ(Other.FindComponent("Item6"), Made[6]);
    auto* Taker = new TComponent(&Owner);
    Taker->SetName("Item6");
    EXPECT_THROW(Other.InsertComponent(Taker), EComponentError);   // Other has an Item6
    EXPECT_EQ(Taker->Owner(), &Owner);
    Owner.InsertComponent(Taker);   // inserted again where it is: nothing changes
    EXPECT_EQ(Owner.FindComponent("Item6"), Taker);
}

} // namespace
