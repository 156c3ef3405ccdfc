// A recording stand-in for the window system: a peer that writes down every request
// of its control, so a test can check what a control asks of its window.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Vcl.Controls.Peer.h"
#include "Vcl.Graphics.h"
#include "Winapi.Messages.h"

namespace vexa_test {

using namespace vcl;

using TLog = std::vector<std::string>;

// Writes down every request of its control; keeps the text, as an edit's window does.
class TRecordingPeer : public virtual TWinControlPeer {
public:
    TRecordingPeer(TLog& ALog, bool AHoldsText) : FLog(ALog), FHoldsText(AHoldsText) {}
    ~TRecordingPeer() override { FLog.push_back("destroyed"); }

    HWND Handle() const override { return reinterpret_cast<HWND>(const_cast<TRecordingPeer*>(this)); }
    void SetParentPeer(TWinControlPeer* Parent) override { FLog.push_back(Parent ? "parent" : "no parent"); }
    void BringToFront() override { FLog.push_back("front"); }
    void DefaultHandler(TMessage& Message) override {
        if (Message.Msg == WM_USER + 1) FLog.push_back("default");
    }
    bool PaintsThroughMessages() const override { return true; }
    bool HoldsText() const override { return FHoldsText; }
    String Text() const override { return FText; }
    void SetText(const String& Value) override {
        FText = Value;
        FLog.push_back("text " + Value);
    }
    LRESULT DialogCode() const override { return DLGC_WANTARROWS; }
    void SetBounds(const TRect& R) override {
        FLog.push_back("bounds " + std::to_string(R.Left) + "," + std::to_string(R.Top) + " " +
                       std::to_string(R.Width()) + "x" + std::to_string(R.Height()));
    }
    void SetVisible(bool Value) override { FLog.push_back(Value ? "shown" : "hidden"); }
    void SetEnabled(bool Value) override { FLog.push_back(Value ? "enabled" : "disabled"); }
    void SetFont(const TFont& Font) override { FLog.push_back("font " + Font.Name()); }
    void SetColor(TColor Color) override { FLog.push_back("color " + std::to_string(Color)); }
    void StyleChanged() override { FLog.push_back("style"); }
    void SetCursor(TCursor Cursor) override { FLog.push_back("cursor " + std::to_string(Cursor)); }
    void SetFocus() override { FLog.push_back("focus"); }
    void ShowFocusCues() override { FLog.push_back("focus cues"); }
    bool HasFocus() const override { return false; }
    void Invalidate(const TRect* R) override { FLog.push_back(R ? "invalidate part" : "invalidate"); }
    void Update() override { FLog.push_back("update"); }
    void SetZOrder(bool TopMost) override { FLog.push_back(TopMost ? "top" : "bottom"); }
    void PaintTo(TCanvas&, int, int) override { FLog.push_back("paint to"); }

protected:
    void Note(const std::string& Entry) { FLog.push_back(Entry); }
    String FText;

private:
    TLog& FLog;
    bool FHoldsText;
};

inline TLog Drain(TLog& Log) { return std::exchange(Log, {}); }

// A control of kind C whose window is a recording peer P.
template <typename C, typename P>
class TRecorded : public C {
public:
    explicit TRecorded(TLog& Log) : C(nullptr), FLog(Log) {}

protected:
    TWinControlPeer* CreatePeer() override { return new P(FLog); }

private:
    TLog& FLog;
};

// Whether Entry was written down.
inline bool Logged(const TLog& Log, const std::string& Entry) {
    return std::find(Log.begin(), Log.end(), Entry) != Log.end();
}


} // namespace vexa_test
