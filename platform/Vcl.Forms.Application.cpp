// The application's parts that need no window system: termination, modal-loop
// observers, the title, exceptions and message boxes.
#include "Vcl.Forms.h"

#include <exception>

namespace vcl {

void TApplication::Terminate() { FTerminated = true; }

void TApplication::ModalStarted() {
    ++FModalLevel;
    ++FModalCount;
    if (FModalLevel == 1 && FOnModalBegin) FOnModalBegin(this);
}

void TApplication::ModalFinished() {
    if (FModalLevel > 0) --FModalLevel;
    if (FModalLevel == 0 && FOnModalEnd) FOnModalEnd(this);
}

int TApplication::AddModalLoopObserver(TModalLoopObserver Observer) {
    FModalLoopObservers.emplace_back(FNextModalLoopObserver, std::move(Observer));
    return FNextModalLoopObserver++;
}

void TApplication::RemoveModalLoopObserver(int Id) {
    std::erase_if(FModalLoopObservers, [Id](const auto& Entry) { return Entry.first == Id; });
}

// A copy of the list is told, so observers may come and go while they are told.
void TApplication::NotifyModalLoop(TCustomForm* Form, bool Started) {
    const auto Observers = FModalLoopObservers;
    for (const auto& Entry : Observers) Entry.second(Form, Started);
}

void TApplication::SetTitle(const String& Value) { FTitle = Value; }

HWND TApplication::ActiveFormHandle() const {
    if (Screen && Screen->FocusedForm() && Screen->FocusedForm()->HandleAllocated())
        return Screen->FocusedForm()->Handle();
    if (FMainForm && FMainForm->HandleAllocated()) return FMainForm->Handle();
    return nullptr;
}

HWND TApplication::MainFormHandle() const {
    return FMainForm && FMainForm->HandleAllocated() ? FMainForm->Handle() : nullptr;
}

bool TApplication::Active() const { return Screen && Screen->FocusedForm() != nullptr; }

void TApplication::HandleException(TObject* Sender) {
    if (!std::current_exception()) return;
    try {
        throw;
    } catch (EAbort&) {
    } catch (Exception& E) {
        if (FOnException) FOnException(Sender, &E);
        else ShowException(&E);
    } catch (std::exception& E) {
        Exception Wrapped(E.what());
        if (FOnException) FOnException(Sender, &Wrapped);
        else ShowException(&Wrapped);
    } catch (...) {
        Exception Wrapped("Unknown exception");
        if (FOnException) FOnException(Sender, &Wrapped);
        else ShowException(&Wrapped);
    }
}

void TApplication::ShowException(Exception* E) {
    if (!E) return;
    String Message = E->Message();
    if (!Message.empty() && Message.back() != '.') Message += '.';
    MessageBox(Message, FTitle.empty() ? ExeName() : FTitle, MB_OK | MB_ICONSTOP);
}

int TApplication::MessageBox(const String& Text, const String& Caption, int Flags) {
    return vcl::MessageBox(ActiveFormHandle(), Text, Caption, static_cast<UINT>(Flags));
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) FMainForm = nullptr;
}

} // namespace vcl
