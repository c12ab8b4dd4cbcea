// starwick-cli import: the OccultWatcher import of DIR/OW.dat into DIR/Events.dat.
#include <ostream>

#include "cli/session.h"
#include "events/import.h"
#include "handlers/events_file_handlers.h"

namespace cli {
namespace {

int Run(const Args& args, std::ostream& out, std::ostream& err) {
  auto session = OpenSession(args, err);
  if (!session) return kExitBadArguments;
  // The events are loaded at start-up before the button can be pressed.
  events::LoadEvents(session->state, session->io);
  // The command ends with the import: the events file written is not loaded again.
  const events::ImportResult result = events::ImportExportFile(session->state, session->io);
  session->PrintMessages(out);
  return result.imported ? 0 : kExitFailed;
}

const Registrar kRegistrar{
    {.name = "import",
     .summary = "import DIR/OW.dat into DIR/Events.dat",
     .description =
         "Imports OccultWatcher's \"My Events\" export OW.dat of the working directory into its\n"
         "Events.dat, as \"Import Events\" does, and prints the messages the program shows.\n"
         "Exits 1 when nothing was imported.",
     .run = Run}};

}  // namespace
}  // namespace cli
