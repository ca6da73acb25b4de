/// @file
/// Internal: how the library writes every file (TStringList::SaveToFile, TBitmap::SaveToFile)
/// without ever leaving a half-written one. The bytes go to a new file beside the target, which
/// then takes the target's place in one step.
/// @ingroup collections
#pragma once

#include <cstdio>
#include <string>

namespace casement {
/// @addtogroup collections
/// @{
namespace detail {

/// How a WriteReplacing save ended.
enum class SaveOutcome {
  Saved,
  OpenFailed,     // no temporary file could be created (no such folder, no access, no name)
  WriteFailed,    // the writer reported a failure
  CloseFailed,    // flushing or closing the temporary file failed
  ReplaceFailed,  // the temporary file could not take the target's place (PutInPlace)
};

/// The whole save. target is first made a full path (GetFullPathNameA): the system's replacement
/// does not work from every relative form of name (Wine's ReplaceFileA fails for a bare "notes.txt"
/// or "sub/notes.txt"), and the temporary file must be beside the very file that is replaced. Then
/// CreateFileBeside, write(file) (true when every byte went out), closing, and PutInPlace. Nothing
/// but the target is left behind when it fails, with the one exception PutInPlace describes.
template <typename Write>
SaveOutcome WriteReplacing(const std::string& target, Write write);

/// target as a full path; empty when it names no file the system can resolve.
std::string FullPathOf(const std::string& target);

/// Creates a new file for writing in target's folder under a short name that no file has, and
/// opens it as a binary stream. The creation is exclusive (CREATE_NEW; O_EXCL elsewhere): a name
/// that another program takes first is never shared, the next one is tried instead. The name is
/// "~" and six base-36 digits, ".tmp", cut to fewer digits where the folder leaves less room in
/// the longest path the ANSI file functions take (259 characters), so a temporary file fits
/// wherever its target does. Returns null, with temporary empty, when no file could be created.
std::FILE* CreateFileBeside(const std::string& target, std::string& temporary);

/// Puts the closed file temporary in target's place. An existing target is replaced with
/// ReplaceFileA, which keeps what the system carries over from a replaced file (its security
/// descriptor among them); its hidden, system and not-indexed attributes are given to the new file
/// first, as not every ReplaceFileA carries them (Wine's does not). A new target is a move
/// (MoveFileExA). A folder or a read-only file is not replaced. In a folder longer than the
/// system's temporary names allow (MAX_PATH - 14), where ReplaceFileA can fail on a name of its
/// own, a move replacing the target (MoveFileExA, MOVEFILE_REPLACE_EXISTING) takes its place when
/// it fails. Elsewhere than Windows the new file takes over the target's permissions and replaces
/// it with rename. On failure the temporary file is removed, unless the target is gone by then (the
/// system took it away and could not put the new file in its place): the new file is then all that
/// is left and stays under its temporary name.
bool PutInPlace(const std::string& temporary, const std::string& target);

/// The end of a save whose bytes went to file (the temporary file of full) with outcome so far:
/// closes file, then puts it in place or removes it.
SaveOutcome FinishReplacing(std::FILE* file, const std::string& temporary, const std::string& full,
                            SaveOutcome outcome);

template <typename Write>
SaveOutcome WriteReplacing(const std::string& target, Write write) {
  const std::string full = FullPathOf(target);
  std::string temporary;
  std::FILE* file = full.empty() ? nullptr : CreateFileBeside(full, temporary);
  if (file == nullptr) return SaveOutcome::OpenFailed;
  const SaveOutcome outcome = write(file) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
  return FinishReplacing(file, temporary, full, outcome);
}

}  // namespace detail
/// @}
}  // namespace casement
