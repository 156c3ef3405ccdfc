// A form frames, titles and places its window through TFormPeer; a recording peer
// stands in for the window system.
#include <gtest/gtest.h>

#include <string>

#include "RecordingPeer.h"
#include "Vcl.Forms.Peer.h"

using namespace vcl;
using vexa_test::Drain;
using vexa_test::Logged;
using vexa_test::TLog;
using vexa_test::TRecorded;
using vexa_test::TRecordingPeer;

namespace {

// Each override turns the call the form makes on its peer into one line of text through Note, so
// the test can check what the window system would be told without opening a window. The class
// joins the log of TRecordingPeer with the TFormPeer interface.
class TRecordingFormPeer : public TRecordingPeer, public TFormPeer {
public:
    explicit TRecordingFormPeer(TLog& Log) : TRecordingPeer(Log, false) {}
    void SetWindowStyle(const TFormWindowStyle& S) override {
        // The parts are joined in a fixed order, style number, close box, on top, and the expected
        // strings in the test are spelled in that same order.
        Note("style " + std::to_string(S.BorderStyle) + (S.BorderIcons.Contains(biSystemMenu) ? " close box" : "") +
             (S.FormStyle == fsStayOnTop ? " on top" : ""));
    }
    void SetIcon(const TIcon&) override { Note("icon"); }
    void Place(const TRect& R, bool FixedSize) override {
        Note("place " + std::to_string(R.Width()) + "x" + std::to_string(R.Height()) + (FixedSize ? " fixed" : ""));
    }
};

} // namespace

TEST(FormPeer, TheWindowIsFramedAsTheBorderStyleAsksAndPlacedWithItsFrame) {
    TLog Log;
    TRecorded<TForm, TRecordingFormPeer> Form(Log);
    Form.SetBorderStyle(bsDialog);
    Form.SetBorderIcons(TBorderIcons{biSystemMenu});
    Form.SetCaption("Options");
    Form.SetClientWidth(200);
    Form.SetClientHeight(100);
    const TFormFrame Dialog = FormFrame(bsDialog);
    // The form is given its client size, but the peer is asked to place the whole window, so the
    // frame's four sides are added to 200 and 100 here.
    const std::string DialogSize = std::to_string(200 + Dialog.Left + Dialog.Right) + "x" +
                                   std::to_string(100 + Dialog.Top + Dialog.Bottom);

    Form.HandleNeeded();
    const TLog Made = Drain(Log);
    EXPECT_TRUE(Logged(Made, "style " + std::to_string(bsDialog) + " close box"));
    EXPECT_TRUE(Logged(Made, "place " + DialogSize + " fixed"));
    EXPECT_TRUE(Logged(Made, "text Options"));
    EXPECT_FALSE(Logged(Made, "icon")) << "no icon of its own";

    Form.SetBorderStyle(bsSizeable);
    const TLog Reframed = Drain(Log);
    EXPECT_TRUE(Logged(Reframed, "style " + std::to_string(bsSizeable) + " close box"));
    EXPECT_TRUE(Logged(Reframed, "place " + DialogSize)) << "the same frame; the size is no longer fixed";
    Form.SetFormStyle(fsStayOnTop);
    // The close box is still noted, because changing the form style leaves the border icons set
    // earlier alone.
    EXPECT_TRUE(Logged(Drain(Log), "style " + std::to_string(bsSizeable) + " close box on top"));
}
