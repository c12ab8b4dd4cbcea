#include "app/work_files.h"

#include "core/textio.h"

namespace app {

bool ReplaceWorkFileBytes(const MainState& s, Services& io, const std::string& name, const std::string& bytes) {
  std::string error;
  if (core::WriteFileAtomic(WorkFile(s, name), bytes, &error, io.fileWriter)) return true;
  io.dialogs.Message(name + " could not be written; the file is unchanged. (" + error + ")");
  return false;
}

bool ReplaceWorkFile(const MainState& s, Services& io, const std::string& name, const std::vector<std::string>& lines) {
  return ReplaceWorkFileBytes(s, io, name, core::JoinLinesCrlf(lines));
}

std::optional<std::string> ReadWorkFile(const MainState& s, Services& io, const std::string& name) {
  auto bytes = core::ReadFileBytes(WorkFile(s, name));
  if (!bytes) io.dialogs.Message(name + " could not be read!");
  return bytes;
}

}  // namespace app
