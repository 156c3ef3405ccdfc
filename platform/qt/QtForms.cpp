// The top-level windows of forms, and the screen's displays, cursor and fonts.
#include "QtPeers.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QList>
#include <QResizeEvent>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "QtGraphics.h"
#include "Vcl.Forms.h"

namespace vcl {
namespace qt {

namespace {

// The top-level widget of a form: closing asks the form (WM_CLOSE through its
// WindowProc) instead of closing the window; activation and user resizing are
// reported to the form.
class FormWidget : public SurfaceWidget {
public:
    explicit FormWidget(TCustomForm* Form) : SurfaceWidget(Form), FForm(Form) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAttribute(Qt::WA_QuitOnClose, false);
    }
    // The form is gone; a widget whose deletion waits for the event it is in
    // (a click that ends a nested dialog) still receives events until then.
    void Detach() { FForm = nullptr; }

protected:
    void closeEvent(QCloseEvent* Event) override {
        Event->ignore();
        if (!FForm) return;
        // The platform's Close box and Alt+F4 end in WM_CLOSE; the form decides.
        TMessage Message;
        Message.Msg = WM_SYSCOMMAND;
        Message.WParam = SC_CLOSE;
        try {
            FForm->Perform(Message);
        } catch (...) {
            DeferException(FForm);
        }
    }
    void resizeEvent(QResizeEvent* Event) override {
        SurfaceWidget::resizeEvent(Event);
        if (!FForm || !isVisible() || FForm->ComponentState().Contains(csDestroying)) return;
        if (Event->size().width() == FForm->ClientWidth() && Event->size().height() == FForm->ClientHeight()) return;
        const TFormFrame F = FormFrame(FForm->BorderStyle());
        try {
            FForm->SetBounds(FForm->Left(), FForm->Top(), Event->size().width() + F.Left + F.Right,
                             Event->size().height() + F.Top + F.Bottom);
        } catch (...) {
            DeferException(FForm);
        }
    }
    void changeEvent(QEvent* Event) override {
        SurfaceWidget::changeEvent(Event);
        if (!FForm || Event->type() != QEvent::ActivationChange) return;
        TMessage Message;
        Message.Msg = WM_ACTIVATE;
        Message.WParam = isActiveWindow() ? WA_ACTIVE : WA_INACTIVE;
        try {
            FForm->Perform(Message);
        } catch (...) {
            DeferException(FForm);
        }
    }

private:
    TCustomForm* FForm;
};

} // namespace

FormPeer::FormPeer(TCustomForm* Form) : SurfacePeer(Form, new FormWidget(Form)) { UpdateWindowFlags(); }

FormPeer::~FormPeer() {
    if (auto* W = dynamic_cast<FormWidget*>(Widget())) W->Detach();
}

void FormPeer::SetText(const String& Value) {
    if (Widget()) Widget()->setWindowTitle(ToQString(Value));
}

void FormPeer::SetBounds(const TRect& R) {
    QWidget* W = Widget();
    if (!W) return;
    auto* Form = static_cast<TCustomForm*>(Control());
    const TFormFrame F = FormFrame(Form->BorderStyle());
    W->setGeometry(R.Left + F.Left, R.Top + F.Top, std::max(0, R.Width() - F.Left - F.Right),
                   std::max(0, R.Height() - F.Top - F.Bottom));
}

void FormPeer::SetVisible(bool Value) {
    QWidget* W = Widget();
    if (!W) return;
    W->setVisible(Value);
    if (Value) {
        W->raise();
        W->activateWindow();
    }
}

void FormPeer::UpdateWindowFlags() {
    QWidget* W = Widget();
    if (!W) return;
    auto* Form = static_cast<TCustomForm*>(Control());
    Qt::WindowFlags Flags = Qt::Window;
    switch (Form->BorderStyle()) {
    case bsNone: Flags |= Qt::FramelessWindowHint; break;
    case bsDialog: Flags = Qt::Dialog; break;
    case bsToolWindow: case bsSizeToolWin: Flags = Qt::Tool; break;
    default: break;
    }
    if (Form->BorderStyle() != bsNone) {
        Flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const TBorderIcons Icons = Form->BorderIcons();
        if (Icons.Contains(biSystemMenu)) Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (Icons.Contains(biSystemMenu) && Icons.Contains(biMinimize) && Form->BorderStyle() != bsDialog)
            Flags |= Qt::WindowMinimizeButtonHint;
        if (Icons.Contains(biSystemMenu) && Icons.Contains(biMaximize) &&
            (Form->BorderStyle() == bsSizeable || Form->BorderStyle() == bsSizeToolWin))
            Flags |= Qt::WindowMaximizeButtonHint;
        if (Icons.Contains(biHelp)) Flags |= Qt::WindowContextHelpButtonHint;
    }
    if (Form->FormStyle() == fsStayOnTop) Flags |= Qt::WindowStaysOnTopHint;
    const bool WasVisible = W->isVisible();
    W->setWindowFlags(Flags);
    if (WasVisible) W->show();
    const bool Fixed = Form->BorderStyle() != bsSizeable && Form->BorderStyle() != bsSizeToolWin;
    if (Fixed) W->setFixedSize(W->size());
    else { W->setMinimumSize(0, 0); W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
}

} // namespace qt

TWinControlPeer* TCustomForm::CreatePeer() { return new qt::FormPeer(this); }

void TCustomForm::InitializePeer() {
    if (auto* P = dynamic_cast<qt::FormPeer*>(Peer())) P->UpdateWindowFlags();
    TScrollingWinControl::InitializePeer();
    if (QWidget* W = qt::PeerOf(this) ? qt::PeerOf(this)->Widget() : nullptr) {
        W->setWindowTitle(qt::ToQString(Caption()));
        if (!FIcon->Empty()) W->setWindowIcon(qt::IconPixmap(*FIcon));
    }
}

void TCustomForm::BoundsChanged() {
    QWidget* W = qt::PeerOf(this) ? qt::PeerOf(this)->Widget() : nullptr;
    if (!W) return;
    const bool Fixed = FBorderStyle != bsSizeable && FBorderStyle != bsSizeToolWin;
    if (Fixed) { W->setMinimumSize(0, 0); W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
    Peer()->SetBounds(BoundsRect());
    if (Fixed) W->setFixedSize(W->size());
}

// ---- the screen -------------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {
    FHintFont = std::make_unique<TFont>();
    FMessageFont = std::make_unique<TFont>();
}

TScreen::~TScreen() {
    if (FCursor != crDefault && QGuiApplication::instance() && QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TScreen::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    const bool HadOverride = FCursor != crDefault;
    FCursor = Value;
    if (!QGuiApplication::instance()) return;
    if (Value == crDefault) {
        if (HadOverride) QGuiApplication::restoreOverrideCursor();
    } else if (HadOverride) {
        QGuiApplication::changeOverrideCursor(qt::ToQCursor(Value));
    } else {
        QGuiApplication::setOverrideCursor(qt::ToQCursor(Value));
    }
}

void TScreen::SetPixelsPerInch(int Value) {
    if (Value <= 0) return;
    FPixelsPerInch = Value;
    SetScreenPixelsPerInchProvider([] { return Screen ? Screen->PixelsPerInch() : 96; });
}

void TScreen::UpdateMonitors() const {
    FMonitors.clear();
    if (!QGuiApplication::instance()) qt::EnsureGuiApplication();
    const QList<QScreen*> Screens = QGuiApplication::screens();
    QScreen* PrimaryScreen = QGuiApplication::primaryScreen();
    int Index = 0;
    for (QScreen* S : Screens) {
        auto M = std::make_unique<TMonitor>();
        M->FMonitorNum = Index;
        M->FHandle = reinterpret_cast<HMONITOR>(static_cast<intptr_t>(Index + 1));
        M->FPrimary = S == PrimaryScreen;
        M->FBounds = qt::FromQRect(S->geometry());
        M->FWorkarea = qt::FromQRect(S->availableGeometry());
        M->FPixelsPerInch = FPixelsPerInch;
        M->FDevicePixelRatio = S->devicePixelRatio();
        FMonitors.push_back(std::move(M));
        ++Index;
    }
    if (FMonitors.empty()) {
        auto M = std::make_unique<TMonitor>();
        M->FHandle = reinterpret_cast<HMONITOR>(static_cast<intptr_t>(1));
        M->FPrimary = true;
        M->FBounds = M->FWorkarea = Rect(0, 0, 1024, 768);
        FMonitors.push_back(std::move(M));
    }
}

int TScreen::MonitorCount() const {
    if (FMonitors.empty()) UpdateMonitors();
    return static_cast<int>(FMonitors.size());
}

TMonitor* TScreen::Monitors(int Index) const {
    if (FMonitors.empty()) UpdateMonitors();
    if (Index < 0 || Index >= static_cast<int>(FMonitors.size())) throw EListError("List index out of bounds");
    return FMonitors[static_cast<size_t>(Index)].get();
}

TMonitor* TScreen::PrimaryMonitor() const {
    for (int I = 0; I < MonitorCount(); ++I)
        if (Monitors(I)->Primary()) return Monitors(I);
    return Monitors(0);
}

TMonitor* TScreen::MonitorFromPoint(TPoint P) const {
    TMonitor* Best = nullptr;
    long BestDistance = -1;
    for (int I = 0; I < MonitorCount(); ++I) {
        TMonitor* M = Monitors(I);
        const TRect R = M->BoundsRect();
        if (R.Contains(P)) return M;
        const long DX = P.X < R.Left ? R.Left - P.X : (P.X >= R.Right ? P.X - R.Right + 1 : 0);
        const long DY = P.Y < R.Top ? R.Top - P.Y : (P.Y >= R.Bottom ? P.Y - R.Bottom + 1 : 0);
        const long Distance = DX * DX + DY * DY;
        if (BestDistance < 0 || Distance < BestDistance) { Best = M; BestDistance = Distance; }
    }
    return Best;
}

TMonitor* TScreen::MonitorFromRect(const TRect& R) const { return MonitorFromPoint(R.CenterPoint()); }

TMonitor* TScreen::MonitorFromWindow(HWND Handle) const {
    if (TWinControl* Control = FindControl(Handle)) {
        const TPoint Origin = Control->ClientOrigin();
        return MonitorFromRect(Bounds(Origin.X, Origin.Y, Control->Width(), Control->Height()));
    }
    return PrimaryMonitor();
}

int TScreen::Width() const { return PrimaryMonitor()->Width(); }
int TScreen::Height() const { return PrimaryMonitor()->Height(); }
TRect TScreen::WorkAreaRect() const { return PrimaryMonitor()->WorkareaRect(); }

TRect TScreen::DesktopRect() const {
    TRect R = Monitors(0)->BoundsRect();
    for (int I = 1; I < MonitorCount(); ++I) R.Union(Monitors(I)->BoundsRect());
    return R;
}

TStrings* TScreen::Fonts() const {
    if (!FFonts) {
        FFonts = std::make_unique<TStringList>();
        qt::EnsureFontsRegistered();
        QStringList Families = QFontDatabase::families();
        Families.sort(Qt::CaseInsensitive);
        for (const QString& F : Families) FFonts->Add(qt::FromQString(F));
    }
    return FFonts.get();
}

} // namespace vcl
