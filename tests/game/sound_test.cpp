// The game's sound as data: the synthesised clips, the mixer the device's
// callback runs, the hiss's level, the remembered mute, and what a frame of
// the real engine hands the mixer (under SDL's dummy audio driver).
#include <gtest/gtest.h>

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/desktop/command_line.h"
#include "game/frame/engine.h"
#include "game/settings/gui_settings_filter.h"
#include "game/settings/sound_settings.h"
#include "game/sound/sound.h"
#include "game/sound/sound_mixer.h"
#include "game/sound/sound_synth.h"
#include "tests/game/play_fixture.h"

namespace {

using tarn::SoundCue;
using tarn::SoundMixer;

// Gives the largest absolute sample, or 0 for an empty vector. The tests compare it with the peak
// and ceiling constants.
float Peak(const std::vector<float>& samples) {
  float peak = 0.0f;
  for (const float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

// Counts neighbouring pairs where exactly one sample is negative, with zero counting as
// non-negative. A lower-pitched clip of similar length crosses zero fewer times.
int SignChanges(const std::vector<float>& samples) {
  int changes = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    changes += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
  }
  return changes;
}

std::vector<float> MixBuffer(SoundMixer& mixer, std::size_t count) {
  // 123 is far above any peak the tests allow, so a skipped sample breaks the silence and sum
  // checks below.
  std::vector<float> out(count, 123.0f);  // every sample must be written
  mixer.Mix(out.data(), count);
  return out;
}

TEST(SoundSynth, EveryClipIsShortQuietAndStartsAndEndsAtZero) {
  struct Row {
    SoundCue cue;
    float peak;
    double longest_seconds;
  };
  // Each cue is paired with the exact peak it must reach and a length bound in seconds. At
  // kSoundRate, 0.05 s caps each click's sample count.
  const Row rows[] = {
      {SoundCue::kClockwiseTurn, tarn::kTurnPeak, 0.05},
      {SoundCue::kCounterClockwiseTurn, tarn::kTurnPeak, 0.05},
      {SoundCue::kSuccess, tarn::kOutcomePeak, 1.0},
      {SoundCue::kFailure, tarn::kOutcomePeak, 1.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.cue));
    const std::vector<float> clip = tarn::SynthesizeCue(row.cue);
    // Requiring more than 100 samples rules out an empty clip before front() and back() are read.
    ASSERT_GT(clip.size(), 100u);
    EXPECT_LE(clip.size(), static_cast<std::size_t>(row.longest_seconds * tarn::kSoundRate));
    // Exact zeros at both ends mean that starting or ending a clip adds no step to the mix.
    EXPECT_EQ(clip.front(), 0.0f);
    EXPECT_EQ(clip.back(), 0.0f);
    EXPECT_NEAR(Peak(clip), row.peak, 1e-6f);
    EXPECT_TRUE(std::all_of(clip.begin(), clip.end(), [](float s) { return std::isfinite(s); }));
    // Every clip at its loudest, the hiss at its loudest beside it, stays
    // under the ceiling: the clamp is for a pile of clicks only.
    EXPECT_LE(row.peak + tarn::kTurnPeak + tarn::kHissPeak, tarn::kSoundCeiling);
  }
}

TEST(SoundSynth, TheCounterClockwiseClickIsTheLowerOne) {
  const std::vector<float> cw = tarn::SynthesizeCue(SoundCue::kClockwiseTurn);
  const std::vector<float> ccw = tarn::SynthesizeCue(SoundCue::kCounterClockwiseTurn);
  // The clicks must differ at all before the zero-crossing comparison says anything.
  ASSERT_NE(cw, ccw);
  EXPECT_LT(SignChanges(ccw), SignChanges(cw));
}

// With nothing posted and no hiss, every buffer is written as exact zeros, buffer after buffer.
TEST(SoundMixer, AtRestEveryBufferIsSilence) {
  SoundMixer mixer;
  for (int i = 0; i < 3; ++i) {
    const std::vector<float> out = MixBuffer(mixer, 512);
    EXPECT_EQ(Peak(out), 0.0f);
  }
}

TEST(SoundMixer, TwoSoundsAtOnceAreTheirSumAndNeverClip) {
  SoundMixer mixer;
  // clips is indexed by cue value, and the test reads clips[0] as the clockwise click it posts.
  const std::vector<float>& click = mixer.clips[0];
  const std::vector<float>& figure = mixer.clips[static_cast<std::size_t>(SoundCue::kSuccess)];
  ASSERT_TRUE(mixer.Post(SoundCue::kClockwiseTurn));
  ASSERT_TRUE(mixer.Post(SoundCue::kSuccess));
  // The buffer runs 100 samples past the longer clip, so its tail must be silence once both voices
  // end.
  const std::vector<float> out = MixBuffer(mixer, figure.size() + 100);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float a = i < click.size() ? click[i] : 0.0f;
    const float b = i < figure.size() ? figure[i] : 0.0f;
    // Exact float equality means that while the sum stays under the ceiling, the voices are added
    // with no gain, limiting or rounding of their own.
    ASSERT_EQ(out[i], a + b) << i;
  }
  EXPECT_LT(Peak(out), tarn::kSoundCeiling);
}

TEST(SoundMixer, APileOfSoundsIsHeldAtTheCeiling) {
  SoundMixer mixer;
  // kVoices + 3 success figures are posted before any mixing. Whatever happens to the surplus, the
  // summed peak must be cut to exactly kSoundCeiling.
  for (std::size_t i = 0; i < SoundMixer::kVoices + 3; ++i) mixer.Post(SoundCue::kSuccess);
  const std::vector<float> out = MixBuffer(mixer, 20000);
  EXPECT_EQ(Peak(out), tarn::kSoundCeiling);
}

TEST(SoundMixer, MuteFadesTheBufferOutStopsWhatPlaysAndUnmuteBringsNoneBack) {
  SoundMixer mixer;
  mixer.Post(SoundCue::kFailure);
  // This first buffer shows the failure figure is playing before the mute.
  EXPECT_GT(Peak(MixBuffer(mixer, 512)), 0.0f);
  mixer.SetMuted(true);
  const std::vector<float> fading = MixBuffer(mixer, 512);
  // The first samples fade out (no click of its own); the rest is silence.
  EXPECT_EQ(Peak(std::vector<float>(fading.begin() + tarn::kMuteFade, fading.end())), 0.0f);
  EXPECT_EQ(Peak(MixBuffer(mixer, 512)), 0.0f);
  // A cue posted while muted is never heard, not even once unmuted.
  mixer.Post(SoundCue::kClockwiseTurn);
  EXPECT_EQ(Peak(MixBuffer(mixer, 512)), 0.0f);
  mixer.SetMuted(false);
  EXPECT_EQ(Peak(MixBuffer(mixer, 512)), 0.0f);
  // Only a cue posted after unmuting is heard.
  mixer.Post(SoundCue::kClockwiseTurn);
  EXPECT_GT(Peak(MixBuffer(mixer, 512)), 0.0f);
}

TEST(SoundMixer, TheHissSwellsAndStopsWithoutAStep) {
  SoundMixer mixer;
  mixer.SetHiss(1.0f);
  const std::vector<float> first = MixBuffer(mixer, 512);
  // The first sample after SetHiss(1.0) is below 1% of kHissPeak, so the hiss ramps up rather than
  // jumping in.
  EXPECT_LT(std::abs(first[0]), tarn::kHissPeak * 0.01f);
  std::vector<float> full;
  // After eleven buffers of 512 samples the hiss must be above half its peak and never above the
  // peak.
  for (int i = 0; i < 10; ++i) full = MixBuffer(mixer, 512);
  EXPECT_GT(Peak(full), tarn::kHissPeak * 0.5f);
  EXPECT_LE(Peak(full), tarn::kHissPeak);
  mixer.SetHiss(0.0f);
  const std::vector<float> stopping = MixBuffer(mixer, 512);
  // The buffer right after SetHiss(0.0) still carries sound, so the stop is a fade. Twenty buffers
  // later it is exact silence.
  EXPECT_GT(Peak(stopping), 0.0f);
  for (int i = 0; i < 20; ++i) MixBuffer(mixer, 512);
  EXPECT_EQ(Peak(MixBuffer(mixer, 512)), 0.0f);
}

TEST(SoundMixer, AFullRingDropsCuesInsteadOfWaiting) {
  SoundMixer mixer;
  // kQueue posts with no mixing in between fill the ring. The next post returns false at once
  // instead of blocking.
  for (std::uint32_t i = 0; i < SoundMixer::kQueue; ++i) ASSERT_TRUE(mixer.Post(SoundCue::kSuccess));
  EXPECT_FALSE(mixer.Post(SoundCue::kSuccess));
  // Mixing only 16 samples frees room for a post again.
  MixBuffer(mixer, 16);
  EXPECT_TRUE(mixer.Post(SoundCue::kSuccess));
}

TEST(Sound, TheHissLivesInTheLastQuarterUnlessTheLevelIsOver) {
  struct Row {
    float loss;
    bool quiet;
    float level;
  };
  // Each row is loss, quiet, then the expected level. At 0.75 and below the level is 0; at 0.875
  // it is 0.5 and at 1.0 it is 1, points on a straight rise. Quiet forces 0 even at full loss.
  const Row rows[] = {{0.0f, false, 0.0f},  {0.5f, false, 0.0f}, {0.75f, false, 0.0f},
                      {0.875f, false, 0.5f}, {1.0f, false, 1.0f}, {1.0f, true, 0.0f},
                      {0.9f, true, 0.0f}};
  for (const Row& row : rows) {
    EXPECT_FLOAT_EQ(tarn::HissLevel(row.loss, row.quiet), row.level)
        << row.loss << " " << row.quiet;
  }
}

TEST(Sound, OnlyMuteIsReadFromTheCommandLine) {
  // std::string buffers supply the writable char* that argv needs. --mute comes after an
  // unrecognised flag, so both position and the ignored flag are covered.
  std::string name = "tarn", mute = "--mute", other = "--other";
  char* with[] = {name.data(), other.data(), mute.data()};
  char* without[] = {name.data(), other.data()};
  EXPECT_TRUE(tarn::ReadCommandLine(3, with).mute);
  EXPECT_FALSE(tarn::ReadCommandLine(2, without).mute);
}

// The mute goes through the same path as the windows' places: Dear ImGui
// writes it, the filter keeps it, Dear ImGui reads it at the next start.
TEST(SoundSettings, AMuteIsRememberedThroughTheFilteredSettingsFile) {
  struct Row {
    bool muted;
    std::string file_tail;  // appended to what was saved
    bool section_kept;
    bool read_back;
  };
  // file_tail is appended to the saved file before filtering. A valid later section overrides the
  // saved one, and an unmuted save writes no section. Muted=2 removes every [Tarn][Sound] section,
  // the saved one too. Malformed values, and Muted lines under other headers, are not read.
  const Row rows[] = {
      {true, "", true, true},
      {false, "", false, false},  // an unmuted game's file is as it always was
      {false, "[Tarn][Sound]\nMuted=1\n", true, true},
      {true, "[Tarn][Sound]\nMuted=0\n", true, false},
      {true, "[Tarn][Sound]\nMuted=2\n", false, false},  // the later section, whole
      {false, "[Tarn][Sound]\nMuted=yes\nMuted= 1\n", false, false},
      {false, "[Tarn][Other]\nMuted=1\n[Window][Tarn]\nMuted=1\n", false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file_tail);
    std::string file;
    {
      // The writing context is destroyed before a second one reads the filtered text, so the read
      // starts with none of the writer's state.
      ImGuiContext* context = ImGui::CreateContext();
      tarn::SoundSettings settings{.muted = row.muted};
      tarn::AddSoundSettingsHandler(settings);
      std::size_t size = 0;
      const char* text = ImGui::SaveIniSettingsToMemory(&size);
      file = tarn::FilterGuiSettings(std::string(text, size) + row.file_tail);
      ImGui::DestroyContext(context);
    }
    EXPECT_EQ(file.find("[Tarn][Sound]") != std::string::npos, row.section_kept);
    ImGuiContext* context = ImGui::CreateContext();
    tarn::SoundSettings settings{};
    tarn::AddSoundSettingsHandler(settings);
    // An empty file is not loaded, and settings keeps its default of unmuted.
    if (!file.empty()) ImGui::LoadIniSettingsFromMemory(file.data(), file.size());
    EXPECT_EQ(settings.muted, row.read_back);
    ImGui::DestroyContext(context);
  }
}

// The real frame step under SDL's dummy audio driver, which opens a device
// that hears nothing: what the frame posts is read from the mixer's ring.
struct FrameSound : ::testing::Test {
  // Steps one 16 ms frame on a 5×5 pattern board, so the counts each test takes start after that
  // frame's posts.
  void SetUp() override {
    tarn::testing::PrepareEngine(engine);
    tarn::testing::SetPatternBoard(*app, 5, 5);
    tarn::testing::StepFrame(engine, *app, 16);
  }

  // The cues posted since `from`, in order.
  std::vector<SoundCue> PostedSince(std::uint32_t from) const {
    const SoundMixer& mixer = *engine.sound.mixer;
    std::vector<SoundCue> cues;
    // i % kQueue maps the running write counter to its slot in the ring.
    for (std::uint32_t i = from; i != mixer.queue_written.load(); ++i) {
      cues.push_back(static_cast<SoundCue>(mixer.queue[i % SoundMixer::kQueue].load()));
    }
    return cues;
  }

  // Gives the total number of cues posted so far; the tests compare it before and after frames.
  std::uint32_t Written() const { return engine.sound.mixer->queue_written.load(); }

  // The engine is declared before app, so it is built first, since members are initialised in
  // declaration order.
  tarn::Engine engine{"tarn", 1280, 720};
  std::unique_ptr<tarn::App> app = tarn::testing::MakeLevel0App(9);
};

TEST_F(FrameSound, EachTurnOnTheGridIsHeardAndNothingElse) {
  // A non-zero device means the dummy driver did open one, so cues really go to the mixer.
  ASSERT_NE(engine.sound.device, 0u);
  const std::uint32_t start = Written();
  app->cursor = tarn::Pos{1, 1};
  tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);
  tarn::testing::StepFrame(engine, *app, 16);
  // A right press and the space key in one frame each post a counter-clockwise turn.
  tarn::testing::PushButton(SDL_BUTTON_RIGHT, 0, 0);
  tarn::testing::PushKey(SDLK_SPACE);
  tarn::testing::StepFrame(engine, *app, 16);
  // A press off the grid turns nothing and is not heard.
  app->cursor = tarn::Pos{-1, 0};
  tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);
  tarn::testing::StepFrame(engine, *app, 16);
  EXPECT_EQ(PostedSince(start),
            (std::vector<SoundCue>{SoundCue::kClockwiseTurn, SoundCue::kCounterClockwiseTurn,
                                   SoundCue::kCounterClockwiseTurn}));
}

TEST_F(FrameSound, MKeyMutesAtOnceAndTheMutedGamePostsNothing) {
  const std::uint32_t start = Written();
  tarn::testing::PushKey(SDLK_m);
  tarn::testing::StepFrame(engine, *app, 16);
  // One press of M sets the engine's flag, the mixer's atomic flag and the saved setting, all in
  // the same frame.
  EXPECT_TRUE(engine.sound.muted);
  EXPECT_TRUE(engine.sound.mixer->muted.load());
  EXPECT_TRUE(engine.sound.settings.muted);
  app->cursor = tarn::Pos{1, 1};
  tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);
  tarn::testing::StepFrame(engine, *app, 16);
  // A grid turn while muted adds nothing to the ring.
  EXPECT_EQ(Written(), start);
  tarn::testing::PushKey(SDLK_m);
  // M and a press in the same frame: the posted click shows the unmute takes effect before the
  // press is handled.
  tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);
  tarn::testing::StepFrame(engine, *app, 16);
  EXPECT_FALSE(engine.sound.mixer->muted.load());
  EXPECT_EQ(PostedSince(start), std::vector<SoundCue>{SoundCue::kClockwiseTurn});
}

TEST_F(FrameSound, EachOutcomeWindowIsHeardOnceWhenItOpens) {
  // The board is set up so that one clockwise turn at (2, 2) solves it. The test then expects
  // Success after five frames.
  tarn::testing::SetStraightBoard(*app, 5, 5, tarn::Pos{2, 2});
  tarn::testing::StepFrame(engine, *app, 16);
  const std::uint32_t start = Written();
  app->cursor = tarn::Pos{2, 2};
  tarn::testing::PushButton(SDL_BUTTON_LEFT, 0, 0);
  for (int i = 0; i < 5; ++i) tarn::testing::StepFrame(engine, *app, 16);
  EXPECT_TRUE(tarn::testing::WindowShown("Success"));
  // The success cue comes once, right after the click, while the window stays open over the later
  // frames.
  EXPECT_EQ(PostedSince(start),
            (std::vector<SoundCue>{SoundCue::kClockwiseTurn, SoundCue::kSuccess}));
  EXPECT_EQ(engine.sound.mixer->hiss_level.load(), 0.0f);
}

TEST_F(FrameSound, TheHissSwellsAtTheEndAndStopsWhenFailureOpens) {
  EXPECT_EQ(engine.sound.mixer->hiss_level.load(), 0.0f);  // a fresh level is silent
  // With half a second left the hiss must be near full. Five 200 ms frames then run out the clock.
  app->time_left = 0.5;
  const std::uint32_t start = Written();
  tarn::testing::StepFrame(engine, *app, 16);
  EXPECT_GT(engine.sound.mixer->hiss_level.load(), 0.9f);  // the level's last moments
  for (int i = 0; i < 5; ++i) tarn::testing::StepFrame(engine, *app, 200);
  EXPECT_TRUE(tarn::testing::WindowShown("Failure"));
  EXPECT_EQ(PostedSince(start), std::vector<SoundCue>{SoundCue::kFailure});
  // After Failure opens, the cue has been posted once and the hiss is back to 0.
  EXPECT_EQ(engine.sound.mixer->hiss_level.load(), 0.0f);
}

}  // namespace
