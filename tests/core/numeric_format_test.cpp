/*
 * Checks the lenient number reader Val, the rounding helpers Int, Fix and CInt, and the
 * picture-driven Format against tables of inputs and expected results, with each failure naming
 * its input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/format.h"
#include "core/numeric.h"

namespace {

using core::CInt;
using core::Fix;
using core::Format;
using core::Int;
using core::Val;

// Blanks inside the digits are skipped ("1 2 3" gives 123), reading stops at the first character
// that cannot extend the number ("1.2.3" gives 1.2), D works as an exponent mark like E, an empty
// exponent is ignored ("3e+" gives 3), and an overflowing one ("1e999") gives 0.
TEST(Val, ReadsTheLeadingNumberLeniently) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12.5", 12.5},      {"  -3.25xyz", -3.25}, {"1 2 3", 123},   {"- 4", -4},
      {"+7", 7},           {".5", 0.5},           {"5.", 5},        {"1.2.3", 1.2},
      {"2E3", 2000},       {"2d-2", 0.02},        {"3e", 3},        {"3e+", 3},
      {"\t1\n2", 12},      {"12:34:56", 12},      {"-0.0041", -0.0041},
      {"", 0},             {"   ", 0},             {"abc", 0},       {"-", 0},
      {".", 0},            {"e5", 0},             {"1e999", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << '"' << c.text << '"';
}

// Int floors (-2.2 gives -3), while Fix cuts toward zero (-2.7 gives -2).
TEST(Rounding, IntFixAndCInt) {
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_EQ(Int(-2.2), -3);
  EXPECT_EQ(Int(-3.0), -3);
  EXPECT_EQ(Fix(2.7), 2);
  EXPECT_EQ(Fix(-2.7), -2);
  // Halves go to the even integer.
  EXPECT_EQ(CInt(0.5), 0);
  EXPECT_EQ(CInt(1.5), 2);
  EXPECT_EQ(CInt(2.5), 2);
  EXPECT_EQ(CInt(-2.5), -2);
  EXPECT_EQ(CInt(-3.5), -4);
  EXPECT_EQ(CInt(2.51), 3);
  // Held to the 16-bit range.
  EXPECT_EQ(CInt(40000), 32767);
  EXPECT_EQ(CInt(-40000), -32768);
}

TEST(Format, PadsAndRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    const char* picture;
    const char* text;
  } cases[] = {
      {5, "00", "05"},           {123, "00", "123"},       {0, "00", "00"},
      {2.5, "0", "3"},           {-2.5, "0", "-3"},        {3.5, "0", "4"},
      {0.05, "0.0", "0.1"},      {0.25, "0.0", "0.3"},     {-0.25, "0.0", "-0.3"},
      {9.96, "0.0", "10.0"},     {9.95, "0.0", "10.0"},    {1.005, "0.00", "1.01"},
      {2.675, "0.00", "2.68"},   {0.1235, "0.000", "0.124"}, {12.3456, "0.0000", "12.3456"},
      {7.25, "00.0", "07.3"},    {2014, "0000", "2014"},   {3, "-00", "-03"},
      {7, "00h ", "07h "},       {59.4, "00m ", "59m "},   {5.05, "00.0s  ", "05.1s  "},
      {12, " 00' ", " 12' "},    {-5, "00", "-05"},        {-0.04, "0.0", "-0.0"},
      {1.5, "#.##", "1.5"},      {0.5, "#.0", ".5"},       {123.456, "0", "123"},
      {1e-20, "0.0", "0.0"},     {999.96, "0.0", "1000.0"}, {4, "\\0\\00", "004"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Format(c.value, c.picture), c.text) << c.value << " as \"" << c.picture << '"';
  EXPECT_EQ(Format(std::nan(""), "0.0"), "");
  EXPECT_EQ(Format(-HUGE_VAL, "00"), "");
}

}  // namespace
