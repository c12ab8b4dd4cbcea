/*
 * Checks that StoredItem turns typed text into one item that ItemReader reads back unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/stored_text.h"
#include "core/textio.h"

namespace {

TEST(StoredText, ReadsBackAsOneItemAsWritten) {
  const std::pair<std::string, std::string> cases[] = {
      {"Mt Stromlo, ACT", "Mt Stromlo ACT "},
      {"a,,b", "ab  "},
      {", NSW", "NSW "},
      {"  \"quoted, text\"", "'quoted text\" "},
      {"two\r\nlines", "two  lines"},
      {"plain  ", "plain  "},
      {"   ", ""},
  };
  // Each comma drops and adds a trailing space; CR and LF become spaces; a leading quote becomes
  // an apostrophe.
  for (const auto& [typed, stored] : cases) {
    EXPECT_EQ(core::StoredItem(typed), stored) << typed;
    core::ItemReader reader(stored + "\r\nnext\r\n");
    EXPECT_EQ(reader.Next(), stored) << typed;
    EXPECT_EQ(reader.Next(), "next") << typed;
  }
  EXPECT_EQ(core::RemoveCommas("Sydney, NSW, AU"), "Sydney NSW AU  ");
}

}  // namespace
