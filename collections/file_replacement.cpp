#include "collections/file_replacement.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#endif

namespace casement {
namespace detail {

namespace {

constexpr std::size_t kLongestPath = 259;  // MAX_PATH less its NUL
constexpr int kNameAttempts = 64;
constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
// Steps through the candidate names. It is prime to 36, so the candidates of a name of d digits
// do not repeat within 36^d attempts: a one-digit name meets all 36 digits.
constexpr std::uint64_t kNameStep = 2654435761u;

// Where target's own name starts: after its last separator (or a drive's colon).
std::size_t NameStart(const std::string& target) {
#ifdef _WIN32
  std::size_t at = target.find_last_of("\\/:");
#else
  std::size_t at = target.find_last_of('/');
#endif
  return at == std::string::npos ? 0 : at + 1;
}

// Differs between processes, and between the saves of one process.
std::uint32_t NameSeed() {
  static std::atomic<std::uint32_t> saves{0};
#ifdef _WIN32
  std::uint32_t process = GetCurrentProcessId();
#else
  std::uint32_t process = static_cast<std::uint32_t>(getpid());
#endif
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return process * 2654435761u ^ static_cast<std::uint32_t>(ticks) ^ (saves++ * 40503u);
}

// "~" and six digits and ".tmp" when room allows 11 characters, else "~" and as many digits as
// fit (one digit alone in a room of one).
std::string CandidateName(std::uint64_t value, std::size_t room) {
  std::size_t digits = room >= 11 ? 6 : room >= 2 ? room - 1 : 1;
  std::string name = room >= 2 ? "~" : "";
  for (std::size_t i = 0; i < digits; ++i, value /= 36) name += kDigits[value % 36];
  if (room >= 11) name += ".tmp";
  return name;
}

#ifdef _WIN32
// CREATE_NEW without sharing: nobody else writes into the file while the save does. taken: the
// name exists (as a file, a folder or a file being deleted).
std::FILE* CreateExclusive(const std::string& name, bool& taken) {
  HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    taken =
        error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED;
    return nullptr;
  }
  int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (descriptor == -1) CloseHandle(handle);
  std::FILE* file = descriptor == -1 ? nullptr : _fdopen(descriptor, "wb");
  if (!file && descriptor != -1) _close(descriptor);
  if (!file) DeleteFileA(name.c_str());
  return file;
}
#else
std::FILE* CreateExclusive(const std::string& name, bool& taken) {
  int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (descriptor == -1) {
    taken = errno == EEXIST;
    return nullptr;
  }
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    close(descriptor);
    unlink(name.c_str());
  }
  return file;
}
#endif

#ifdef _WIN32
bool Exists(const std::string& name) {
  return GetFileAttributesA(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The attributes a replaced file hands on; the new file is always one to archive.
DWORD CarriedAttributes(DWORD attributes) {
  return (attributes &
          (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)) |
         FILE_ATTRIBUTE_ARCHIVE;
}

// Whether target's folder is longer than the system's temporary file names allow.
bool InLongFolder(const std::string& target) {
  return NameStart(target) > MAX_PATH - 14;
}

// ReplaceFileA opens the target for deletion, so a target that another program holds open
// without FILE_SHARE_DELETE cannot be replaced. Asking first spares the failed call, which may
// leave files of its own behind (Wine's leaves an empty rf*.tmp beside the target).
bool OpensForDeletion(const std::string& target) {
  HANDLE handle =
      CreateFileA(target.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  CloseHandle(handle);
  return true;
}

// One round of putting the file in place. Returns true when done; again: try another round (the
// target appeared or vanished meanwhile).
bool TryPutInPlace(const std::string& temporary, const std::string& target, bool& existed,
                   bool& again) {
  again = false;
  DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return false;
    if (MoveFileExA(temporary.c_str(), target.c_str(), 0)) return true;
    DWORD error = GetLastError();
    again = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS;
    return false;
  }
  existed = true;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) return false;
  if (!OpensForDeletion(target)) {
    again = !Exists(target);
    return false;
  }
  SetFileAttributesA(temporary.c_str(), CarriedAttributes(attributes));
  if (ReplaceFileA(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                   nullptr, nullptr))
    return true;
  again = !Exists(target);
  if (again || !InLongFolder(target) || !Exists(temporary)) return false;
  // Both files are still there. In a folder too long for the system's own temporary names
  // (GetTempFileNameA takes at most MAX_PATH - 14 characters), ReplaceFileA can fail on the name
  // it makes for itself: Wine's does for a target of 259 characters in a folder of 249. A move
  // over the target replaces it there in one step too, with the attributes given above, though
  // not with the old file's security descriptor.
  return MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
}
#endif

}  // namespace

#ifdef _WIN32
std::string FullPathOf(const std::string& target) {
  if (target.empty()) return std::string();
  const DWORD needed = GetFullPathNameA(target.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::string();
  std::string full(needed, '\0');
  const DWORD length = GetFullPathNameA(target.c_str(), needed, &full[0], nullptr);
  if (length == 0 || length >= needed) return std::string();
  full.resize(length);
  return full;
}
#else
// rename and open resolve every relative name alike.
std::string FullPathOf(const std::string& target) {
  return target;
}
#endif

std::FILE* CreateFileBeside(const std::string& target, std::string& temporary) {
  std::size_t start = NameStart(target);
  std::string folder = target.substr(0, start);
  std::size_t room = kLongestPath > folder.size() ? kLongestPath - folder.size() : 0;
  room = std::max<std::size_t>({room, target.size() - start, 1});
  std::uint32_t seed = NameSeed();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = folder + CandidateName(seed + attempt * kNameStep, room);
    bool taken = false;
    if (std::FILE* file = CreateExclusive(name, taken)) {
      temporary = name;
      return file;
    }
    if (!taken) break;
  }
  temporary.clear();
  return nullptr;
}

#ifdef _WIN32
bool PutInPlace(const std::string& temporary, const std::string& target) {
  bool existed = false;
  for (int round = 0; round < 3; ++round) {
    bool again = false;
    if (TryPutInPlace(temporary, target, existed, again)) return true;
    if (!again) break;
  }
  if (!existed || Exists(target)) DeleteFileA(temporary.c_str());
  return false;
}
#else
bool PutInPlace(const std::string& temporary, const std::string& target) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(target, error);
  bool replaced = false;
  if (error || !std::filesystem::is_directory(status)) {
    if (!error && std::filesystem::is_regular_file(status)) {
      std::filesystem::permissions(temporary, status.permissions(), error);
    }
    replaced = std::rename(temporary.c_str(), target.c_str()) == 0;
  }
  if (!replaced) std::remove(temporary.c_str());
  return replaced;
}
#endif

SaveOutcome FinishReplacing(std::FILE* file, const std::string& temporary, const std::string& full,
                            SaveOutcome outcome) {
  if (std::fclose(file) != 0 && outcome == SaveOutcome::Saved) outcome = SaveOutcome::CloseFailed;
  if (outcome != SaveOutcome::Saved) {
    std::remove(temporary.c_str());
    return outcome;
  }
  return PutInPlace(temporary, full) ? SaveOutcome::Saved : SaveOutcome::ReplaceFailed;
}

}  // namespace detail
}  // namespace casement
