// The published properties of the markup label and panel: a markup text can embed
// them ("control" tags) and set and read these properties by name.
#include "System.TypInfo.h"
#include "Vexa.Dialogs.Ctrls.h"

namespace vexa {

using namespace vcl;

namespace {

// Ties each property name to the label's getter and setter. Markup texts use these names, so
// renaming one here breaks the texts that mention it.
void RegisterLabel() {
    using L = TVexaTaskHTMLLabel;
    // The caption is set through a lambda, the other properties through member pointers.
    RegisterClassInfo<L>()
        .Str("Caption", &L::Caption, [](L& Label, const String& V) { Label.SetCaption(V); })
        .Bool("AutoSize", &L::AutoSize, &L::SetAutoSize, 0)
        .Bool("IsHTML", &L::IsHTML, &L::SetIsHTML, 1)
        .Enum("Alignment", &L::Alignment, &L::SetAlignment, taLeftJustify)
        .Enum("Layout", &L::Layout, &L::SetLayout, tlTop)
        .Bool("WordWrap", &L::WordWrap, &L::SetWordWrap, 1)
        .Bool("Transparent", &L::Transparent, &L::SetTransparent, 0)
        .Bool("DoubleBuffered", &L::DoubleBuffered, &L::SetDoubleBuffered, 1)
        .Int("StorageItemIndex", &L::StorageItemIndex, &L::SetStorageItemIndex, 0)
        .Int("StorageItemNotFoundIndex", &L::StorageItemNotFoundIndex, &L::SetStorageItemNotFoundIndex, 0)
        .Bool("CheckStorageLinks", &L::CheckStorageLinks, &L::SetCheckStorageLinks, 1);
}

// Unlike the label, the panel has ShowCaption, bevel and border properties, and has no Transparent
// or DoubleBuffered. Alignment is given taCenter here and taLeftJustify there.
void RegisterPanel() {
    using P = TVexaTaskHTMLPanel;
    // Properties that both classes have carry the same name in both chains.
    RegisterClassInfo<P>()
        .Str("Caption", &P::Caption, [](P& Panel, const String& V) { Panel.SetCaption(V); })
        .Bool("AutoSize", &P::AutoSize, &P::SetAutoSize, 0)
        .Bool("IsHTML", &P::IsHTML, &P::SetIsHTML, 1)
        .Bool("ShowCaption", &P::ShowCaption, &P::SetShowCaption, 1)
        .Enum("Alignment", &P::Alignment, &P::SetAlignment, taCenter)
        .Enum("Layout", &P::Layout, &P::SetLayout, tlTop)
        .Bool("WordWrap", &P::WordWrap, &P::SetWordWrap, 1)
        .Enum("BevelInner", &P::BevelInner, &P::SetBevelInner, bvNone)
        .Enum("BevelOuter", &P::BevelOuter, &P::SetBevelOuter, bvRaised)
        .Int("BevelWidth", &P::BevelWidth, &P::SetBevelWidth, 1)
        .Int("BorderWidth", &P::BorderWidth, &P::SetBorderWidth, 0)
        .Int("StorageItemIndex", &P::StorageItemIndex, &P::SetStorageItemIndex, 0)
        .Int("StorageItemNotFoundIndex", &P::StorageItemNotFoundIndex, &P::SetStorageItemNotFoundIndex, 0)
        .Bool("CheckStorageLinks", &P::CheckStorageLinks, &P::SetCheckStorageLinks, 1);
}

} // namespace

// May be called repeatedly: the first call registers both classes and later ones return at the
// flag.
void RegisterMarkupControlClasses() {
    static bool Registered = false;
    if (Registered) return;
    // Set before the registrations, so a call made from inside them would return at once. An
    // exception there would not lead to a second attempt either.
    Registered = true;
    RegisterLabel();
    RegisterPanel();
}

} // namespace vexa
