#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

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

}  // namespace
