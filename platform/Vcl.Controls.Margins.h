// Margins, padding and size constraints of controls.
// Part of the Vcl.Controls unit; include Vcl.Controls.h.
#pragma once

#include "System.Classes.h"

namespace vcl {

// Holds the spacing and size limits of a control in small persistent objects, each with a pointer
// back to its control and one OnChange handler. The side setters of TMargins all go through
// SetMargin; TPadding is the same class with another default; TSizeConstraints keeps four limits
// and clamps a proposed size to them. Pointers are all it needs of TControl, so the forward
// declaration is enough.
class TControl;

class TMargins : public TPersistent {
public:
    explicit TMargins(TControl* AControl, int ADefault = 3);
    VCL_CLASS(TMargins, TPersistent)

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Right() const { return FRight; }
    int Bottom() const { return FBottom; }
    void SetLeft(int Value) { SetMargin(FLeft, Value); }
    void SetTop(int Value) { SetMargin(FTop, Value); }
    void SetRight(int Value) { SetMargin(FRight, Value); }
    void SetBottom(int Value) { SetMargin(FBottom, Value); }
    void SetBounds(int ALeft, int ATop, int ARight, int ABottom);
    int DefaultValue() const { return FDefault; }
    TControl* Control() const { return FControl; }

    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

protected:
    virtual void Change();

private:
    // Takes the side by reference, so that the four side setters share one body.
    void SetMargin(int& Field, int Value);
    // A plain pointer: the control is not owned and must outlive any use of it here.
    TControl* FControl;
    int FDefault;
    int FLeft, FTop, FRight, FBottom;
    TNotifyEvent FOnChange;
};

// Inner spacing of a windowed control; all sides 0 unless a descendant says otherwise.
class TPadding : public TMargins {
public:
    explicit TPadding(TControl* AControl, int ADefault = 0) : TMargins(AControl, ADefault) {}
    VCL_CLASS(TPadding, TMargins)
};

class TSizeConstraints : public TPersistent {
public:
    explicit TSizeConstraints(TControl* AControl) : FControl(AControl) {}
    VCL_CLASS(TSizeConstraints, TPersistent)
    int MinWidth() const { return FMinWidth; }
    int MinHeight() const { return FMinHeight; }
    int MaxWidth() const { return FMaxWidth; }      // 0 = no limit
    int MaxHeight() const { return FMaxHeight; }
    void SetMinWidth(int Value);
    void SetMinHeight(int Value);
    void SetMaxWidth(int Value);
    void SetMaxHeight(int Value);
    // Clamps a proposed size to the limits.
    void Apply(int& AWidth, int& AHeight) const;
    void Assign(TPersistent* Source) override;
    TNotifyEvent OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent Value) { FOnChange = std::move(Value); }

private:
    void Changed();
    TControl* FControl;
    // All four start at 0, which for a maximum means no limit, so a new object caps nothing.
    int FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
    TNotifyEvent FOnChange;
};

} // namespace vcl
