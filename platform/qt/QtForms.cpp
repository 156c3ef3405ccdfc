// The top-level windows of forms.
#include "QtPeers.h"

#include <QCloseEvent>
#include <QEvent>
#include <QResizeEvent>
#include <QString>
#include <QWidget>

#include "QtGraphics.h"
#include "Vcl.Forms.Peer.h"

namespace vcl {
namespace qt {

namespace {

// The top-level widget of a form: closing asks the form (WM_CLOSE through its
// WindowProc) instead of closing the window; activation and user resizing are
// reported to the form.
class FormWidget : public SurfaceWidget {
public:
    // Both attributes are off so that Qt neither deletes the widget on close nor counts it when
    // deciding whether the last window has closed.
    explicit FormWidget(TCustomForm* Form) : SurfaceWidget(Form), FForm(Form) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        setAttribute(Qt::WA_QuitOnClose, false);
    }
    // The form is gone; a widget whose deletion waits for the event it is in
    // (a click that ends a nested dialog) still receives events until then.
    void Detach() { FForm = nullptr; }

protected:
    // The event is ignored before anything else, so the window stays open even when the form is
    // detached or its handler throws.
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
            // Exceptions must not unwind through Qt's event dispatch, so each handler here catches
            // them and hands them to DeferException.
            DeferException(FForm);
        }
    }
    void resizeEvent(QResizeEvent* Event) override {
        SurfaceWidget::resizeEvent(Event);
        // Sizes that arrive before the widget is shown, or while the form is being destroyed, are
        // not the user's and are not passed on.
        if (!FForm || !isVisible() || FForm->ComponentState().Contains(csDestroying)) return;
        // A size the form already has stops here; otherwise a resize made through
        // FormPeer::SetBounds could echo back into the form.
        if (Event->size().width() == FForm->ClientWidth() && Event->size().height() == FForm->ClientHeight()) return;
        const TFormFrame F = FormFrame(FForm->BorderStyle());
        try {
            // The event carries the client size, while the form's bounds include the frame: a 300
            // pixel wide client with 4 pixel sides gives a width of 308. FormPeer::SetBounds does
            // the reverse.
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

// Undoes setFixedSize, which pins the minimum and maximum to one size.
void Unfix(QWidget* W) {
    W->setMinimumSize(0, 0);
    W->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

} // namespace

FormPeer::FormPeer(TCustomForm* Form) : SurfacePeer(Form, new FormWidget(Form)) { SetWindowStyle(WindowStyleOf(*Form)); }

FormPeer::~FormPeer() {
    // The widget may outlive the peer, so its pointer to the form is cleared here; a null widget
    // simply fails the cast.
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
    // Qt's geometry leaves out the window frame, so R shrinks by it: left 100 and width 308 with 4
    // pixel sides become 104 and 300. Bounds smaller than the frame give zero, not a negative
    // size.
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

void FormPeer::SetWindowStyle(const TFormWindowStyle& Style) {
    QWidget* W = Widget();
    if (!W) return;
    Qt::WindowFlags Flags = Qt::Window;
    switch (Style.BorderStyle) {
    case bsNone: Flags |= Qt::FramelessWindowHint; break;
    // Qt::Dialog and Qt::Tool already contain the Qt::Window bit, so they replace the flags
    // instead of adding to them.
    case bsDialog: Flags = Qt::Dialog; break;
    case bsToolWindow: case bsSizeToolWin: Flags = Qt::Tool; break;
    default: break;
    }
    if (Style.BorderStyle != bsNone) {
        // CustomizeWindowHint drops Qt's default decorations, leaving only the buttons added
        // below.
        Flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        const TBorderIcons Icons = Style.BorderIcons;
        if (Icons.Contains(biSystemMenu)) Flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        // Minimize and maximize also need biSystemMenu. With all three icons, bsToolWindow gets
        // minimize only, while bsSizeToolWin gets both.
        if (Icons.Contains(biSystemMenu) && Icons.Contains(biMinimize) && Style.BorderStyle != bsDialog)
            Flags |= Qt::WindowMinimizeButtonHint;
        if (Icons.Contains(biSystemMenu) && Icons.Contains(biMaximize) &&
            (Style.BorderStyle == bsSizeable || Style.BorderStyle == bsSizeToolWin))
            Flags |= Qt::WindowMaximizeButtonHint;
        if (Icons.Contains(biHelp)) Flags |= Qt::WindowContextHelpButtonHint;
    }
    if (Style.FormStyle == fsStayOnTop) Flags |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides the widget, so its visibility is read first and restored afterwards.
    const bool WasVisible = W->isVisible();
    W->setWindowFlags(Flags);
    if (WasVisible) W->show();
    const bool Fixed = Style.BorderStyle != bsSizeable && Style.BorderStyle != bsSizeToolWin;
    // The limits follow every style change: a fixed style, bsNone included, pins the current size,
    // and a sizeable one lifts an earlier pin.
    if (Fixed) W->setFixedSize(W->size());
    else Unfix(W);
}

void FormPeer::SetIcon(const TIcon& Icon) {
    if (Widget()) Widget()->setWindowIcon(IconPixmap(Icon));
}

void FormPeer::Place(const TRect& R, bool FixedSize) {
    QWidget* W = Widget();
    if (!W) return;
    // Qt clamps setGeometry to the size limits, so a pinned window must be released before it can
    // take R's size, then pinned again at the new one.
    if (FixedSize) Unfix(W);
    SetBounds(R);
    if (FixedSize) W->setFixedSize(W->size());
}

} // namespace qt

} // namespace vcl
