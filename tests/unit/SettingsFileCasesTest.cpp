// SettingsFileCasesTest.cpp - hostile settings files through whole runs: the fuzzer's seeds and
// every input it ever failed on, and large files made here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SettingsFileCheck.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> FilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SettingsFileCases, FuzzSeedsAndFoundFaultsHold) {
    const fs::path root = KES_FUZZ_DIR;
    size_t seen = 0;
    for (const char* dir : {"corpus", "regressions"}) {
        for (const fs::path& p : FilesIn(root / dir)) {
            EXPECT_EQ(kes::fuzz::CheckSettingsFile(ReadAll(p)), "") << p;
            ++seen;
        }
    }
    EXPECT_GT(seen, 0u) << "no cases under " << root;
}

TEST(SettingsFileCases, LargeAndMalformedFilesHold) {
    std::string manySections;
    for (int i = 0; i < 10000; ++i) manySections += "[S" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    std::string repeatedSection;
    for (int i = 0; i < 2000; ++i) repeatedSection += "[form1]\r\nTop=" + std::to_string(i) + "\r\n";
    std::string invalidUtf8 = "[Form1]\r\nEdit1.Text=C:\\\xC3\x28\xA0\xA1\xFF\xFE.scr\r\n[\xF0\x28\x8C\x28]\r\n\xE2\x82=\xED\xA0\x80\r\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"10,000 sections", manySections + "[Form1]\r\nIdleMouseMinutes.Text=3\r\n"},
        {"one section 2,000 times", repeatedSection},
        {"a value of 3 MB", "[Form1]\r\nEdit1.Text=C:\\" + std::string(3 << 20, 'x') + "\r\n[TransForm1]\r\nTop=5"},
        {"a line of 2 MB without '='", "; " + std::string(2 << 20, ';') + "\n[TransForm1]\nScrollBar1.Position=30\n"},
        {"NULs", std::string("[Form1]\0\r\nEdit1.Text=C:\\a\0b.scr\r\n\0\0\0\r\n[TransForm1\0]\r\nTop=\0", 58)},
        {"lone CRs", "[Form1]\rTop=5\r\rLeft=7\r[TransForm1]\r\nScrollBar1.Position=40\r"},
        {"invalid UTF-8", invalidUtf8},
        {"numbers past every limit",
         "[Form1]\r\nTop=99999999999\r\nLeft=-2147483648\r\nWidth=0x80000000\r\nHeight=$FFFFFFFF\r\n"
         "IdleMouseMinutes.Text=4294967296\r\nPwrFailDelay1.Text=2147483647\r\nComboBox2.Text=FFFFFFFFFF\r\n"
         "ComboBox1.Text=Ctrl+Alt+Shift+F24\r\n[TransForm1]\r\nScrollBar1.Position=-2147483648\r\n"
         "Width=-2147483648\r\nHeight=2147483647\r\n"},
        {"quotes and blanks", "[Form1]\r\nEdit1.Text=  \"C:\\x.scr\"  \r\nComboBox1.Text='F6'\r\nComboBox2.Text=\"\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(kes::fuzz::CheckSettingsFile(c.text), "") << c.what;
}

}  // namespace
