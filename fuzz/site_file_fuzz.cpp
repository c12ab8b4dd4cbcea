// Fuzz target: an Occult site file. Whatever the bytes, every line is listed and every
// site found on a line can be shown and accepted.
#include <string_view>

#include "fuzz_support.h"
#include "handlers/site_window_handlers.h"
#include "setup/site_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& line : setup::SiteFileLines(bytes)) {
    fuzz::Require(line.size() == setup::kSiteLineLength);
    setup::SiteListEntry(line);
    if (auto site = setup::ParseSiteLine(line)) {
      setup::SiteDetails(*site);
      app::MainState s;
      setup::AcceptEditorSite(s, *site, 3);
    }
  }
  return 0;
}
