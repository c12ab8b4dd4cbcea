// Fuzz target: "SiteGroups.dat". Whatever the bytes, the file reads as 66 lines of 43
// characters, and restoring the names and loading a group into the editor work on it.
#include <string_view>

#include "events/site_groups.h"
#include "fuzz_support.h"
#include "handlers/site_groups_handlers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto lines = events::ParseSiteGroups(bytes);
  fuzz::Require(lines.size() == static_cast<std::size_t>(events::kGroupFileLines));
  for (const auto& line : lines) fuzz::Require(line.size() == static_cast<std::size_t>(events::kGroupLineLength));

  fuzz::PutFile(events::kSiteGroupsFile, data, size);
  fuzz::Program p;
  events::RestoreGroupNames(p.s, p.io);
  p.s.form1.SiteGroup[size % 6].value = 1;
  events::LoadSites_Click(p.s, p.io);
  return 0;
}
