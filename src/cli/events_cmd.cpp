// starwick-cli events: the events file as the program loads it.
#include <ostream>

#include "cli/session.h"
#include "core/text1252.h"
#include "events/events_file.h"
#include "events/events_file_handlers.h"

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
  return 0;
}

const Registrar kRegistrar{{"events", "events [--dir DIR]: the events of DIR/Events.dat, one a line", {}, Run}};

}  // namespace
}  // namespace cli
