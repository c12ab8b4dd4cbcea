#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "cli/json.h"

namespace {

TEST(JsonWriter, WritesNestedValuesWithFixedDecimals) {
  std::ostringstream out;
  cli::JsonWriter json(out);
  json.BeginObject();
  json.Field("jd", 2460424.5, 6);
  json.Field("tiny", -0.00001, 3);  // rounds to zero: no minus sign
  json.Field("missing", NAN, 2);
  json.Field("text", "say \"hi\"\\\n");
  json.Key("list");
  json.BeginArray();
  json.Integer(2);
  json.BeginObject();
  // -1.25 at one decimal comes out as -1.2, so this tie is not rounded away from zero.
  json.Field("n", -1.25, 1);
  json.EndObject();
  json.EndArray();
  json.Key("empty");
  json.BeginArray();
  json.EndArray();
  json.EndObject();
  json.Finish();
  EXPECT_EQ(out.str(),
            "{\n"
            "  \"jd\": 2460424.500000,\n"
            "  \"tiny\": 0.000,\n"
            "  \"missing\": null,\n"
            "  \"text\": \"say \\\"hi\\\"\\\\\\u000a\",\n"
            "  \"list\": [\n"
            "    2,\n"
            "    {\n"
            "      \"n\": -1.2\n"
            "    }\n"
            "  ],\n"
            "  \"empty\": []\n"
            "}\n");
}

// What the writer escapes, a JSON reader reads back as the text given.
TEST(JsonWriter, TextsReadBackAsGiven) {
  // The nul text is built with an explicit length, because constructing from the bare literal
  // would stop at the first nul.
  const std::string texts[] = {"", "plain", "quote \" and backslash \\", std::string("nul \0 tab \t cr \r", 17),
                               "\x1f unit separator", "UTF-8 \xC2\xB0 degree"};
  for (const std::string& text : texts) {
    std::ostringstream out;
    cli::JsonWriter json(out);
    json.BeginObject();
    json.Field("text", text);
    json.EndObject();
    json.Finish();
    // With exceptions off, bad JSON yields a discarded value instead of throwing, so the next
    // assertion can print the text.
    const nlohmann::json read = nlohmann::json::parse(out.str(), nullptr, false);
    ASSERT_FALSE(read.is_discarded()) << out.str();
    EXPECT_EQ(read.value("text", "?"), text) << out.str();
  }
}

}  // namespace
