// What the user types into a time, date or number box, read strictly.
#include <gtest/gtest.h>

#include "core/typed_entry.h"

namespace {

// Each typed text read as expected; a null reading means refused.
template <class Reader, class Cases>
void ExpectReadings(Reader read, const Cases& cases) {
  // Each case runs under its typed text as a trace, so a failure names the input. The reader gives
  // either normalized text or no value.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<std::string> got = read(c.typed);
    // The streamed *got is built only when the expectation fails, which is only when a reading
    // exists, so an empty optional is never read. Below, value_or puts "refused" in place of a
    // missing reading, so a wrong refusal shows as a mismatch.
    if (c.read == nullptr)
      EXPECT_FALSE(got.has_value()) << *got;
    else
      EXPECT_EQ(got.value_or("refused"), c.read);
  }
}

// Bare digits are read in pairs: six, four or two digits give hh:mm:ss, hh:mm or hh, so "2130"
// reads as 21:30:00 and five or seven digits are refused. A one-digit hour is padded, outer spaces
// are ignored, and an hour of 24 or a minute or second of 60 is refused.
TEST(TypedEntry, TimesOfDay) {
  const struct {
    const char* typed;
    const char* read;  // null: refused
  } cases[] = {
      {"21:30:00", "21:30:00"}, {"213000", "21:30:00"}, {"2130", "21:30:00"},  {"21", "21:00:00"},
      {"9:05:30", "09:05:30"},  {" 21:30 ", "21:30:00"}, {"23:59:59", "23:59:59"}, {"00:00:00", "00:00:00"},
      {"99:99:99", nullptr},    {"24:00:00", nullptr},   {"12:60:00", nullptr},  {"12:00:60", nullptr},
      {"ab:cd:ef", nullptr},    {"", nullptr},           {"1,5", nullptr},       {"21300", nullptr},
      {"21:30:00:00", nullptr}, {"21::00", nullptr},     {"-1:00:00", nullptr},  {"2130000", nullptr},
  };
  ExpectReadings(core::ReadTypedTime, cases);
}

// Only eight digits or a fully padded yyyy-mm-dd are read. 29 February stands in 2028 and 2000 but
// not in 2027 or 2100, as the Gregorian leap rule gives.
TEST(TypedEntry, CalendarDates) {
  const struct {
    const char* typed;
    const char* read;
  } cases[] = {
      {"2027-02-28", "2027-02-28"}, {"20270228", "2027-02-28"}, {"2028-02-29", "2028-02-29"},
      {"2000-02-29", "2000-02-29"}, {"2027-12-31", "2027-12-31"}, {"2027-02-30", nullptr},
      {"2027-02-29", nullptr},      {"2100-02-29", nullptr},      {"2027-04-31", nullptr},
      {"2027-13-01", nullptr},      {"2027-00-10", nullptr},      {"2027-01-00", nullptr},
      {"2027-1-5", nullptr},        {"abcd-ef-gh", nullptr},      {"", nullptr},
  };
  ExpectReadings(core::ReadTypedDate, cases);
}

// One comma counts as the decimal point. Two separators, trailing text, an exponent too large to
// hold, nan, inf and an inner space are all refused.
TEST(TypedEntry, NumbersWithAPointOrADecimalComma) {
  const struct {
    const char* typed;
    std::optional<double> read;
  } cases[] = {
      {"5.5", 5.5},   {"5,5", 5.5},   {" 20 ", 20.0}, {"-0,25", -0.25}, {"+3", 3.0},
      {".5", 0.5},    {"1e3", 1000.0}, {"2.5E-1", 0.25}, {"abc", {}},      {"", {}},
      {"5,5,5", {}},  {"5.5.5", {}},   {"5,5.5", {}},   {"1e300000", {}},  {"12abc", {}},
      {"1e", {}},     {"-", {}},       {"nan", {}},     {"inf", {}},       {"1 000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(core::ReadTypedNumber(c.typed), c.read);
  }
  // Only a lone comma is swapped; text with several commas comes back unchanged.
  EXPECT_EQ(core::WithDecimalPoint("5,5"), "5.5");
  EXPECT_EQ(core::WithDecimalPoint("1,2,3"), "1,2,3");
}

// Worked example: 49 23 52.8 is 49 + 23/60 + 52.8/3600 = 49.398, and 49 23.88 gives the same,
// since 23.88/60 = 0.398. An S before or after the number, in either case, makes it negative. "+0
// 30" keeps its sign on a zero degree part. A sign together with a pole is refused, and so is a 60
// in an inner field, a fraction before a further field, or text after the pole.
TEST(TypedEntry, SiteAnglesInDecimalOrSexagesimalDegrees) {
  const struct {
    const char* typed;
    std::optional<double> read;  // latitude: N positive, S negative
  } cases[] = {
      {"49.398", 49.398},        {"-33,87", -33.87},          {"49 23 52.8", 49.398},
      {"49:23:52.8", 49.398},    {"49 23 52.8 N", 49.398},    {"49 23 52.8S", -49.398},
      {"s 49 23.88", -49.398},   {"49\xB0" "23'52.8\"N", 49.398}, {"49\xC2\xB0" "23'52.8\" n", 49.398},
      {"+0 30", 0.5},            {"-0 30", -0.5},             {"90 N", 90.0},
      {"-49 N", {}},             {"49.5 30", {}},             {"49 30.5 10", {}},
      {"49 60", {}},             {"49 10 60", {}},            {"49 -10", {}},
      {"49 10 10 10", {}},       {"N", {}},                   {"", {}},
      {"49 E", {}},              {"49 N 23", {}},             {"abc", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<double> got = core::ReadTypedAngle(c.typed, 'N', 'S');
    // ASSERT ends the case when the refusals differ, so *c.read below is read only when both
    // readings exist.
    ASSERT_EQ(got.has_value(), c.read.has_value()) << got.value_or(0);
    if (got) {
      EXPECT_NEAR(*got, *c.read, 1e-9);
    }
  }
  // The poles passed set the sign, so with 'E' and 'W' a W reading comes out negative.
  EXPECT_DOUBLE_EQ(core::ReadTypedAngle("8 43 19.2 W", 'E', 'W').value_or(0), -(8 + 43 / 60.0 + 19.2 / 3600));
}

}  // namespace
