/// @class casement::IDesigner
/// IDesigner: the interface object through which a visual form designer will work on a form.
///
/// Every form makes one for itself. For now it is a placeholder: the constructor checks its form
/// and every operation returns a fixed value or does nothing. Design-mode input of the controls
/// (MSG_DESIGN_MOUSE, MSG_DESIGN_KEY) goes to their parents in the core; it never reaches this
/// object.
/// @ingroup designer
#pragma once

#include <windows.h>

#include <string>

namespace casement {
/// @addtogroup designer
/// @{

class TControl;
class TForm;

class IDesigner {
 public:
  // --- construction -------------------------------------------------------------------------
  /// @name Construction
  //@{

  /// A null form shows "Form is needed." (caption "IDesigner", MB_TOPMOST | MB_TASKMODAL |
  /// MB_ICONERROR); the object is made all the same. The form pointer is not kept.
  explicit IDesigner(TForm* form);
  /// The designer holds nothing to release.
  ~IDesigner() = default;
  IDesigner(const IDesigner&) = delete;
  IDesigner& operator=(const IDesigner&) = delete;

  static std::string TypeName();  // "TDesigner"

  //@}
  // --- operations ---------------------------------------------------------------------------
  /// @name Operations
  //@{

  /// Whether the designer takes a message of the form's windows for itself: 0, it takes none.
  int IsDesignMessage(const MSG* message);
  int IsModified();                      // whether the form changed since it was last saved: 0
  int SelectionCount();                  // number of selected controls: 0
  int CanUndo();                         // 0
  int CanCopy();                         // 0
  int CanPaste();                        // 0
  void MarkModified(TControl* control);  // notes that control changed: nothing yet
  /// Takes the last change back: nothing yet.
  void Undo();
  /// Copies the selected controls to the clipboard: nothing yet.
  void CopySelection();
  /// Drops the clipboard's controls onto the form: nothing yet.
  void PasteClipboard();
  void Select(TControl* control);  // makes control the only selected one: nothing yet
  /// Adds control to the selection: nothing yet.
  void AddToSelection(TControl* control);
  /// Takes control out of the selection: nothing yet.
  void RemoveFromSelection(TControl* control);
  void ControlInserted(TControl* control);  // a control was dropped onto the form
  void ControlRemoved(TControl* control);   // a control was deleted from the form
  void PaintGrid(HDC dc);                   // draws the alignment grid on the form
  /// Selects nothing: nothing yet.
  void ClearSelection();
  void BringToFront(TControl* control);  // moves control to the top of the z-order
  void SendToBack(TControl* control);    // moves control to the bottom of the z-order
  //@}
};

/// @}
}  // namespace casement
