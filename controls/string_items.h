/// @file
/// The binding between a TStringList and the list of a combo box or list box control, shared by
/// TComboBox and TListBox. The control's Items is the TStringList; this object observes it
/// (TStringList::Owner and OnChange) and repeats every change in the control's list at once while
/// the control has a window, with the control's own list messages:
///
/// <pre>
///   added or inserted lines   the insert message at their index (CB_INSERTSTRING, LB_INSERTSTRING);
///                             in a sorting control the add message (CB_ADDSTRING, LB_ADDSTRING),
///                             and the line moves in Items to where the control put it
///   a deleted line            the delete message (CB_DELETESTRING, LB_DELETESTRING)
///   a replaced line           delete, then insert again (a sorting control: add, and the line
///                             follows the control's order)
///   cleared                   the reset message (CB_RESETCONTENT, LB_RESETCONTENT)
///   sorted                    reset, then every line again
/// </pre>
///
/// Lines changed while the control has no window stay in Items only; SendAll gives them to the
/// window once it exists. So Items always holds the control's lines in the control's order; while
/// there is no window a sorting control's lines keep the order they were given until the window
/// sorts them. A line that the control refuses (out of memory) stays in Items only.
///
/// Texts are sent as they are (UTF-8 under the library's manifest code page). None of the messages
/// above makes the control notify its parent, so following a change runs no event handler.
/// @ingroup controls
#pragma once

#include <windows.h>

#include "collections/string_list.h"
#include "core/control.h"

namespace casement {
/// @addtogroup controls
/// @{
namespace detail {

/// The list messages of one kind of control, and its sort style bit.
struct TItemMessages {
  UINT Add;         // CB_ADDSTRING / LB_ADDSTRING
  UINT Insert;      // CB_INSERTSTRING / LB_INSERTSTRING
  UINT Delete;      // CB_DELETESTRING / LB_DELETESTRING
  UINT Reset;       // CB_RESETCONTENT / LB_RESETCONTENT
  DWORD SortStyle;  // CBS_SORT / LBS_SORT
};

/// The messages and sort style of the system combo box.
extern const TItemMessages kComboBoxItems;
/// The messages and sort style of the system list box.
extern const TItemMessages kListBoxItems;

/// Keeps the lines of a TStringList in step with the list of a combo or list box window: every
/// change the string list reports is sent to the window when the control has one.
class TStringItems {
 public:
  /// Observes list (its Owner and OnChange become this object's) for the window of control.
  TStringItems(TStringList& list, TControl& control, const TItemMessages& messages);
  /// The list stops reporting to this object.
  ~TStringItems();
  TStringItems(const TStringItems&) = delete;
  TStringItems& operator=(const TStringItems&) = delete;

  /// Empties the control's list and sends every line, in Items' order; a sorting control sorts
  /// them and Items follows. Called once the window exists (creation, re-creation).
  void SendAll();

 private:
  static void Changed(TStringList* list, const TStringList::Change& change);
  void Follow(const TStringList::Change& change);
  bool Sorting() const;
  LRESULT Send(UINT message, int index, const char* text = nullptr) const;
  /// Sends the lines first .. first + count - 1, which a sorting control places itself.
  void SendLines(int first, int count);
  /// Moves a line within Items without reporting it to this object.
  void MoveLine(int from, int to);

  TStringList& List_;
  TControl& Control_;
  const TItemMessages& Messages_;
  /// Set while this object changes Items itself, so it does not follow its own changes.
  bool Moving_ = false;
};

}  // namespace detail
/// @}
}  // namespace casement
