// The shared records of what items look like.
#include "Vexa.HTML.State.h"

#include <functional>
#include <iterator>
#include <string_view>

namespace vexa {

namespace {

size_t Mix(size_t H, uint64_t V) { return (H ^ V) * 0x100000001B3ull; }

// A string's hash from its length and its ends: link targets and faces differ there,
// and hashing never walks a long text.
size_t HashOf(const String& S) {
    uint64_t Ends = 0;
    const size_t N = S.size();
    for (size_t I = 0; I < N && I < 4; ++I) Ends = Ends << 8 | static_cast<unsigned char>(S[I]);
    for (size_t I = N > 4 ? N - 4 : N; I < N; ++I) Ends = Ends << 8 | static_cast<unsigned char>(S[I]);
    return Mix(N, Ends);
}

} // namespace

void TVexaHTMLItemState::TakeFontState(const TVexaHTMLItemState& Source) {
    FontStyle = Source.FontStyle;
    FontHeight = Source.FontHeight;
    FontBgColor = Source.FontBgColor;
    FontColor = Source.FontColor;
    LinkRef = Source.LinkRef;
    FontRef = Source.FontRef;
    FntCnt = Source.FntCnt;
    Indent = Source.Indent;
    BoolState = Source.BoolState;
}

bool TVexaHTMLItemState::operator==(const TVexaHTMLItemState& O) const {
    return FontStyle == O.FontStyle && FontHeight == O.FontHeight && FontBgColor == O.FontBgColor &&
           FontColor == O.FontColor && FntCnt == O.FntCnt && Indent == O.Indent && BoolState == O.BoolState &&
           BgColor1 == O.BgColor1 && BgColor2 == O.BgColor2 && BorderColor == O.BorderColor && Height2 == O.Height2 &&
           BgVertical == O.BgVertical && Transparent == O.Transparent && LinkRef == O.LinkRef && FontRef == O.FontRef;
}

size_t TVexaHTMLItemState::Hash() const noexcept {
    size_t H = 0xCBF29CE484222325ull;
    for (uint64_t V : {uint64_t(FontStyle.ToBits()), uint64_t(uint32_t(FontHeight)), uint64_t(uint32_t(FontBgColor)),
                       uint64_t(uint32_t(FontColor)), uint64_t(uint32_t(FntCnt)), uint64_t(uint32_t(Indent)),
                       uint64_t(BoolState), uint64_t(uint32_t(BgColor1)), uint64_t(uint32_t(BgColor2)),
                       uint64_t(uint32_t(BorderColor)), uint64_t(uint32_t(Height2)),
                       uint64_t(BgVertical) << 1 | uint64_t(Transparent)})
        H = Mix(H, V);
    return Mix(Mix(H, HashOf(LinkRef.str())), HashOf(FontRef.str()));
}

TVexaHTMLStateTable::TVexaHTMLStateTable() {
    TVexaHTMLItemState& Default = FRecords.emplace_back();
    Default.Table = this;
    FIndex.emplace(Default.Hash(), &Default);
}

const TVexaHTMLItemState* TVexaHTMLStateTable::Intern(const TVexaHTMLItemState& State) {
    const size_t H = State.Hash();
    for (auto [It, End] = FIndex.equal_range(H); It != End; ++It)
        if (*It->second == State) return It->second;
    TVexaHTMLItemState& Record = FRecords.emplace_back(State);
    Record.Table = this;
    FIndex.emplace(H, &Record);
    return &Record;
}

void TVexaHTMLStateTable::ReleaseUser() noexcept {
    if (--FUsers != 0) return;
    if (FOrphaned)
        delete this;
    else
        Reset();
}

void TVexaHTMLStateTable::Orphan() noexcept {
    FOrphaned = true;
    if (FUsers == 0) delete this;
}

void TVexaHTMLStateTable::Reset() noexcept {
    FCache.fill(TTransition());
    const TVexaHTMLItemState* Default = &FRecords.front();
    for (auto It = FIndex.begin(); It != FIndex.end();) It = It->second == Default ? std::next(It) : FIndex.erase(It);
    while (FRecords.size() > 1) FRecords.pop_back();
}

} // namespace vexa
