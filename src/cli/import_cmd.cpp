// starwick-cli import: the OccultWatcher import of DIR/OW.dat into DIR/Events.dat.
#include <ostream>

#include "cli/session.h"
#include "events/events_file.h"
#include "events/events_file_handlers.h"
#include "events/import.h"
#include "events/import_handlers.h"

namespace cli {
namespace {

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  auto session = OpenSession(args, err);
  if (!session) return kExitBadArguments;
  // The events are loaded at start-up before the button can be pressed.
  events::LoadEvents(session->state, session->io);
  events::ImportEvents_Click(session->state, session->io);
  session->PrintMessages(out);
  return 0;
}

const Registrar kRegistrar{{"import", "import [--dir DIR]: import DIR/OW.dat into DIR/Events.dat", {}, Run}};

}  // namespace
}  // namespace cli
