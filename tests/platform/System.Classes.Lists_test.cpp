// The pointer list, the string lists and the streams.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

#include "System.Classes.h"

using namespace vcl;

namespace {

// An object a string list may own.
class TOther : public TObject {};

// ---------------------------------------------------------------------------------
// TList
// ---------------------------------------------------------------------------------

TEST(ClassesList, PointerListOperations) {
    int a = 1, b = 2, c = 3;
    // The list stores the addresses it is given, so the three locals must outlive its use of them;
    // Sort further down reads through them.
    TList list;
    list.Add(&a);
    list.Add(&b);
    // Inserting at 0 shifts the others up: a, b becomes c, a, b, which puts b at index 2.
    list.Insert(0, &c);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0), &c);
    EXPECT_EQ(list.IndexOf(&b), 2);
    // Exchange swaps two slots and leaves the rest, c, a, b to b, a, c. Move below takes the item
    // out and puts it back at the new index, b, a, c to a, c, b.
    list.Exchange(0, 2);
    EXPECT_EQ(list.First(), &b);
    list.Move(0, 2);
    EXPECT_EQ(list.Last(), &b);
    // The comparator receives the stored pointers themselves, not pointers to the slots, so one
    // cast reaches the int. A negative result puts x first: the order becomes a, b, c for 1, 2, 3.
    list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
    EXPECT_EQ(list.Items(0), &a);
    EXPECT_EQ(list.Items(2), &c);
    // Extract hands back the pointer it took out, and nullptr once the item is gone. Remove
    // answers with the index the item had, 0 for a in the remaining a, c.
    EXPECT_EQ(list.Extract(&b), &b);
    EXPECT_EQ(list.Extract(&b), nullptr);
    EXPECT_EQ(list.Remove(&a), 0);
    EXPECT_THROW(list.Items(5), EListError);
    try {
        list.Delete(-1);
    } catch (const EListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (-1)");
    }
}

// ---------------------------------------------------------------------------------
// String lists
// ---------------------------------------------------------------------------------

TEST(ClassesStrings, TextJoinsWithCrLfAndSplitsOnAnyBreak) {
    TStringList list;
    list.Add("one");
    list.Add("two");
    // Each line gets its own break, the last one included, so two lines give two CR LF pairs.
    EXPECT_EQ(list.Text(), "one\r\ntwo\r\n");
    // A break ends a line and does not start another: "a\nb\n" is two lines, "\n" is one empty
    // line and "" is none. CR LF counts as one break but a lone CR is also one, so "x\r\r\ny"
    // splits after the first CR and again after the CR LF pair, leaving an empty line between.
    struct Case {
        const char* text;
        std::vector<String> lines;
    } cases[] = {
        {"a\r\nb", {"a", "b"}},   {"a\nb\n", {"a", "b"}}, {"a\rb", {"a", "b"}},
        {"a\n\nb", {"a", "", "b"}}, {"a\r\n\r\n", {"a", ""}}, {"", {}},
        {"\n", {""}},            {"x\r\r\ny", {"x", "", "y"}},
    };
    for (const Case& c : cases) {
        // SetText replaces the whole content, which lets one list serve every case.
        list.SetText(c.text);
        EXPECT_EQ(list.ToStringArray(), c.lines) << c.text;
    }
}

TEST(ClassesStrings, NameValueEntries) {
    TStringList list;
    // Only the first separator splits an entry, so the value of Caption keeps its second equals
    // sign. An entry without a separator, like flag, has an empty name and an empty value.
    list.SetText("Width=100\nCaption=Hello=World\nflag\n");
    EXPECT_EQ(list.Values("width"), "100");   // names ignore case by default
    EXPECT_EQ(list.Values("Caption"), "Hello=World");
    EXPECT_EQ(list.Values("flag"), "");
    // Values gives the same empty string for an absent name as for an entry without a value;
    // IndexOfName, used below, tells absence by -1.
    EXPECT_EQ(list.Values("missing"), "");
    EXPECT_EQ(list.Names(1), "Caption");
    EXPECT_EQ(list.Names(2), "");
    EXPECT_EQ(list.ValueFromIndex(1), "Hello=World");
    EXPECT_EQ(list.ValueFromIndex(2), "");
    // A known name is rewritten in its place and an unknown one is appended, hence Width stays
    // first and Height comes last.
    list.SetValues("Width", "200");
    list.SetValues("Height", "50");
    EXPECT_EQ(list.Text(), "Width=200\r\nCaption=Hello=World\r\nflag\r\nHeight=50\r\n");
    // Setting an empty value deletes the entry instead of leaving "Caption=" behind.
    list.SetValues("Caption", "");
    EXPECT_EQ(list.IndexOfName("Caption"), -1);
    list.SetNameValueSeparator(':');
    list.Add("key:value");
    EXPECT_EQ(list.Values("KEY"), "value");
}

TEST(ClassesStrings, CaseSensitivityAndSortedFind) {
    TStringList list;
    list.AddStrings(std::vector<String>{"banana", "Apple", "cherry"});
    EXPECT_EQ(list.IndexOf("APPLE"), 1);
    // IndexOf follows the current case setting, so the same search that gave 1 now finds nothing.
    list.SetCaseSensitive(true);
    EXPECT_EQ(list.IndexOf("APPLE"), -1);
    list.SetCaseSensitive(false);
    // Switching Sorted on orders the items already present at once.
    list.SetSorted(true);
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"Apple", "banana", "cherry"}));
    int index;
    EXPECT_TRUE(list.Find("BANANA", index));
    EXPECT_EQ(index, 1);
    // A failed Find still sets index, to the place where the string would go: after Apple and
    // banana, before cherry, is 2.
    EXPECT_FALSE(list.Find("blueberry", index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(list.Add("avocado"), 1);   // goes to its sorted place
    // A sorted list chooses positions itself, so Insert at a given index is refused.
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    // Duplicates
    EXPECT_EQ(list.Add("apple"), 0);   // dupIgnore: the existing index
    // Apple, avocado, banana and cherry: the ignored duplicate added nothing.
    EXPECT_EQ(list.Count(), 4);
    list.SetDuplicates(dupError);
    // Duplicates are judged by the list's comparison, which ignores case here, so Cherry collides
    // with cherry.
    EXPECT_THROW(list.Add("Cherry"), EStringListError);
    list.SetDuplicates(dupAccept);
    list.Add("Cherry");
    EXPECT_EQ(list.Count(), 5);
}

TEST(ClassesStrings, CustomSortAndCaseSensitiveOrder) {
    TStringList list;
    list.AddStrings(std::vector<String>{"b", "A", "a", "B"});
    list.SetCaseSensitive(true);
    list.Sort();
    // Case-sensitive order compares character codes, and capitals come before small letters: A is
    // 65, B 66, a 97, b 98.
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"A", "B", "a", "b"}));
    // The callback gets two indexes and reads the strings through the list. Comparing j with i
    // instead of i with j turns the order round.
    list.CustomSort([](TStringList* L, int i, int j) { return CompareStr(L->Strings(j), L->Strings(i)); });
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"b", "a", "B", "A"}));
}

TEST(ClassesStrings, ChangeEventsAndUpdates) {
    TStringList list;
    int changing = 0, changed = 0;
    list.SetOnChanging([&](TObject* Sender) {
        EXPECT_EQ(Sender, &list);
        ++changing;
    });
    list.SetOnChange([&](TObject*) { ++changed; });
    // Add, SetStrings and Delete each raise one OnChanging and one OnChange, three of each in all.
    list.Add("a");
    list.SetStrings(0, "b");
    list.Delete(0);
    EXPECT_EQ(changing, 3);
    EXPECT_EQ(changed, 3);
    // The whole batch counts as a single change. OnChange is held back until EndUpdate, so changed
    // is still 3 after three edits and both counters end at 4.
    list.BeginUpdate();
    list.Add("x");
    list.Add("y");
    list.Clear();
    EXPECT_EQ(changed, 3);
    list.EndUpdate();
    EXPECT_EQ(changing, 4);
    EXPECT_EQ(changed, 4);
    list.SetText("p\nq");   // one change for the whole text
    EXPECT_EQ(changed, 5);
}

TEST(ClassesStrings, DelimitedAndCommaText) {
    TStringList list;
    list.AddStrings(std::vector<String>{"plain", "with space", "say \"hi\"", ""});
    // An item with a blank or a quote is quoted and its inner quotes are doubled. The empty fourth
    // item shows only as the trailing comma, which must read back as an item for the round trip
    // below.
    EXPECT_EQ(list.CommaText(), "plain,\"with space\",\"say \"\"hi\"\"\",");
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(back.ToStringArray(), list.ToStringArray());
    back.SetCommaText("a b, c");   // blanks separate unless the delimiter is strict
    EXPECT_EQ(back.ToStringArray(), (std::vector<String>{"a", "b", "c"}));
    back.SetDelimiter(';');
    // Both settings must be in place before the text is parsed; with the strict delimiter the
    // blank in "a b" belongs to the item.
    back.SetStrictDelimiter(true);
    back.SetDelimitedText("a b;c");
    EXPECT_EQ(back.ToStringArray(), (std::vector<String>{"a b", "c"}));
    back.Clear();
    back.Add("");
    // A lone empty item is written as a pair of quotes, unlike the empty item after a comma above,
    // which is written as nothing.
    EXPECT_EQ(back.DelimitedText(), "\"\"");
}

TEST(ClassesStrings, AssignEqualsAndOwnedObjects) {
    TStringList a;
    a.AddObject("one", nullptr);
    a.SetNameValueSeparator(':');
    TStringList b;
    // Assign takes over the name separator along with the strings.
    b.Assign(&a);
    EXPECT_TRUE(b.Equals(&a));
    EXPECT_EQ(b.NameValueSeparator(), ':');
    b.Add("two");
    EXPECT_FALSE(b.Equals(&a));
    // The list grows while it is its own source, so the copy must stop at the two strings it began
    // with: 2 becomes 4.
    b.AddStrings(&b);   // adding itself doubles it
    EXPECT_EQ(b.Count(), 4);

    // The constructor argument makes the list own its objects.
    auto* owned = new TStringList(true);
    owned->AddObject("x", new TOther);
    owned->AddObject("y", new TOther);
    owned->Delete(0);   // frees its object
    delete owned;       // and the rest: the sanitizer reports any leak
}

TEST(ClassesStrings, FilesAreUtf8AndTheBomIsSkipped) {
    // mkstemp writes the final name into this buffer, so it must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/vexa_strings_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // The bytes are a UTF-8 byte order mark, accented text, and 0xFF, which is never valid in
    // UTF-8. Loading turns that byte into U+FFFD, EF BF BD. The size less one leaves out the
    // terminating zero.
    const char content[] = "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\nline2\nbad\xFF\n";
    ASSERT_EQ(write(fd, content, sizeof content - 1), static_cast<ssize_t>(sizeof content - 1));
    close(fd);
    TStringList list;
    list.LoadFromFile(name);
    EXPECT_EQ(list.ToStringArray(), (std::vector<String>{"\xC3\xA9t\xC3\xA9", "line2", "bad\xEF\xBF\xBD"}));
    list.SaveToFile(name);
    TStringList again;
    again.LoadFromFile(name);
    EXPECT_TRUE(again.Equals(&list));
    std::remove(name);
    EXPECT_THROW(list.LoadFromFile(name), EFOpenError);
}

// ---------------------------------------------------------------------------------
// Streams
// ---------------------------------------------------------------------------------

TEST(ClassesStreams, MemoryStreamReadWriteSeek) {
    TMemoryStream m;
    m.WriteBuffer("hello", 5);
    EXPECT_EQ(m.Size(), 5);
    EXPECT_EQ(m.Position(), 5);
    m.SetPosition(1);
    char buffer[4] = {};
    m.ReadBuffer(buffer, 3);
    EXPECT_EQ(String(buffer, 3), "ell");
    // The read before stopped at position 4 of 5, so one byte is left; ReadBuffer throws when it
    // cannot deliver the full count.
    EXPECT_THROW(m.ReadBuffer(buffer, 4), EReadError);
    // Two back from the end of 5 is 3. The next seek would reach 3 - 10 = -7 and is held at 0.
    EXPECT_EQ(m.Seek(-2, soEnd), 3);
    EXPECT_EQ(m.Seek(-10, soCurrent), 0);   // never before the start
    m.Seek(8, soBeginning);
    m.WriteBuffer("!", 1);   // past the end: the gap is zero-filled
    // The write at position 8 makes the size 9, and bytes 5 to 7 are the gap, of which index 6 is
    // looked at.
    EXPECT_EQ(m.Size(), 9);
    EXPECT_EQ(static_cast<const char*>(m.Memory())[6], '\0');
    m.Clear();
    EXPECT_EQ(m.Size(), 0);
}

TEST(ClassesStreams, StringStreamAndCopyFrom) {
    TStringStream source("abcdef");
    EXPECT_EQ(source.DataString(), "abcdef");
    source.SetPosition(2);
    EXPECT_EQ(source.ReadString(3), "cde");
    TStringStream target;
    // The source stands at 5 after ReadString, yet all six bytes arrive, because a count of 0
    // rewinds it first. A count above 0 copies from the current position, as the calls below do.
    EXPECT_EQ(target.CopyFrom(&source, 0), 6);   // 0: all of it from the start
    EXPECT_EQ(target.DataString(), "abcdef");
    source.SetPosition(4);
    target.CopyFrom(&source, 2);
    EXPECT_EQ(target.DataString(), "abcdefef");
    source.SetPosition(5);
    // Only "f" is left from position 5, so a count of 3 cannot be met.
    EXPECT_THROW(target.CopyFrom(&source, 3), EReadError);
}

TEST(ClassesStreams, FileStreamErrorsNameTheFile) {
    try {
        TFileStream f("/nonexistent-dir/x.txt", fmOpenRead);
        FAIL();
    } catch (const EFOpenError& e) {
        // rfind with position 0 matches at the start only, which makes this a prefix check;
        // whatever reason follows the file name is left open.
        EXPECT_EQ(e.Message().rfind("Cannot open file \"/nonexistent-dir/x.txt\". ", 0), 0u) << e.Message();
    }
    try {
        TFileStream f("/nonexistent-dir/x.txt", fmCreate);
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.Message().rfind("Cannot create file \"/nonexistent-dir/x.txt\". ", 0), 0u);
    }
    // On Linux a plain read-only open of a directory succeeds, so the stream has to refuse it
    // itself.
    EXPECT_THROW(TFileStream("/tmp", fmOpenRead), EFOpenError);   // a directory
    char name[] = "/tmp/vexa_stream_XXXXXX";
    // mkstemp creates the file and returns it open; only the name is needed, so the descriptor is
    // closed at once.
    close(mkstemp(name));
    {
        // The block ends this stream's life before the file is read back through another one.
        TFileStream f(name, fmCreate);
        f.WriteBuffer("12345", 5);
        EXPECT_EQ(f.Size(), 5);
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    // The five bytes were written without a terminating zero, so the length must be given.
    EXPECT_EQ(String(static_cast<const char*>(m.Memory()), 5), "12345");
    std::remove(name);
}

} // namespace
