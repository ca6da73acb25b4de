#include "dialogs/open_dialog.h"

#include <commdlg.h>

#include <vector>

#include "dialogs/dialogs_internal.h"

namespace casement {

namespace {

// Starting size of the name buffer: thousands of names in multiple selection (Wine's dialog
// exhausts the heap when a selection overflows the buffer, rather than failing with
// FNERR_BUFFERTOOSMALL), one otherwise.
constexpr size_t kMultipleNamesBuffer = 1024 * 1024;
constexpr size_t kSingleNameBuffer = 4 * 1024;
// Beyond this the dialog is not shown again.
constexpr size_t kLargestNamesBuffer = 16 * 1024 * 1024;

// The filter as the system wants it: each '|' a terminator, the whole ending in two.
std::string SystemFilter(const std::string& filter) {
  if (filter.empty()) return std::string();
  std::string text = filter;
  for (char& c : text)
    if (c == '|') c = '\0';
  text.push_back('\0');
  text.push_back('\0');
  return text;
}

}  // namespace

void TOpenDialog::DefaultExt(const std::string& value) {
  DefaultExt_ = !value.empty() && value[0] == '.' ? value.substr(1) : value;
}

int TOpenDialog::Execute(TForm* owner) {
  const DWORD flags =
      (Options_ & ~(OFN_ENABLEHOOK | OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) |
      OFN_EXPLORER | OFN_ENABLESIZING;
  const std::string filter = SystemFilter(Filter_);
  size_t size = (flags & OFN_ALLOWMULTISELECT) ? kMultipleNamesBuffer : kSingleNameBuffer;
  if (size < FileName_.size() + 1) size = FileName_.size() + 1;
  for (;;) {
    std::vector<char> names(size, '\0');
    FileName_.copy(names.data(), names.size() - 1);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = DialogOwner(owner);
    ofn.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = static_cast<DWORD>(FilterIndex_ > 0 ? FilterIndex_ : 1);
    ofn.lpstrFile = names.data();
    ofn.nMaxFile = static_cast<DWORD>(names.size());
    ofn.lpstrInitialDir = InitialDir_.empty() ? nullptr : InitialDir_.c_str();
    ofn.lpstrTitle = Title_.empty() ? nullptr : Title_.c_str();
    ofn.lpstrDefExt = DefaultExt_.empty() ? nullptr : DefaultExt_.c_str();
    ofn.Flags = flags;
    if (Show_(&ofn)) {
      FilterIndex_ = static_cast<int>(ofn.nFilterIndex);
      TakeNames(std::string(names.data(), names.size()), flags);
      return -1;
    }
    if (CommDlgExtendedError() != FNERR_BUFFERTOOSMALL || size >= kLargestNamesBuffer) return 0;
    // The first two bytes of the buffer hold the size needed, in characters.
    const size_t needed = static_cast<unsigned char>(names[0]) |
                          (static_cast<size_t>(static_cast<unsigned char>(names[1])) << 8);
    size = needed > size ? needed + 1 : size * 2;
  }
}

// Explorer-style multiple selection: the folder, then each name, each ended by a zero, the list
// by two; a single chosen file comes as one full path.
void TOpenDialog::TakeNames(const std::string& buffer, DWORD flags) {
  Files.Clear();
  std::vector<std::string> parts;
  for (size_t at = 0; at < buffer.size() && buffer[at];) {
    const size_t end = buffer.find('\0', at);
    parts.push_back(buffer.substr(at, end - at));
    at = end + 1;
  }
  if (parts.empty()) return;
  if (!(flags & OFN_ALLOWMULTISELECT) || parts.size() == 1) {
    Files.Add(parts[0]);
  } else {
    std::string folder = parts[0];
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    for (size_t i = 1; i < parts.size(); ++i) Files.Add(folder + parts[i]);
  }
  FileName_ = Files.Strings(0);
}

}  // namespace casement
