#include "game/frame/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/frame/engine.h"

namespace tarn {
namespace {

using Clock = FramePacer::Clock;

// SDL's dummy display states no refresh rate: the pacer takes 60 Hz, and a
// frame a second more.
TEST(FramePacer, AFrameThatComesTooSoonWaitsOutTheRefreshPeriod) {
  const Engine engine("tarn", 1280, 720);
  EXPECT_FALSE(engine.pacer.enabled) << "off under the dummy driver";
  const Clock::duration shortest = ShortestFrame(engine.graphics.window);
  EXPECT_EQ(shortest, std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 61)));

  FramePacer pacer;
  pacer.AfterFrame(engine.graphics.window, true);
  const Clock::time_point first = pacer.last_frame;
  pacer.AfterFrame(engine.graphics.window, true);
  EXPECT_EQ(pacer.last_frame, first + shortest) << "counted from when the frame was due";
  EXPECT_GE(Clock::now(), first + shortest);
}

TEST(FramePacer, ALateFrameDoesNotWait) {
  const Engine engine("tarn", 1280, 720);
  FramePacer pacer;
  pacer.AfterFrame(engine.graphics.window, true);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const Clock::time_point before = Clock::now();
  pacer.AfterFrame(engine.graphics.window, true);
  EXPECT_GE(pacer.last_frame, before);
  EXPECT_LE(pacer.last_frame, Clock::now());
}

// A frame that nothing presents (a minimised window) has no present to hold
// it: it waits for the pace the presented frames kept, the median of their
// last gaps, or one refresh period (60 Hz here) before any was presented.
TEST(FramePacer, AFrameNotPresentedKeepsThePaceOfThePresentedOnes) {
  using std::chrono::milliseconds;
  const Engine engine("tarn", 1280, 720);
  FramePacer pacer;
  pacer.AfterFrame(engine.graphics.window, false);
  Clock::time_point previous = pacer.last_frame;
  pacer.AfterFrame(engine.graphics.window, false);
  EXPECT_GE(pacer.last_frame, previous + RefreshPeriod(engine.graphics.window));
  EXPECT_EQ(pacer.gap_count, 0u) << "unpresented frames measure nothing";

  // Gaps of 150 ms with one hitch among them: the hitch does not count.
  for (const int gap : {150, 150, 900, 150}) {
    pacer.presented_gaps[pacer.next_gap++] = milliseconds(gap);
    ++pacer.gap_count;
  }
  ASSERT_EQ(pacer.PresentedPace(), milliseconds(150));
  previous = pacer.last_frame = Clock::now();
  pacer.AfterFrame(engine.graphics.window, false);
  EXPECT_GE(pacer.last_frame, previous + milliseconds(150));
  EXPECT_GE(Clock::now(), previous + milliseconds(150));
}

// Two presented frames in a row measure a gap; a frame between them that
// was not presented breaks the measure.
TEST(FramePacer, OnlyPresentedFramesInARowMeasureThePace) {
  const Engine engine("tarn", 1280, 720);
  FramePacer pacer;
  for (const bool presented : {true, true, false, true, true, true}) {
    pacer.AfterFrame(engine.graphics.window, presented);
  }
  EXPECT_EQ(pacer.gap_count, 3u);
  EXPECT_GE(pacer.PresentedPace(), ShortestFrame(engine.graphics.window));
}

TEST(FramePacer, ADisabledPacerNeverWaits) {
  const Engine engine("tarn", 1280, 720);
  FramePacer pacer{.enabled = false};
  pacer.AfterFrame(engine.graphics.window, true);
  pacer.AfterFrame(engine.graphics.window, true);
  EXPECT_EQ(pacer.last_frame, Clock::time_point{});
}

}  // namespace
}  // namespace tarn
