#include "game/settings/gui_settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "game/settings/gui_settings_filter.h"
#include "game/settings/settings_file.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Settings of one of the game's windows, in Dear ImGui's format.
const std::string kSettings = "[Window][Failure]\nPos=10,20\nSize=300,200\nCollapsed=0\n\n";

// Dear ImGui's heap, counted: the bytes it holds and the most it held.
struct GuiHeap {
  std::size_t live = 0;
  std::size_t peak = 0;
};

// Each block carries its size in front of it, so that its release is counted.
constexpr std::size_t kBlockHeader = alignof(std::max_align_t);

void* CountedAlloc(std::size_t size, void* user) {
  auto* heap = static_cast<GuiHeap*>(user);
  auto* block = static_cast<unsigned char*>(std::malloc(size + kBlockHeader));
  if (block == nullptr) return nullptr;
  std::memcpy(block, &size, sizeof size);
  heap->live += size;
  heap->peak = std::max(heap->peak, heap->live);
  return block + kBlockHeader;
}

void CountedFree(void* pointer, void* user) {
  if (pointer == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kBlockHeader;
  std::size_t size = 0;
  std::memcpy(&size, block, sizeof size);
  static_cast<GuiHeap*>(user)->live -= size;
  std::free(block);
}

// A fresh temporary folder and a GUI context of its own, with the settings
// file "imgui.ini" in that folder.
struct GuiSettings : testing::Test {
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "gui_settings_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = tarn::GuiSettingsFile{.path = (folder / "imgui.ini").string()};
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(640, 480);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  }

  void TearDown() override {
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
    fs::remove_all(folder);
  }

  // Starts a row of a table afresh: a new folder and GUI context, the row's
  // set-up of the folder, then the settings file loaded as the engine loads
  // it.
  void StartRow(const std::function<void(GuiSettings&)>& make) {
    TearDown();
    SetUp();
    make(*this);
    file.Load();
  }

  // Runs GUI frames of a second each, showing the window "Success", until the
  // GUI asks for its settings to be saved (a few seconds after the window
  // sized itself), then saves as the engine does.
  void SaveAfterAWindowAppears() {
    ImGuiIO& io = ImGui::GetIO();
    for (int frame = 0; frame < 20 && !io.WantSaveIniSettings; ++frame) {
      io.DeltaTime = 1.0f;
      ImGui::NewFrame();
      ImGui::Begin("Success");
      ImGui::Text("settings to save");
      ImGui::End();
      ImGui::Render();
    }
    ASSERT_TRUE(io.WantSaveIniSettings);
    file.SaveIfWanted();
    EXPECT_FALSE(io.WantSaveIniSettings);
  }

  // The settings the GUI holds, as it would save them.
  static std::string Held() { return ImGui::SaveIniSettingsToMemory(); }

  fs::path In(const std::string& name) const { return folder / name; }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // The names in the folder, sorted, to show that no temporary file is left.
  std::string Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.insert(entry.path().filename().string());
    std::string joined;
    for (const std::string& name : names) joined += name + " ";
    return joined;
  }

  fs::path folder;
  tarn::GuiSettingsFile file;
  ImGuiContext* previous = nullptr;
  ImGuiContext* context = nullptr;
};

// Each row leaves "imgui.ini" as something; the GUI must take its settings
// only from a regular file within the bound, and the load must return (a
// FIFO would block an ordinary open until someone wrote to it).
TEST_F(GuiSettings, LoadsOnlyASmallRegularFile) {
  const std::string padding = "; " + std::string(tarn::kGuiSettingsLargest, 'x') + "\n";
  struct Row {
    const char* what;
    std::function<void(GuiSettings&)> make;
    bool loaded;
  };
  const Row rows[] = {
      {"a regular file", [](GuiSettings& t) { Write(t.In("imgui.ini"), kSettings); }, true},
      {"exactly the largest size",
       [](GuiSettings& t) {
         Write(t.In("imgui.ini"),
               kSettings + "; " +
                   std::string(tarn::kGuiSettingsLargest - kSettings.size() - 3, 'x') + "\n");
         ASSERT_EQ(fs::file_size(t.In("imgui.ini")), tarn::kGuiSettingsLargest);
       },
       true},
      // Dear ImGui parses what it is given line by line and skips what it
      // does not know.
      {"settings, then random bytes",
       [](GuiSettings& t) {
         std::mt19937 rng(7);
         std::string bytes = kSettings;
         for (int i = 0; i < 100'000; ++i) bytes += static_cast<char>(rng());
         Write(t.In("imgui.ini"), bytes);
       },
       true},
      {"no file", [](GuiSettings&) {}, false},
      // Ignored whole, not cut at the bound: the settings come first.
      {"one byte larger than the largest",
       [](GuiSettings& t) {
         Write(t.In("imgui.ini"),
               kSettings + "; " +
                   std::string(tarn::kGuiSettingsLargest - kSettings.size() - 2, 'x') + "\n");
       },
       false},
      {"50 MB of random bytes",
       [](GuiSettings& t) {
         std::mt19937 rng(50);
         std::string bytes(50'000'000, '\0');
         for (char& b : bytes) b = static_cast<char>(rng());
         Write(t.In("imgui.ini"), kSettings + bytes);
       },
       false},
      {"a link to a file",
       [](GuiSettings& t) {
         Write(t.In("decoy"), kSettings);
         fs::create_symlink("decoy", t.In("imgui.ini"));
       },
       false},
      {"a dangling link", [](GuiSettings& t) { fs::create_symlink("nowhere", t.In("imgui.ini")); },
       false},
      {"a FIFO", [](GuiSettings& t) { ASSERT_EQ(mkfifo(t.In("imgui.ini").c_str(), 0600), 0); },
       false},
      {"a folder", [](GuiSettings& t) { fs::create_directory(t.In("imgui.ini")); }, false},
      {"a device", [](GuiSettings& t) { fs::create_symlink("/dev/zero", t.In("imgui.ini")); },
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartRow(row.make);
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
    EXPECT_EQ(Held().find("[Window][Failure]") != std::string::npos, row.loaded)
        << Held().substr(0, 200);
  }
}

// Each row leaves "imgui.ini" as something before a save. The save must
// replace it with a regular file holding the settings, and touch nothing it
// pointed to; no temporary file is left behind.
TEST_F(GuiSettings, ASaveReplacesWhateverIsThereAndFollowsNoLink) {
  struct Row {
    const char* what;
    std::function<void(GuiSettings&)> make;
    std::function<void(GuiSettings&)> check;
    const char* names;
  };
  const Row rows[] = {
      {"no file", [](GuiSettings&) {}, [](GuiSettings&) {}, "imgui.ini "},
      {"an old file", [](GuiSettings& t) { Write(t.In("imgui.ini"), "old"); }, [](GuiSettings&) {},
       "imgui.ini "},
      {"a link to a decoy",
       [](GuiSettings& t) {
         Write(t.In("decoy"), "the decoy's own bytes");
         fs::create_symlink("decoy", t.In("imgui.ini"));
       },
       [](GuiSettings& t) { EXPECT_EQ(Contents(t.In("decoy")), "the decoy's own bytes"); },
       "decoy imgui.ini "},
      {"a dangling link",
       [](GuiSettings& t) { fs::create_symlink(t.In("target"), t.In("imgui.ini")); },
       [](GuiSettings& t) { EXPECT_FALSE(fs::exists(t.In("target"))); }, "imgui.ini "},
      {"a FIFO", [](GuiSettings& t) { ASSERT_EQ(mkfifo(t.In("imgui.ini").c_str(), 0600), 0); },
       [](GuiSettings&) {}, "imgui.ini "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartRow(row.make);
    testing::internal::CaptureStderr();
    SaveAfterAWindowAppears();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(In("imgui.ini"))));
    EXPECT_EQ(Contents(In("imgui.ini")), tarn::FilterGuiSettings(Held()));
    EXPECT_NE(Contents(In("imgui.ini")).find("[Window][Success]"), std::string::npos);
    row.check(*this);
    EXPECT_EQ(Names(), row.names);
  }
}

// A save that cannot be made leaves what was there as it was, removes its
// new file, and is said once, not at every later save.
TEST_F(GuiSettings, AFailedSaveIsSaidOnceAndChangesNothing) {
  struct Row {
    const char* what;
    std::function<void(GuiSettings&)> make;
    const char* reason;
    const char* names;
  };
  const Row rows[] = {
      {"a folder in the way",
       [](GuiSettings& t) {
         fs::create_directory(t.In("imgui.ini"));
         Write(t.In("imgui.ini") / "inside", "kept");
       },
       "cannot rename the new file over it: Is a directory", "imgui.ini "},
      {"no folder to write in",
       [](GuiSettings& t) { t.file.path = (t.In("missing") / "imgui.ini").string(); },
       "cannot make a new file beside it: No such file or directory", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartRow(row.make);
    testing::internal::CaptureStderr();
    SaveAfterAWindowAppears();
    ImGui::MarkIniSettingsDirty();  // a second save, a few seconds later
    SaveAfterAWindowAppears();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said,
              "tarn: cannot save the window settings in " + file.path + ": " + row.reason + "\n");
    EXPECT_EQ(Names(), row.names);
    if (fs::is_directory(In("imgui.ini"))) {
      EXPECT_EQ(Contents(In("imgui.ini") / "inside"), "kept");
    }
  }
}

// A save stopped by a signal just before its rename (the latest moment it
// can be stopped) leaves the old file whole.
TEST_F(GuiSettings, ASaveKilledBeforeItsRenameLeavesTheOldFileWhole) {
  Write(In("imgui.ini"), kSettings);
  const std::string path = In("imgui.ini").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tarn::ReplaceFile(path, "[Window][New]\n", [] { std::raise(SIGKILL); });
    std::_Exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(Contents(In("imgui.ini")), kSettings);
}

// Dear ImGui's own file handling stays off: no save when the context goes,
// and nothing of a file once KeepNoFile has been called.
TEST_F(GuiSettings, KeepNoFileForgetsWhatWasLoadedAndSavesNothing) {
  Write(In("imgui.ini"), kSettings);
  file.Load();
  ASSERT_NE(Held().find("[Window][Failure]"), std::string::npos);
  file.KeepNoFile();
  EXPECT_EQ(Held().find("[Window][Failure]"), std::string::npos);
  SaveAfterAWindowAppears();
  EXPECT_EQ(Contents(In("imgui.ini")), kSettings);
}

// Files that Dear ImGui's own parser would trust to its ruin (a negative or
// huge column count crashes it or takes gigabytes; tens of thousands of
// sections take seconds), and other hostile content: each goes through the
// game's load and its first frame with the outcome window up, on no more of
// the GUI's heap than with no file at all, and leaves only kept windows,
// which are all that the first save writes back.
TEST_F(GuiSettings, HostileFilesReachTheFirstFrameWithTheMemoryOfNoFile) {
  const auto many = [](int count, const std::function<std::string(int)>& section) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += section(i);
    return bytes;
  };
  std::mt19937 rng(20);
  std::string random_bytes(tarn::kGuiSettingsLargest, '\0');
  for (char& b : random_bytes) b = static_cast<char>(rng());
  const std::string rows[][2] = {
      {"no file", ""},
      {"a negative column count", "[Table][0x00000001,-5]\n"},
      {"200 million columns", "[Table][0x00000001,200000000]\n"},
      {"eight tables of 100 million columns",
       many(8,
            [](int i) { return "[Table][0x0000000" + std::to_string(i + 1) + ",100000000]\n"; })},
      {"40,000 windows",
       many(40'000, [](int i) { return "[Window][w" + std::to_string(i) + "]\nPos=1,1\n"; })},
      {"the outcome window 40,000 times",
       many(40'000,
            [](int i) { return "[Window][Failure]\nPos=" + std::to_string(i % 9) + ",9\n"; })},
      {"a stale size", "[Window][Failure]\nSize=1,1\n"},
      {"huge, negative and NaN values",
       "[Window][Failure]\nPos=-2147483648,99999999999\nSize=-5,-5\nSize=nan,inf\n"
       "Collapsed=123456789\n"},
      {"NUL bytes and no last newline", "[Window][Failure]\0\nPos=1,1\0[Window]"s},
      {"a line of 1 MiB",
       "[Window][Failure]\nPos=" + std::string(tarn::kGuiSettingsLargest - 40, '9')},
      {"1 MiB of random bytes", random_bytes},
  };
  std::size_t no_file_bytes = 0;
  for (const auto& [what, bytes] : rows) {
    SCOPED_TRACE(what);
    ASSERT_LE(bytes.size(), tarn::kGuiSettingsLargest);
    // A context whose every allocation is counted, from its start to its end.
    TearDown();
    GuiHeap heap;
    ImGuiMemAllocFunc alloc_func = nullptr;
    ImGuiMemFreeFunc free_func = nullptr;
    void* user_data = nullptr;
    ImGui::GetAllocatorFunctions(&alloc_func, &free_func, &user_data);
    ImGui::SetAllocatorFunctions(CountedAlloc, CountedFree, &heap);
    SetUp();
    if (what != std::string("no file")) Write(In("imgui.ini"), bytes);
    const std::size_t before = heap.live;
    heap.peak = heap.live;
    file.Load();
    ImGuiIO& io = ImGui::GetIO();
    io.DeltaTime = 1.0f / 60;
    ImGui::NewFrame();
    ImGui::OpenPopup("Failure");
    if (ImGui::BeginPopupModal("Failure")) {
      ImGui::Text("Signal Lost!");
      ImGui::Button("Try Again");
      ImGui::EndPopup();
    }
    ImGui::Render();
    const std::size_t grown = heap.peak - before;
    const std::string held = Held();
    // The first save writes back only what was kept.
    io.WantSaveIniSettings = true;
    file.SaveIfWanted();
    const std::string saved = Contents(In("imgui.ini"));
    TearDown();
    ImGui::SetAllocatorFunctions(alloc_func, free_func, user_data);
    SetUp();
    if (what == std::string("no file")) no_file_bytes = grown;
    // What three windows' settings take, and the kept text's copy.
    EXPECT_LE(grown, no_file_bytes + 4096) << "no file: " << no_file_bytes;
    EXPECT_EQ(held.find("[Table]"), std::string::npos);
    EXPECT_EQ(tarn::FilterGuiSettings(held).size(), held.size()) << held;
    EXPECT_EQ(tarn::FilterGuiSettings(saved), saved);
    EXPECT_NE(saved.find("[Window][Failure]"), std::string::npos);
  }
}

// A save killed before its rename leaves its new file; the next start removes
// it, while everything else in the folder that
// only looks like one is left: a link, a folder, a FIFO, a file of another
// user, other names, and the new file of a save still running.
TEST_F(GuiSettings, LeftoversOfDeadSavesAreRemovedAndNothingElse) {
  Write(In("imgui.ini"), kSettings);
  const std::string path = In("imgui.ini").string();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    tarn::ReplaceFile(path, "[Window][Failure]\nPos=1,1\n", [] { std::raise(SIGKILL); });
    std::_Exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(Names().size(), std::string(".imgui.ini.XXXXXX imgui.ini ").size()) << Names();

  Write(In(".imgui.ini.Ab3xY9"), "another leftover");
  fs::create_symlink("target", In(".imgui.ini.link01"));
  Write(In("target"), "a link's target");
  fs::create_directory(In(".imgui.ini.folder"));
  ASSERT_EQ(mkfifo(In(".imgui.ini.fifo01").c_str(), 0600), 0);
  for (const char* name : {".imgui.ini.abc12", ".imgui.ini.abc1234", ".imgui.ini.ab-123",
                           "imgui.ini.abc123", ".other.ini.abc123", ".imgui.ini.abc123~"}) {
    Write(In(name), "a name that merely looks like one");
  }
  // A save in progress holds a lock on its new file.
  Write(In(".imgui.ini.saving"), "a save in progress");
  const int saving = open(In(".imgui.ini.saving").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(saving, 0);
  ASSERT_EQ(flock(saving, LOCK_EX), 0);
  std::string kept_names =
      ".imgui.ini.ab-123 .imgui.ini.abc12 .imgui.ini.abc1234 .imgui.ini.abc123~ .imgui.ini.fifo01 "
      ".imgui.ini.folder .imgui.ini.link01 .imgui.ini.saving .other.ini.abc123 ";
  // Root can give a file away: then one of another user is left too.
  const bool as_root = geteuid() == 0;
  if (as_root) {
    Write(In(".imgui.ini.nobody"), "another user's");
    ASSERT_EQ(chown(In(".imgui.ini.nobody").c_str(), 65534, 65534), 0);
    kept_names =
        ".imgui.ini.ab-123 .imgui.ini.abc12 .imgui.ini.abc1234 .imgui.ini.abc123~ "
        ".imgui.ini.fifo01 .imgui.ini.folder .imgui.ini.link01 .imgui.ini.nobody "
        ".imgui.ini.saving .other.ini.abc123 ";
  }
  const std::string others = "imgui.ini imgui.ini.abc123 target ";

  file.Load();
  EXPECT_EQ(Names(), kept_names + others);
  EXPECT_EQ(Contents(In("target")), "a link's target");
  EXPECT_EQ(Held(), kSettings);

  // A save looks at no other entry of the folder: a leftover that appeared
  // since waits for the next start.
  Write(In(".imgui.ini.zzzzzz"), "a leftover of another game");
  SaveAfterAWindowAppears();
  EXPECT_TRUE(fs::exists(In(".imgui.ini.zzzzzz")));
  file.Load();
  EXPECT_EQ(Names(), kept_names + others);
  close(saving);
}

// A start looks at no more than so many leftover-named entries, however many
// the folder holds; those it removed make room for the rest at later starts.
TEST_F(GuiSettings, AStartLooksAtABoundedNumberOfLeftovers) {
  constexpr std::size_t kMore = 10;
  for (std::size_t i = 0; i < tarn::kLeftoversLookedAt + kMore; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, ".imgui.ini.%06zu", i);
    Write(In(name), "a leftover");
  }
  const auto count = [this] {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
  };
  file.Load();
  EXPECT_EQ(count(), kMore);
  file.Load();
  EXPECT_EQ(count(), 0u);
}

// A save changes the file's contents alone: the new file gets the old one's
// permission bits, while what the name led to before keeps its own (a hard
// link to the old file keeps the old contents; a link's target is left).
TEST_F(GuiSettings, ASaveKeepsThePermissionsOfTheFileItReplaces) {
  struct Row {
    const char* what;
    std::function<void(GuiSettings&)> make;
    mode_t mode;  // the saved file's permission bits
  };
  const auto file_of_mode = [](mode_t mode) {
    return [mode](GuiSettings& t) {
      Write(t.In("imgui.ini"), kSettings);
      ASSERT_EQ(chmod(t.In("imgui.ini").c_str(), mode), 0);
    };
  };
  const Row rows[] = {
      {"no file", [](GuiSettings&) {}, 0600},
      {"a file of mode 0600", file_of_mode(0600), 0600},
      {"a file of mode 0664", file_of_mode(0664), 0664},
      {"a file of mode 0444", file_of_mode(0444), 0444},
      {"a file of mode 0640 with a hard link",
       [&](GuiSettings& t) {
         file_of_mode(0640)(t);
         fs::create_hard_link(t.In("imgui.ini"), t.In("hard_link"));
       },
       0640},
      {"a link to a file of mode 0666",
       [](GuiSettings& t) {
         Write(t.In("decoy"), kSettings);
         ASSERT_EQ(chmod(t.In("decoy").c_str(), 0666), 0);
         fs::create_symlink("decoy", t.In("imgui.ini"));
       },
       0600},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    StartRow(row.make);
    testing::internal::CaptureStderr();
    SaveAfterAWindowAppears();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    struct stat saved {};
    ASSERT_EQ(lstat(In("imgui.ini").c_str(), &saved), 0);
    ASSERT_TRUE(S_ISREG(saved.st_mode));
    EXPECT_EQ(saved.st_mode & 07777, row.mode);
    EXPECT_NE(Contents(In("imgui.ini")).find("[Window][Success]"), std::string::npos);
    if (fs::exists(In("hard_link"))) {
      EXPECT_EQ(Contents(In("hard_link")), kSettings);
    }
    if (fs::exists(In("decoy"))) {
      EXPECT_EQ(fs::status(In("decoy")).permissions(), fs::perms(0666));
    }
  }
}

}  // namespace
