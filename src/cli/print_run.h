// What the printing commands share: Qt's application for the printer and the pictures, the
// choice of event, site and mode, and the checks of the output files.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "cli/command.h"
#include "cli/session.h"

namespace cli {

// Makes Qt's application once (offscreen unless a platform is asked for), as the printer
// and the fonts need one.
void StartQt();

// The path of option `name` when it can be written; nullopt with a message that names it.
// `exitCode` becomes 2 when the option is missing and required, 1 when it cannot be written.
std::optional<std::filesystem::path> OutputPath(const Args& args, const char* name, bool required, std::ostream& err,
                                                int& exitCode);

// Prints the selected event's sheet on `printer` as the Print Options' "OK" does: the chart
// layout shown, the colour option chosen. False, with the messages on `out`, when the
// event has no solution (HasSolution) and there is nothing to print.
bool PrintSelectedSheet(Session& session, bool colour, platform::DrawSurface& printer, std::ostream& out);

}  // namespace cli
