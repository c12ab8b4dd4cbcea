#include "core/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace core {

std::filesystem::path JoinPath(std::string_view directory, std::string_view name) {
  std::string dir(directory);
  for (char& c : dir)
    if (c == '\\') c = '/';
  std::string file(name);
  for (char& c : file)
    if (c == '\\') c = '/';
  if (dir.empty()) return std::filesystem::path(file);
  return std::filesystem::path(dir) / std::filesystem::path(file);
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string bytes;
  std::error_code ec;
  auto expected = std::filesystem::file_size(path, ec);
  if (!ec) bytes.reserve(static_cast<std::size_t>(expected));
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) return std::nullopt;
  return bytes;
}

bool DefaultByteWriter(std::FILE* file, std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

bool WriteFileAtomicWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                         std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  std::filesystem::path temp = path;
  temp += ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return fail("cannot create " + temp.string() + ": " + std::strerror(errno));
  bool ok = write(f);
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (!ok) {
    std::remove(temp.c_str());
    return fail("cannot write " + path.string());
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    return fail("cannot replace " + path.string() + ": " + ec.message());
  }
  return true;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                     const ByteWriter& writer) {
  return WriteFileAtomicWith(path, [&](std::FILE* f) { return writer(f, bytes); }, error);
}

}  // namespace core
