// What the form's sources share and nothing else needs: the bookkeeping that a paint and a modal
// loop keep on their callers' stacks (so a handler that deletes the form in the middle of either
// leaves nothing dangling), and the button tests of the form's rules.
#pragma once

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

#include "forms/form.h"

namespace casement {

// Adds the library objects bound to the thread's top-level windows to `into`, in
// EnumThreadWindows order.
void CollectThreadWindowObjects(TList& into);

// A control counts as a button for the form when its ancestor class is "Button", in any case.
inline bool IsButton(const TControl* control) {
  return control && _stricmp(control->ClassAncestor().c_str(), "BUTTON") == 0;
}

// A button that is pushed rather than checked: not a check box, radio button or group box. Only
// such a button ends a modal loop with its click, and takes the default-button style
// (BM_SETSTYLE replaces the type, which would turn a check box into a push button).
inline bool IsPushButton(const TControl* control) {
  if (!IsButton(control)) return false;
  switch (GetWindowLongA(control->Handle(), GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_AUTORADIOBUTTON:
      return false;
    default:
      return true;
  }
}

// The canvas objects one WM_PAINT selected into a device context, with what they replaced.
struct TForm::PaintFrame {
  // Selects object into dc and remembers the object it replaced; a null object is not selected.
  // The context is held (TControlCanvas::HoldContext) from the first selection on, so canvas
  // tools rebuilt by the handler are swapped in the context before their old objects are deleted.
  void Select(HDC dc, HGDIOBJ object) {
    if (!object) return;
    HGDIOBJ previous = SelectObject(dc, object);
    if (!previous || previous == HGDI_ERROR) return;
    if (Count == 0) TControlCanvas::HoldContext(dc);
    Dc = dc;
    Previous[Count++] = previous;
  }
  // Puts the replaced objects back, in selection order, and ends the hold.
  void Deselect() {
    if (Count == 0) return;
    for (int i = 0; i < Count; ++i) SelectObject(Dc, Previous[i]);
    Count = 0;
    TControlCanvas::ReleaseContext(Dc);
  }

  HDC Dc = nullptr;
  HGDIOBJ Previous[3] = {};
  int Count = 0;
  PaintFrame* Outer = nullptr;
};

// One running modal loop, on ShowModal's stack: what the loop changed, so that it gives back
// exactly that, and what it still needs from a form that a handler deleted. A form shown modally
// again from inside its own loop has one frame per loop, innermost first.
struct TForm::ModalFrame {
  void FormDied(TForm* form) {
    Result = form->ModalResult_;
    Died = true;
  }

  int Result = 0;
  // This loop's batch holding every window's place, and the batch of the loop it interrupted.
  HDWP Defer = nullptr;
  HDWP OuterDefer = nullptr;
  // The windows this loop disabled, with the windows they had then.
  std::vector<std::pair<TControl*, HWND>> Disabled;
  // The form was disabled (by an outer loop, typically) and this loop enabled it.
  bool EnabledSelf = false;
  // A WM_QUIT ended the loop: it is posted again, with its exit code, once the loop is over.
  bool Quit = false;
  int QuitCode = 0;
  bool Died = false;
  ModalFrame* Outer = nullptr;
};

}  // namespace casement
