// Tags and their attributes as the markup parser reads them. A tag's attributes go
// straight from the markup into the parser's attribute table, whose storage serves tag
// after tag; a string list is made of them only when a tag handler is to see them (or
// a name outside ASCII asks for the list's own rules of comparing names).
#include <array>
#include <charconv>
#include <typeinfo>

#include "Vexa.HTML.Internal.h"

namespace vexa {

using namespace vcl;

namespace {

// The text without the blanks and control characters at its ends.
std::string_view TrimBlanks(std::string_view S) {
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
    return S;
}

bool IsAsciiText(std::string_view S) {
    for (char Ch : S)
        if (static_cast<unsigned char>(Ch) >= 0x80) return false;
    return true;
}

std::string_view Unquoted(std::string_view V) {
    if (!V.empty() && (V.front() == '"' || V.front() == '\'')) {
        const char Mark = V.front();
        V.remove_prefix(1);
        if (!V.empty() && V.back() == Mark) V.remove_suffix(1);
    }
    return V;
}

void LowerAscii(char* Begin, char* End) {
    for (char* P = Begin; P != End; ++P)
        if (*P >= 'A' && *P <= 'Z') *P = static_cast<char>(*P - 'A' + 'a');
}

// The characters at which reading a tag's attributes does something outside quotes.
constexpr auto AttributeMarks = [] {
    std::array<bool, 256> Marks{};
    for (unsigned char Ch : {' ', '>', '"', '\''}) Marks[Ch] = true;
    return Marks;
}();

} // namespace

// ---------------------------------------------------------------------------
// The attribute table
// ---------------------------------------------------------------------------

void TVexaHTMLTagAttributes::Clear() {
    FChars.clear();
    FEntries.clear();
    FSource = nullptr;
    FPresent = false;
}

void TVexaHTMLTagAttributes::Open() {
    Clear();
    FPresent = true;
}

uint32_t TVexaHTMLTagAttributes::Keep(std::string_view S) {
    const auto At = static_cast<uint32_t>(FChars.size());
    FChars.append(S);
    return At;
}

void TVexaHTMLTagAttributes::Add(std::string_view Name, std::string_view Value) {
    FPresent = true;
    const uint32_t NameAt = Keep(Name);
    const uint32_t ValueAt = Keep(Value);
    FEntries.push_back({NameAt, static_cast<uint32_t>(Name.size()), ValueAt, static_cast<uint32_t>(Value.size())});
}

bool TVexaHTMLTagAttributes::AddLowered(std::string_view Name, std::string_view Value) {
    Add(Name, Value);
    char* Lowered = FChars.data() + FEntries.back().NameAt;
    LowerAscii(Lowered, Lowered + Name.size());
    return IsAsciiText(Name);
}

void TVexaHTMLTagAttributes::Read(const TStringList* Params) {
    Clear();
    if (!Params) return;
    const int N = Params->Count();
    const char Separator = Params->NameValueSeparator();
    for (int I = 0; I < N; ++I) {
        const String Entry = Params->Strings(I);
        const size_t At = Entry.find(Separator);
        if (At == String::npos) continue;
        const std::string_view View(Entry);
        Add(View.substr(0, At), View.substr(At + 1));
    }
    FPresent = true;
    FSource = Params;
}

void TVexaHTMLTagAttributes::CopyTo(TStringList& List) const {
    String Entry;
    for (size_t I = 0; I < Count(); ++I) {
        Entry.assign(Name(I));
        Entry += '=';
        Entry += RawValue(I);
        List.Add(Entry);
    }
}

std::string_view TVexaHTMLTagAttributes::Value(size_t I) const { return Unquoted(RawValue(I)); }

int TVexaHTMLTagAttributes::IndexOf(std::string_view Wanted) const {
    for (size_t I = 0; I < FEntries.size(); ++I)
        if (HTMLSameAsciiText(Name(I), Wanted)) return static_cast<int>(I);
    return -1;
}

std::string_view TVexaHTMLTagAttributes::Get(std::string_view Wanted) const {
    const int I = IndexOf(Wanted);
    return I < 0 ? std::string_view() : Value(static_cast<size_t>(I));
}

std::string_view TVexaHTMLTagAttributes::GetRaw(std::string_view Wanted) const {
    const int I = IndexOf(Wanted);
    return I < 0 ? std::string_view() : RawValue(static_cast<size_t>(I));
}

// ---------------------------------------------------------------------------
// Attribute values for the tag actions
// ---------------------------------------------------------------------------

namespace {

// A value from a string list by its own rules: a plain list is searched reading each
// entry once; a list that compares names its own way, or a name outside ASCII (which
// may fold onto an ASCII one), is left to the list's own search.
String ListValue(const TStringList* Params, std::string_view Wanted) {
    if (typeid(*Params) == typeid(TStringList)) {
        const char Separator = Params->NameValueSeparator();
        const int N = Params->Count();
        int I = 0;
        for (; I < N; ++I) {
            String Entry = Params->Strings(I);
            const size_t At = Entry.find(Separator);
            if (At == String::npos) continue;
            const std::string_view Key(Entry.data(), At);
            if (!IsAsciiText(Key)) break;
            if (Params->CaseSensitive() ? Key == Wanted : HTMLSameAsciiText(Key, Wanted)) return Entry.erase(0, At + 1);
        }
        if (I == N) return String();
    }
    const int Index = Params->IndexOfName(String(Wanted));
    return Index < 0 ? String() : Params->ValueFromIndex(Index);
}

} // namespace

std::string_view TVexaHTMLParser::KeepValue(String Value) {
    FListValues.push_front(std::move(Value));
    return FListValues.front();
}

std::string_view TVexaHTMLParser::RawAttr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name) {
    if (const TStringList* List = Attributes.Source()) return KeepValue(ListValue(List, Name));
    return Attributes.GetRaw(Name);
}

std::string_view TVexaHTMLParser::Attr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name) {
    return Unquoted(RawAttr(Attributes, Name));
}

int TVexaHTMLParser::IntAttr(const TVexaHTMLTagAttributes& Attributes, std::string_view Name, int Default) {
    int32_t V = 0;
    return TryStrToInt(String(Attr(Attributes, Name)), V) ? V : Default;
}

// ---------------------------------------------------------------------------
// Tags
// ---------------------------------------------------------------------------

void TVexaHTMLParser::SkipComment(size_t DashesAt) {
    size_t End = FText.find("-->", DashesAt);
    FPos = End == String::npos ? FText.size() : End + 3;
}

// A handler sees every tag, as a list it may change or replace; a render of a class of
// its own may look at them in DoTagFound.
bool TVexaHTMLParser::WantsTagList() const {
    return FRender->OnTagFound() || typeid(*FRender) != typeid(TVexaHTMLRender);
}

void TVexaHTMLParser::ReadTag() {
    const size_t N = FText.size();
    const size_t NameAt = FPos + 1;
    size_t P = NameAt;
    while (P < N && FText[P] != ' ' && FText[P] != '>') {
        ++P;
        if (P - NameAt == 3 && FText.compare(NameAt, 3, "!--") == 0) {
            SkipComment(P - 2);
            return;
        }
    }
    if (P >= N) {   // the name runs to the end: the tag is dropped
        FPos = N;
        FStop = true;
        return;
    }
    std::string_view Name(FText.data() + NameAt, P - NameAt);
    FAttributes.Clear();
    FListValues.clear();
    bool OwnRules = true;
    if (FText[P] == ' ') {
        FPos = P;
        OwnRules = TagAttributes();
        P = FPos;
    } else if (Name.substr(0, 2) == "~~") {
        FAttributes.Add("p1", Name.substr(2));
        Name = "~~";
    }
    FPos = P < N ? P + 1 : N;
    const bool Closing = Name.find('/') != std::string_view::npos;
    if (!OwnRules || WantsTagList()) {
        RunTagThroughList(Name, Closing);
        return;
    }
    const int Code = HTMLTagCodeOfName(Name);
    if (Code >= 0) RunTag(Code, Name, FAttributes);
}

// The tag as a handler sees it: its name and a string list of its attributes, either
// of which it may change, and the current item, which it may replace.
void TVexaHTMLParser::RunTagThroughList(std::string_view Name, bool Closing) {
    LayOutAtTheEnd();
    std::unique_ptr<TStringList> Params;
    if (FAttributes.Present()) {
        Params = std::make_unique<TStringList>();
        FAttributes.CopyTo(*Params);
    }
    String Tag = HTMLAsciiLower(Name);
    int Code = HTMLTagCode(Tag);
    TVexaHTMLItem* Item = FCurrent;
    TStringList* Given = Params.get();
    const String Asked = Tag;
    FRender->DoTagFound(Tag, Item, Given, Closing, Code >= 0);
    FRunItem = nullptr;   // a handler may have changed the run's font: measure it afresh
    if (Given != Params.get()) Params.reset(Given);
    if (Item != FCurrent) TakeHandlerItem(Item);
    if (Tag != Asked) {   // a handler renamed the tag
        Tag = HTMLAsciiLower(Tag);
        Code = HTMLTagCode(Tag);
    }
    // The list may have changed in place: the actions read it by its own rules.
    FAttributes.Read(Params.get());
    if (Code >= 0) RunTag(Code, Tag, FAttributes);
    FAttributes.Clear();
}

// A tag-found handler replaced the current item: a new item becomes the current one
// after the text read so far (the parser owns it from now on); nil deletes the current
// run and opens a fresh one; an item that already stands in the list lends its font
// state to a fresh run.
void TVexaHTMLParser::TakeHandlerItem(TVexaHTMLItem* Item) {
    if (!Item) {
        OpenRun();
        return;
    }
    if (Item->FInList) {
        OpenRun(Item);
        return;
    }
    AddCurrent();
    if (!FCurrentAdded) DropItem(FCurrent);
    Item->MoveTo(FData);
    SetCurrent(Item);
}

bool TVexaHTMLParser::TagAttributes() {
    const size_t At = FPos;
    bool OwnRules = true;
    if (FData->ReplayTag(At, FAttributes, FPos, OwnRules)) return OwnRules;
    OwnRules = ReadAttributes();
    FData->RecordTag(At, FAttributes, FPos, OwnRules);
    return OwnRules;
}

// Reads "name=value" and unnamed tokens (named p1, p2, ...) up to the tag's end into
// the attribute table; a blank ends a token unless it stands between quotes, where
// blanks after a blank are dropped. A token is taken where it stands in the text unless
// it dropped a blank, and only then copied out. False when a name is not all ASCII: such
// a list is left to the string list's rules of comparing names.
bool TVexaHTMLParser::ReadAttributes() {
    FAttributes.Open();
    bool AsciiNames = true;
    const std::string_view Text(FText);
    const size_t N = Text.size();
    size_t P = FPos;
    size_t TokenAt = P;      // where the token being read starts
    bool Copied = false;     // the token is FToken, not the text from TokenAt on
    String& Token = FToken;
    int Unnamed = 0;
    char Quote = 0;
    auto EndToken = [&] {
        const std::string_view View = Copied ? std::string_view(Token) : Text.substr(TokenAt, P - TokenAt);
        Copied = false;
        TokenAt = P + 1;
        if (View.empty()) return;
        const size_t Eq = View.find('=');
        if (Eq == std::string_view::npos) {
            char Name[16] = "p";
            const auto End = std::to_chars(Name + 1, Name + sizeof Name, ++Unnamed).ptr;
            FAttributes.Add(std::string_view(Name, static_cast<size_t>(End - Name)), View);
            return;
        }
        const bool Ascii = FAttributes.AddLowered(TrimBlanks(View.substr(0, Eq)), TrimBlanks(View.substr(Eq + 1)));
        AsciiNames = AsciiNames && Ascii;
    };
    for (; P < N; ++P) {
        // A token read in place changes at nothing but these: skip to the next one.
        if (!Copied) {
            if (Quote)
                while (P < N && Text[P] != ' ' && Text[P] != Quote) ++P;
            else
                while (P < N && !AttributeMarks[static_cast<unsigned char>(Text[P])]) ++P;
            if (P == N) break;
        }
        const char Ch = Text[P];
        if (Quote) {
            const bool AfterBlank = Copied ? Token.back() == ' ' : Text[P - 1] == ' ';
            if (Ch == ' ' && AfterBlank) {
                if (!Copied) Token.assign(Text.substr(TokenAt, P - TokenAt));
                Copied = true;
            } else if (Copied) {
                Token += Ch;
            }
            if (Ch == Quote) Quote = 0;
        } else if (Ch == '>') {
            break;
        } else if (Ch == ' ') {
            EndToken();
        } else {
            if (Ch == '"' || Ch == '\'') Quote = Ch;
            if (Copied) Token += Ch;
        }
    }
    EndToken();
    FPos = P;
    return AsciiNames;
}

} // namespace vexa
