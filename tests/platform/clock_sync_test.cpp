// The clock's trust from the kernel's discipline values, made up as the kernel gives them.
#include <gtest/gtest.h>

#include "platform/clock_sync.h"

namespace {

using platform::KernelClockReading;

TEST(ClockSync, KernelValuesGiveTheStateAndTheWarning) {
  struct Case {
    KernelClockReading reading;
    bool synchronised;
    const char* warning;
    const char* brief;  // for the main window's caption; Windows-1252, as the program's texts
  } cases[] = {
      // Steered by a time server, a few milliseconds.
      {{true, 0, 0x2001, 16000000, 3000}, true, "", ""},
      // Steered, but the estimate is above 0.2 s.
      {{true, 0, 0x0001, 16000000, 350000}, false, "Clock not synchronised: times may be off by 0.3 s", "clock \xB1" "0.3 s"},
      // No time server: TIME_ERROR and STA_UNSYNC, the kernel's largest error 16 s.
      {{true, 5, 0x0041, 16000000, 16000000}, false, "Clock not synchronised: times may be off by 16 s", "clock \xB1" "16 s"},
      // STA_UNSYNC alone is enough; a tiny largest error still warns of at least 0.2 s.
      {{true, 0, 0x0040, 50000, 1000}, false, "Clock not synchronised: times may be off by 0.2 s", "clock \xB1" "0.2 s"},
      {{false}, false, "Clock not synchronised: its state cannot be read, times may be off", "clock not checked"},
  };
  for (const Case& c : cases) {
    platform::ClockState state = platform::AssessClock(c.reading);
    EXPECT_EQ(state.warning, c.warning) << c.reading.status << " " << c.reading.estErrorUs;
    EXPECT_EQ(state.brief, c.brief);
    EXPECT_EQ(state.synchronised && state.warning.empty(), c.synchronised);
    EXPECT_EQ(state.text.empty(), false);
  }
  EXPECT_EQ(platform::AssessClock({true, 0, 0x2001, 16000000, 3000}).text, "Clock synchronised: estimated error 0.003 s");
}

TEST(ClockSync, TheRunningKernelAnswers) {
  KernelClockReading r = platform::KernelClockSource().Read();
#ifdef _WIN32
  // Windows does not tell a program without privileges how well its clock is kept: the state
  // is unknown, and the windows say the clock was not checked rather than that it is good.
  EXPECT_FALSE(r.readable);
  EXPECT_EQ(platform::AssessClock(r).brief, "clock not checked");
#else
  // Whatever the machine's time service, the kernel gives a reading and it is assessed.
  EXPECT_TRUE(r.readable);
#endif
  EXPECT_FALSE(platform::AssessClock(r).text.empty());
}

}  // namespace
