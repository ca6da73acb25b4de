/// @class casement::TOpenDialog
/// TOpenDialog: the system's dialog for choosing files to open (GetOpenFileNameA, Explorer
/// style), and the base of TSaveDialog.
///
/// Execute shows the dialog owned by a form (or the thread's active window), modal to it, and
/// returns -1 when the user chose, 0 when the user cancelled or the dialog could not be shown
/// (CommDlgExtendedError tells which). On -1, FileName is the full path of the (first) chosen
/// file, Files holds every chosen file's full path and FilterIndex the filter the user left
/// selected. In multiple selection the name buffer starts at 1 MiB, enough for thousands of
/// files: Wine's dialog fails when a selection overflows its buffer instead of reporting it. A
/// buffer still too small grows when the system reports it (FNERR_BUFFERTOOSMALL), and the dialog
/// is shown again.
/// @ingroup dialogs
#pragma once

#include <windows.h>

#include <string>

#include "collections/string_list.h"

namespace casement {
/// @addtogroup dialogs
/// @{

class TForm;

class TOpenDialog {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A dialog with the defaults the properties below describe, shown with GetOpenFileNameA.
  TOpenDialog() = default;
  TOpenDialog(const TOpenDialog&) = delete;
  TOpenDialog& operator=(const TOpenDialog&) = delete;

  /// The class name, "TOpenDialog".
  static std::string TypeName() { return "TOpenDialog"; }

  //@}
  // --- properties ---------------------------------------------------------------------------
  /// @name Properties
  //@{

  /// The file shown first and, after a choice, the (first) chosen file's full path.
  std::string FileName() const { return FileName_; }
  void FileName(const std::string& value) { FileName_ = value; }
  /// Folder shown first when FileName has none; empty for the system's choice.
  std::string InitialDir() const { return InitialDir_; }
  void InitialDir(const std::string& value) { InitialDir_ = value; }
  /// Pairs of description and pattern separated by '|': "Text files|*.txt|All files|*.*"; a
  /// pattern may list several masks separated by ';'. Empty: no filter list.
  std::string Filter() const { return Filter_; }
  void Filter(const std::string& value) { Filter_ = value; }
  /// 1-based position of the filter shown first, and the one left selected after a choice.
  int FilterIndex() const { return FilterIndex_; }
  void FilterIndex(int value) { FilterIndex_ = value; }
  /// Extension added to a typed name that has none ("txt", a leading dot is dropped).
  std::string DefaultExt() const { return DefaultExt_; }
  void DefaultExt(const std::string& value);
  /// The dialog's caption; empty for the system's ("Open", "Save As").
  std::string Title() const { return Title_; }
  void Title(const std::string& value) { Title_ = value; }
  /// OFN_* flags: OFN_ALLOWMULTISELECT (several files, into Files), OFN_OVERWRITEPROMPT (a save
  /// dialog asks before a chosen file is replaced), OFN_FILEMUSTEXIST, OFN_PATHMUSTEXIST,
  /// OFN_NOCHANGEDIR (the current folder stays as it was), OFN_HIDEREADONLY, ... OFN_EXPLORER and
  /// OFN_ENABLESIZING are always added; hooks and templates are not taken (OFN_ENABLEHOOK,
  /// OFN_ENABLETEMPLATE and OFN_ENABLETEMPLATEHANDLE are dropped). Default OFN_HIDEREADONLY.
  DWORD Options() const { return Options_; }
  void Options(DWORD value) { Options_ = value; }
  /// The chosen files' full paths, in the order the dialog gives them.
  TStringList Files;

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Shows the dialog owned by owner's window (the thread's active window when owner is null or
  /// has no window): -1 chosen, 0 cancelled or failed.
  int Execute(TForm* owner = nullptr);

  //@}
 protected:
  /// GetOpenFileNameA or GetSaveFileNameA.
  explicit TOpenDialog(BOOL(WINAPI* show)(OPENFILENAMEA*)) : Show_(show) {}

 private:
  /// Reads the chosen names from the buffer that the dialog filled.
  void TakeNames(const std::string& buffer, DWORD flags);

  BOOL(WINAPI* Show_)(OPENFILENAMEA*) = &GetOpenFileNameA;
  std::string FileName_;
  std::string InitialDir_;
  std::string Filter_;
  int FilterIndex_ = 1;
  std::string DefaultExt_;
  std::string Title_;
  DWORD Options_ = OFN_HIDEREADONLY;
};

/// @}
}  // namespace casement
