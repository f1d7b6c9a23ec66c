// IniFileTest.cpp - the INI reader/writer on the in-memory file system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sim/SimFiles.h"
#include "toolkit/IniFile.h"

namespace kes {
namespace {

const std::string kPath = "C:\\Tools\\Kestrune.ini";

std::string ToLf(std::string s) {
    std::string out;
    for (char c : s)
        if (c != '\r') out += c;
    return out;
}

class IniFileTest : public ::testing::Test {
protected:
    sim::SimFileSystem fs;
    TIniFile ini{fs, kPath};
};

TEST_F(IniFileTest, NoFileReadsDefaultsAndWritesBuildTheFile) {
    EXPECT_EQ(ini.FileName(), kPath);
    EXPECT_EQ(ini.ReadString("Form1", "Edit1.Text", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Form1", "Top", -7), -7);
    EXPECT_FALSE(ini.SectionExists("Form1"));
    EXPECT_FALSE(ini.ValueExists("Form1", "Top"));
    std::vector<std::string> keys{"stale"};
    ini.ReadSection("Form1", keys);
    EXPECT_TRUE(keys.empty());
    EXPECT_FALSE(fs.Exists(kPath));  // reading never creates it

    ini.WriteInteger("Form1", "Top", 12);
    EXPECT_EQ(fs.Get(kPath), "[Form1]\r\nTop=12\r\n");
    ini.WriteInteger("Form1", "Left", -3);
    ini.WriteString("TransForm1", "ScrollBar1.Position", "10");
    ini.WriteString("Form1", "Edit1.Text", "C:\\WINDOWS\\a b.scr");
    EXPECT_EQ(fs.Get(kPath),
              "[Form1]\r\nTop=12\r\nLeft=-3\r\nEdit1.Text=C:\\WINDOWS\\a b.scr\r\n"
              "\r\n[TransForm1]\r\nScrollBar1.Position=10\r\n");
    EXPECT_EQ(ini.ReadInteger("Form1", "Left", 0), -3);
    EXPECT_EQ(ini.ReadString("Form1", "Edit1.Text", ""), "C:\\WINDOWS\\a b.scr");
    EXPECT_EQ(fs.ReplaceCount(), 4);
}

// One write into an existing file: the exact text before and after.
struct WriteCase {
    const char* what;
    std::string before;
    std::string section, key, value;
    std::string after;
};

TEST_F(IniFileTest, WriteChangesOnlyWhatItMust) {
    const std::vector<WriteCase> cases = {
        {"replace in place, comment and other keys kept", "; head\r\n[Form1]\r\nTop=1\r\nLeft=2\r\n", "Form1",
         "Top", "12", "; head\r\n[Form1]\r\nTop=12\r\nLeft=2\r\n"},
        {"replace ignores case, keeps the file's key spelling", "[FORM1]\r\n  top = 1  \r\n", "Form1", "Top", "12",
         "[FORM1]\r\ntop=12\r\n"},
        {"replace in an LF file keeps LF", "[Form1]\nTop=1\nLeft=2\n", "Form1", "Top", "12",
         "[Form1]\nTop=12\nLeft=2\n"},
        {"first of duplicate keys is replaced", "[Form1]\r\nTop=1\r\nTop=2\r\n", "Form1", "Top", "3",
         "[Form1]\r\nTop=3\r\nTop=2\r\n"},
        {"key in a repeated section is found there", "[A]\r\nx=1\r\n[B]\r\nz=1\r\n[a]\r\nz=1\r\n", "A", "Z", "2",
         "[A]\r\nx=1\r\n[B]\r\nz=1\r\n[a]\r\nz=2\r\n"},
        {"append after the last entry, before blanks and the next section's comment",
         "[Form1]\r\nTop=1\r\n\r\n; colours\r\n[TransForm1]\r\nX=1\r\n", "form1", "Left", "5",
         "[Form1]\r\nTop=1\r\nLeft=5\r\n\r\n; colours\r\n[TransForm1]\r\nX=1\r\n"},
        {"append passes over garbage and comments between entries",
         "[Form1]\r\ngarbage\r\n;Left=9\r\nTop=1\r\n  trailing junk\r\n", "Form1", "Left", "5",
         "[Form1]\r\ngarbage\r\n;Left=9\r\nTop=1\r\nLeft=5\r\n  trailing junk\r\n"},
        {"append into an LF file writes CRLF for the new line", "[Form1]\nTop=1\n", "Form1", "Left", "5",
         "[Form1]\nTop=1\nLeft=5\r\n"},
        {"append to a header-only section", "[Form1]\r\n[Other]\r\n", "Form1", "Left", "5",
         "[Form1]\r\nLeft=5\r\n[Other]\r\n"},
        {"append when the last line has no ending", "[Form1]\r\nTop=1", "Form1", "Left", "5",
         "[Form1]\r\nTop=1\r\nLeft=5\r\n"},
        {"new section at the end, caller's spelling", "[A]\r\nx=1\r\n", "Form1", "Left", "5",
         "[A]\r\nx=1\r\n\r\n[Form1]\r\nLeft=5\r\n"},
        {"new section after a last line without ending", "[A]\r\nx=1", "Form1", "Left", "5",
         "[A]\r\nx=1\r\n\r\n[Form1]\r\nLeft=5\r\n"},
        {"new section after a trailing blank line adds no second one", "[A]\r\nx=1\r\n\r\n", "Form1", "Left", "5",
         "[A]\r\nx=1\r\n\r\n[Form1]\r\nLeft=5\r\n"},
        {"UTF-8 is written as it is, over a value in the old code page", "[A]\r\nk=\xE9t\xE9\r\n", "A", "k",
         "\xC3\xBC\xC3\x9F", "[A]\r\nk=\xC3\xBC\xC3\x9F\r\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        fs.Put(kPath, c.before);
        ini.WriteString(c.section, c.key, c.value);
        EXPECT_EQ(fs.Get(kPath), c.after);
        EXPECT_EQ(ini.ReadString(c.section, c.key, "missing"), c.value);
    }
}

TEST_F(IniFileTest, RewritingTheSameValueLeavesTheFileAlone) {
    fs.Put(kPath, "[Form1]\r\nTop=12\r\n");
    ini.WriteInteger("Form1", "Top", 12);
    EXPECT_EQ(fs.ReplaceCount(), 0);
    ini.WriteInteger("Form1", "Top", 13);
    EXPECT_EQ(fs.ReplaceCount(), 1);
}

// Read look-ups over one file, given with CRLF and with LF endings.
const std::string kSample =
    "; settings\r\n"
    "stray=before any section\r\n"
    "[Form1]\r\n"
    "  Top = 12  \r\n"
    "left=-3\r\n"
    "Hex=0x1F\r\n"
    "Word=abc\r\n"
    "Empty=\r\n"
    "Quoted=\" padded \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"x'\r\n"
    "Lone=\"\r\n"
    "QuotedEmpty=\"\"\r\n"
    "garbage without equals\r\n"
    ";Commented=1\r\n"
    "\tTOP=99\r\n"
    "[ TransForm1 ]\r\n"
    "Pos=10\r\n"
    "\r\n"
    "[Empty section]\r\n";

TEST_F(IniFileTest, ReadsLookUpsOnCrlfAndLfFiles) {
    struct ReadCase {
        const char* section;
        const char* key;
        const char* expected;  // "<def>" is the default
    };
    const std::vector<ReadCase> strings = {
        {"Form1", "Top", "12"},          // blanks trimmed; the later TOP=99 loses
        {"FORM1", "tOP", "12"},          // case ignored
        {"Form1", "Empty", ""},          // present but empty is not the default
        {"Form1", "Quoted", " padded "}, // quotes removed, the blanks inside kept
        {"Form1", "Single", "x"},
        {"Form1", "Mixed", "\"x'"},      // quotes that do not match stay
        {"Form1", "Lone", "\""},
        {"Form1", "QuotedEmpty", ""},    // a pair of quotes around nothing is empty
        {"Form1", "garbage without equals", "<def>"},
        {"Form1", "Commented", "<def>"},
        {"Form1", ";Commented", "<def>"},
        {"Form1", "stray", "<def>"},     // entries before any section belong to none
        {"", "stray", "<def>"},
        {"transform1", "Pos", "10"},     // blanks inside the brackets trimmed
        {"TransForm1", "Top", "<def>"},
        {"Nowhere", "Top", "<def>"},
    };
    const std::vector<std::pair<const char*, int32_t>> integers = {
        {"Top", 12}, {"Left", -3}, {"Hex", 31}, {"Word", -1}, {"Empty", -1}, {"Missing", -1},
    };
    for (const std::string& text : {kSample, ToLf(kSample)}) {
        SCOPED_TRACE(text == kSample ? "CRLF" : "LF");
        fs.Put(kPath, text);
        for (const ReadCase& c : strings) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key);
            EXPECT_EQ(ini.ReadString(c.section, c.key, "<def>"), c.expected);
            EXPECT_EQ(ini.ValueExists(c.section, c.key), std::string(c.expected) != "<def>");
        }
        for (const auto& [key, expected] : integers) {
            SCOPED_TRACE(key);
            EXPECT_EQ(ini.ReadInteger("Form1", key, -1), expected);
        }
        std::vector<std::string> keys;
        ini.ReadSection("form1", keys);
        EXPECT_EQ(keys, (std::vector<std::string>{"Top", "left", "Hex", "Word", "Empty", "Quoted", "Single", "Mixed",
                                                  "Lone", "QuotedEmpty"}));
        EXPECT_TRUE(ini.SectionExists("FORM1"));
        EXPECT_TRUE(ini.SectionExists("Empty section"));
        EXPECT_FALSE(ini.SectionExists("Form"));
    }
    EXPECT_EQ(fs.ReplaceCount(), 0);
}

TEST_F(IniFileTest, LongValueIsWrittenWholeAndReadBackCut) {
    std::string value;
    for (int i = 0; i < 3000; ++i) value += char('a' + i % 26);
    ini.WriteString("Form1", "Edit1.Text", value);
    EXPECT_EQ(fs.Get(kPath), "[Form1]\r\nEdit1.Text=" + value + "\r\n");
    EXPECT_EQ(ini.ReadString("Form1", "Edit1.Text", ""), value.substr(0, 2047));

    // The cut applies after the quotes come off.
    fs.Put(kPath, "[Form1]\r\nEdit1.Text=\"" + value + "\"\r\n");
    EXPECT_EQ(ini.ReadString("Form1", "Edit1.Text", ""), value.substr(0, 2047));
}

TEST_F(IniFileTest, RefusedWriteThrowsAndLeavesTheFile) {
    const std::string before = "[Form1]\r\nTop=1\r\n";
    for (const std::string& readOnly : {kPath, std::string("C:\\Tools")}) {
        SCOPED_TRACE(readOnly);
        fs.Put(kPath, before);
        fs.SetReadOnly(readOnly, true);
        for (const char* key : {"Top", "Left"}) {  // replace and append alike
            try {
                ini.WriteInteger("Form1", key, 2);
                ADD_FAILURE() << "no exception";
            } catch (const EIniFileException& e) {
                EXPECT_STREQ(e.what(), "Unable to write to C:\\Tools\\Kestrune.ini");
            }
        }
        EXPECT_EQ(fs.Get(kPath), before);
        EXPECT_EQ(ini.ReadInteger("Form1", "Top", 0), 1);  // still readable
        fs.SetReadOnly(readOnly, false);
    }

    // A read-only folder refuses a new file too, and covers nothing beside it.
    fs.Remove(kPath);
    fs.SetReadOnly("C:\\Tools", true);
    EXPECT_THROW(ini.WriteString("Form1", "Top", "1"), EIniFileException);
    EXPECT_FALSE(fs.Exists(kPath));
    TIniFile beside(fs, "C:\\Tools2\\Kestrune.ini");
    beside.WriteString("Form1", "Top", "1");
    EXPECT_EQ(fs.Get("C:\\Tools2\\Kestrune.ini"), "[Form1]\r\nTop=1\r\n");
}

TEST_F(IniFileTest, UnreadableFileReadsAsEmptyAndIsNotOverwritten) {
    const std::string before = "[Form1]\r\nTop=1\r\nLeft=2\r\n";
    fs.Put(kPath, before);
    fs.SetUnreadable(kPath, true);
    EXPECT_EQ(ini.ReadInteger("Form1", "Top", 0), 0);
    EXPECT_FALSE(ini.SectionExists("Form1"));
    // Writing would replace the unseen keys with this one alone.
    EXPECT_THROW(ini.WriteInteger("Form1", "Top", 5), EIniFileException);
    EXPECT_EQ(fs.Get(kPath), before);
}

// Values come back as they were written, whatever their ends hold; a line break cannot be
// held by one entry and would start a line of its own, so the value ends there.
TEST_F(IniFileTest, WrittenValuesReadBackAsTheyWere) {
    const struct {
        std::string value, line, readBack;
    } cases[] = {
        {"plain text", "k=plain text", "plain text"},
        {"  blanks around\t", "k=\"  blanks around\t\"", "  blanks around\t"},
        {"\"quoted\"", "k=\"\"quoted\"\"", "\"quoted\""},
        {"'single'", "k=\"'single'\"", "'single'"},
        {"\"", "k=\"", "\""},
        {"a\"b\"", "k=a\"b\"", "a\"b\""},
        {"first\r\n[Other]\r\nx=1", "k=first", "first"},
        {"line\nnext", "k=line", "line"},
        {std::string("nul\0inside", 10), std::string("k=nul\0inside", 12), std::string("nul\0inside", 10)},
    };
    for (const auto& c : cases) {
        fs.Remove(kPath);
        ini.WriteString("S", "k", c.value);
        EXPECT_EQ(fs.Get(kPath), "[S]\r\n" + c.line + "\r\n") << c.value;
        EXPECT_EQ(ini.ReadString("S", "k", "?"), c.readBack) << c.value;
    }
}

// Values are written in UTF-8 without a byte-order mark. Earlier versions wrote the system's
// ANSI code page (1252 on the simulated system): a value that is no UTF-8 reads in that code
// page, each value on its own, so a file holding both kinds reads right.
TEST_F(IniFileTest, ValuesReadAsUtf8ElseInTheLegacyCodePage) {
    const std::string any = "C:\\\xD0\x9F\xD0\xB0\xD0\xBF\xD0\xBA\xD0\xB0 \xE6\x96\x87\xE4\xBB\xB6 \xF0\x9F\x98\x80\\s.scr";
    ini.WriteString("Form1", "Edit1.Text", any);
    EXPECT_EQ(fs.Get(kPath), "[Form1]\r\nEdit1.Text=" + any + "\r\n");
    EXPECT_EQ(ini.ReadString("Form1", "Edit1.Text", ""), any);

    const struct {
        std::string stored, read;
    } cases[] = {
        {"C:\\Caf\xE9\\x.scr", "C:\\Caf\xC3\xA9\\x.scr"},          // 1252
        {"C:\\Caf\xC3\xA9\\x.scr", "C:\\Caf\xC3\xA9\\x.scr"},      // UTF-8
        {"\x80\x9F\xFF", "\xE2\x82\xAC\xC5\xB8\xC3\xBF"},            // euro, Y diaeresis, y diaeresis
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},            // a UTF-16 half is no UTF-8
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                                // nor an overlong form
    };
    for (const auto& c : cases) {
        fs.Put(kPath, "; \xE9t\xE9\r\n[Form1]\r\nA=" + c.stored + "\r\nB=\xC3\xA9\r\n");
        EXPECT_EQ(ini.ReadString("Form1", "A", ""), c.read) << c.stored;
        EXPECT_EQ(ini.ReadString("Form1", "B", ""), "\xC3\xA9") << c.stored;
        // Writing one key keeps every other byte.
        ini.WriteString("Form1", "B", "x");
        EXPECT_EQ(fs.Get(kPath), "; \xE9t\xE9\r\n[Form1]\r\nA=" + c.stored + "\r\nB=x\r\n");
    }

    // A lone CR ends a value, as a write would have ended it, so a save reads back the same.
    fs.Put(kPath, "[Form1]\r\nA=C:\\a.scr\rjunk:\\b\r\n");
    EXPECT_EQ(ini.ReadString("Form1", "A", ""), "C:\\a.scr");

    // A cut value never ends inside a character.
    std::string cyrillic;
    for (int i = 0; i < 1100; ++i) cyrillic += "\xD0\x96";
    fs.Put(kPath, "[Form1]\r\nA=x" + cyrillic + "\r\n");
    EXPECT_EQ(ini.ReadString("Form1", "A", ""), "x" + cyrillic.substr(0, 2046));

    // The cut comes after the code-page reading: what is read is what a save writes back and
    // reads again. Ten copyright signs (0xA9) become two bytes each, three of them fit.
    const std::string ascii(2040, 'a');
    fs.Put(kPath, "[Form1]\r\nA=" + ascii + std::string(10, '\xA9') + "\r\n");
    EXPECT_EQ(ini.ReadString("Form1", "A", ""), ascii + "\xC2\xA9\xC2\xA9\xC2\xA9");
}

// A file an editor saved with a UTF-8 byte-order mark reads its first section, and keeps
// the mark.
TEST_F(IniFileTest, ByteOrderMarkIsNoPartOfTheFirstLine) {
    fs.Put(kPath, "\xEF\xBB\xBF[Form1]\r\nTop=5\r\n");
    EXPECT_EQ(ini.ReadInteger("Form1", "Top", 0), 5);
    ini.WriteInteger("Form1", "Top", 6);
    EXPECT_EQ(fs.Get(kPath), "\xEF\xBB\xBF[Form1]\r\nTop=6\r\n");
}

TEST_F(IniFileTest, CachedFileReadsOnceAndWritesOnceAtUpdate) {
    const std::string before = "; mine\r\n[Form1]\r\nTop=1\r\n";
    fs.Put(kPath, before);
    TIniFile cached(fs, kPath, TIniFile::Mode::Cached);
    EXPECT_EQ(cached.ReadInteger("Form1", "Top", 0), 1);
    fs.Put(kPath, "[Form1]\r\nTop=7\r\n");  // later changes on disk are not seen
    EXPECT_EQ(cached.ReadInteger("Form1", "Top", 0), 1);
    fs.Put(kPath, before);

    cached.WriteInteger("Form1", "Top", 2);
    cached.WriteString("TransForm1", "ScrollBar1.Position", "25");
    EXPECT_EQ(cached.ReadInteger("Form1", "Top", 0), 2);  // its own writes are
    EXPECT_EQ(fs.Get(kPath), before);
    EXPECT_EQ(fs.ReplaceCount(), 0);
    cached.UpdateFile();
    EXPECT_EQ(fs.Get(kPath), "; mine\r\n[Form1]\r\nTop=2\r\n\r\n[TransForm1]\r\nScrollBar1.Position=25\r\n");
    EXPECT_EQ(fs.ReplaceCount(), 1);
    cached.UpdateFile();  // nothing pending
    EXPECT_EQ(fs.ReplaceCount(), 1);

    // A refused update keeps the changes pending and the file as it was.
    cached.WriteInteger("Form1", "Top", 3);
    fs.failNextReplaces = 1;
    const std::string saved = *fs.Get(kPath);
    EXPECT_THROW(cached.UpdateFile(), EIniFileException);
    EXPECT_EQ(fs.Get(kPath), saved);
    cached.UpdateFile();
    EXPECT_EQ(TIniFile(fs, kPath).ReadInteger("Form1", "Top", 0), 3);

    // A file it could not read is never replaced.
    fs.SetUnreadable(kPath, true);
    TIniFile blind(fs, kPath, TIniFile::Mode::Cached);
    EXPECT_EQ(blind.ReadInteger("Form1", "Top", -1), -1);
    EXPECT_THROW(blind.WriteInteger("Form1", "Top", 4), EIniFileException);
    EXPECT_NO_THROW(blind.UpdateFile());
    fs.SetUnreadable(kPath, false);
    EXPECT_EQ(TIniFile(fs, kPath).ReadInteger("Form1", "Top", 0), 3);
}

// The document on its own: text that is never edited comes back byte for byte.
TEST(IniDocumentTest, UneditedTextRoundTrips) {
    for (const std::string& text : {kSample, ToLf(kSample), std::string("no ending\r\n[A]\r\nk=v"),
                                    std::string("\r\n\n\r\r\n"), std::string()}) {
        EXPECT_EQ(IniDocument(text).Text(), text);
    }
}

}  // namespace
}  // namespace kes
