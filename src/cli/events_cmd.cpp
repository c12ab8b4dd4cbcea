// starwick-cli events: the events file as the program loads it.
#include <ostream>

#include "cli/session.h"
#include "core/text1252.h"
#include "events/events_file.h"
#include "handlers/events_file_handlers.h"

namespace cli {
namespace {

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  auto session = OpenSession(args, err);
  if (!session) return kExitBadArguments;
  app::MainState& s = session->state;
  events::LoadEvents(s, session->io);
  session->PrintMessages(out);
  for (int n = 1; n <= s.EventCount; ++n) {
    int b = events::EventStart(s, n);
    out << n << '\t' << core::ToUtf8(events::EventLine(s, b)) << '\t' << events::EventLine(s, b + 14) << '\t'
        << events::EventLine(s, b + 15) << '\t' << core::ToUtf8(events::EventLine(s, b + 5)) << '\t' << s.SiteCount;
    if (n == s.NextEventNumber) out << "\tnext";
    out << '\n';
  }
  // A file read only in part, or not at all, is a failure even though what was read is listed.
  return s.EventsFileDamaged || s.EventsFileUnreadable ? kExitFailed : 0;
}

const Registrar kRegistrar{
    {.name = "events",
     .summary = "the events of DIR/Events.dat, one a line",
     .description =
         "Lists the events of Events.dat in the working directory as the program loads them, one a\n"
         "line, tab-separated: the event's number, its object, the date and time at its first\n"
         "site, the star's magnitude and the number of sites, with \"next\" after the next event to come. The\n"
         "messages the loading shows come first, as \"message: ...\". Exits 1 when the file could\n"
         "be read only in part or not at all.",
     .run = Run}};

}  // namespace
}  // namespace cli
