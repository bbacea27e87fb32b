#include "game/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/engine.h"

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
  pacer.AfterPresent(engine.graphics.window);
  const Clock::time_point first = pacer.last_frame;
  pacer.AfterPresent(engine.graphics.window);
  EXPECT_EQ(pacer.last_frame, first + shortest) << "counted from when the frame was due";
  EXPECT_GE(Clock::now(), first + shortest);
}

TEST(FramePacer, ALateFrameDoesNotWait) {
  const Engine engine("tarn", 1280, 720);
  FramePacer pacer;
  pacer.AfterPresent(engine.graphics.window);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  const Clock::time_point before = Clock::now();
  pacer.AfterPresent(engine.graphics.window);
  EXPECT_GE(pacer.last_frame, before);
  EXPECT_LE(pacer.last_frame, Clock::now());
}

TEST(FramePacer, ADisabledPacerNeverWaits) {
  const Engine engine("tarn", 1280, 720);
  FramePacer pacer{.enabled = false};
  pacer.AfterPresent(engine.graphics.window);
  pacer.AfterPresent(engine.graphics.window);
  EXPECT_EQ(pacer.last_frame, Clock::time_point{});
}

}  // namespace
}  // namespace tarn
