/*
 * Checks FilterGuiSettings, which takes the bytes of a settings file and returns only the part
 * that may reach Dear ImGui. A table of hand-written files pins the exact output for each rule:
 * which headers survive, which key values count as in range, and how duplicates, comments, line
 * endings and NUL bytes are handled. It also shows that every kept section is written back with a
 * blank line after it. A random test builds files from a fixed set of pieces to check a size bound
 * and that filtering twice changes nothing. A last test feeds very large files and expects the
 * same short results.
 */
#include "game/settings/gui_settings_filter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace std::string_literals;
using tarn::FilterGuiSettings;

// Each row is a settings file and what of it reaches Dear ImGui.
TEST(GuiSettingsFilter, KeepsOnlyTheGamesWindowsWithSaneKeys) {
  // Each case names itself in what, so a failing row can be found from the trace; file is the
  // input and kept the exact expected output.
  struct Row {
    const char* what;
    std::string file;
    std::string kept;
  };
  // The expected outputs fix the order of kept sections: the first row's Failure section comes out
  // before Debug##Default although the file gives them the other way round. The NUL row uses the s
  // suffix so the string keeps its embedded NULs; a plain literal would end the std::string at the
  // first one.
  const Row rows[] = {
      {"Dear ImGui's own file, as it writes it",
       "[Window][Debug##Default]\nPos=60,60\nSize=400,400\nCollapsed=0\n\n"
       "[Window][Failure]\nPos=575,335\nSize=130,50\nCollapsed=0\n\n",
       "[Window][Failure]\nPos=575,335\nSize=130,50\nCollapsed=0\n\n"
       "[Window][Debug##Default]\nPos=60,60\nSize=400,400\nCollapsed=0\n\n"},
      {"an empty file", "", ""},
      {"other windows and tables, with keys that would suit a kept window",
       "[Window][Other]\nPos=1,1\n[Table][0x00000001,-5]\nColumn 0  Width=3\n"
       "[Table][0x00000001,200000000]\nSize=5,5\n[Window][Success]\nSize=320,100\n",
       "[Window][Success]\nSize=320,100\n\n"},
      // A header that is not kept ends the section before it.
      {"keys after an unknown header",
       "[Window][Success]\nPos=1,2\n[Docking][Data]\nSize=5,5\n[Window]\nCollapsed=1\n",
       "[Window][Success]\nPos=1,2\n\n"},
      {"names that merely resemble",
       "[Window][Failure ]\nPos=1,1\n[Window][failure]\nPos=1,1\n[Window]x[Failure]\nPos=1,1\n"
       "[Window][Failure]]\nPos=1,1\n[Window][Failure###x]\nPos=1,1\n[window][Failure]\nPos=1,1\n"
       " [Window][Failure]\nPos=1,1\n[Window][Failure] \nPos=1,1\n",
       ""},
      {"values at the edges of their ranges",
       "[Window][Success]\nPos=-16384,16384\nSize=16384,0\nCollapsed=1\n",
       "[Window][Success]\nPos=-16384,16384\nSize=16384,0\nCollapsed=1\n\n"},
      // A stale size is the window's to correct: it is in range.
      {"a stale size", "[Window][Failure]\nSize=1,1\n", "[Window][Failure]\nSize=1,1\n\n"},
      {"values out of range or not decimal integers",
       "[Window][Failure]\nPos=-16385,0\nPos=0,16385\nSize=5,-1\nSize=16385,5\n"
       "Size=99999999999999999999,5\nSize=nan,nan\nSize=1e3,5\nSize=+5,5\nSize= 5,5\nSize=5 ,5\n"
       "Size=5,5,5\nSize=5\nSize=,5\nSize=-,5\nPos=0x10,0\nPos=1.5,2\nCollapsed=2\nCollapsed=-1\n"
       "Collapsed=\nCollapsed=1 \nSize =5,5\nsize=5,5\nPos=5,5\xff\n",
       ""},
      {"the later key wins", "[Window][Failure]\nPos=1,1\nPos=2,2\nPos=bad\n",
       "[Window][Failure]\nPos=2,2\n\n"},
      {"a section given twice is the later one, whole",
       "[Window][Failure]\nPos=1,1\nSize=50,50\n[Window][Success]\nPos=3,3\n"
       "[Window][Failure]\nCollapsed=1\n",
       "[Window][Success]\nPos=3,3\n\n[Window][Failure]\nCollapsed=1\n\n"},
      {"a later empty section forgets the earlier one",
       "[Window][Failure]\nPos=1,1\n[Window][Failure]\n", ""},
      {"comments and blank lines", "; a comment\n\n[Window][Failure]\n;Pos=9,9\n\nPos=1,1\n",
       "[Window][Failure]\nPos=1,1\n\n"},
      {"carriage returns, and a last line with no newline",
       "[Window][Failure]\r\nPos=3,4\rSize=7,8", "[Window][Failure]\nPos=3,4\nSize=7,8\n\n"},
      {"the remembered mute, with a bad value and other keys in its section",
       "[Tarn][Sound]\nMuted=2\nMuted=1\nPos=1,1\nMuted=0x1\n[Window][Failure]\nPos=1,1\n",
       "[Window][Failure]\nPos=1,1\n\n[Tarn][Sound]\nMuted=1\n\n"},
      {"a mute given only out of range, or in a section that merely resembles",
       "[Tarn][Sound]\nMuted=-1\nMuted=\nMuted=1 \n[Tarn][sound]\nMuted=1\n[Window][Sound]\n"
       "Muted=1\n[Tarn][Sound]x\nMuted=1\n",
       ""},
      {"NUL bytes",
       "[Window][Failure]\nPos=3,4\0\nSize=7,8\n[Window][Success\0]\nPos=1,1\n"
       "[Window][Debug##Default]\n\0Pos=1,1\n"s,
       "[Window][Failure]\nSize=7,8\n\n"},
  };
  for (const Row& row : rows) {
    // SCOPED_TRACE adds the row's description to any failure reported in this loop body.
    SCOPED_TRACE(row.what);
    EXPECT_EQ(FilterGuiSettings(row.file), row.kept);
  }
}

// Whatever the input, the result is small, holds only kept windows, and is
// its own filtering: read again, it keeps all of itself.
TEST(GuiSettingsFilter, AnyInputGivesASmallCanonicalResult) {
  // The pieces mix real headers, key prefixes, numbers, separators and stray bytes, so random
  // joins form valid-looking lines as well as broken ones. The NUL piece is built with
  // std::string(1, '\0') because a literal "\0" would give an empty string.
  const std::string pieces[] = {"[Window][Failure]",
                                "[Window][Success]",
                                "[Window][Debug##Default]",
                                "[Table][0x1,9]",
                                "[Window][w]",
                                "[Tarn][Sound]",
                                "Muted=",
                                "Pos=",
                                "Size=",
                                "Collapsed=",
                                "1",
                                "-",
                                "0",
                                "16384",
                                ",",
                                "\n",
                                "\r",
                                std::string(1, '\0'),
                                "[",
                                "]",
                                "x"};
  // The fixed seed gives the same 2000 files on every run, so a failure reproduces.
  std::mt19937 rng(20);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  for (int file = 0; file < 2000; ++file) {
    std::string bytes;
    // Each file joins 0 to 199 pieces.
    const int length = static_cast<int>(rng() % 200);
    for (int i = 0; i < length; ++i) bytes += pieces[pick(rng)];
    const std::string kept = FilterGuiSettings(bytes);
    // 300 bytes bounds the output whatever the input; the input is printed on failure.
    ASSERT_LE(kept.size(), 300u) << bytes;
    // Feeding the output back in must return it unchanged.
    ASSERT_EQ(FilterGuiSettings(kept), kept) << bytes;
  }
}

// The worst files inside the read limit: the work grows with the bytes, not
// with the number of sections or the length of a line, and the result stays
// small.
TEST(GuiSettingsFilter, LargeHostileFilesGiveOnlyTheKeptWindows) {
  // Forty thousand distinct unknown windows are all dropped before the one kept section.
  std::string sections;
  for (int i = 0; i < 40'000; ++i) sections += "[Window][w" + std::to_string(i) + "]\nPos=1,1\n";
  std::string repeated;
  // The same Failure header repeats 40,000 times; only its last copy survives, whose Pos is 39999
  // % 9 = 3, giving "Pos=3,1".
  for (int i = 0; i < 40'000; ++i)
    repeated += "[Window][Failure]\nPos=" + std::to_string(i % 9) + ",1\n";
  // A Pos value of 2^20 (1,048,576) digits is out of range and dropped, while the following Size
  // line is still kept.
  const std::string long_line =
      "[Window][Failure]\nPos=" + std::string(1 << 20, '1') + ",1\nSize=9,9\n";
  EXPECT_EQ(FilterGuiSettings(sections + "[Window][Success]\nPos=5,5\n"),
            "[Window][Success]\nPos=5,5\n\n");
  EXPECT_EQ(FilterGuiSettings(repeated),
            "[Window][Failure]\nPos=" + std::to_string(39'999 % 9) + ",1\n\n");
  EXPECT_EQ(FilterGuiSettings(long_line), "[Window][Failure]\nSize=9,9\n\n");
}

}  // namespace
