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
  std::string reason;
  auto bytes = core::ReadFileBytes(WorkFile(s, name), &reason);
  if (!bytes) io.dialogs.Message(name + " could not be read! (" + reason + ")");
  return bytes;
}

bool KeepDamagedCopy(const MainState& s, Services& io, const std::string& name, const std::string& bytes) {
  std::string error;
  auto copy = core::KeepCopyBeside(WorkFile(s, name), bytes, &error);
  if (!copy) {
    io.dialogs.Message(name + " was read with a fault and a copy of it could not be kept, so it is left as it is. (" +
                       error + ")");
    return false;
  }
  io.dialogs.Message(name + " was read with a fault: its original content is kept as " + copy->filename().string() +
                     " before it is rewritten.");
  return true;
}

}  // namespace app
