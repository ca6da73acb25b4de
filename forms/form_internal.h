// What the form's sources share and nothing else needs: the bookkeeping that a paint and a modal
// loop keep on their callers' stacks (so a handler that deletes the form in the middle of either
// leaves nothing dangling), and the button test of the form's rules.
#pragma once

#include <windows.h>

#include <cstring>

#include "forms/form.h"

namespace casement {

// Adds the library objects bound to the thread's top-level windows to `into`, in
// EnumThreadWindows order.
void CollectThreadWindowObjects(TList& into);

// A control counts as a button for the form when its ancestor class is "Button", in any case.
inline bool IsButton(const TControl* control) {
  return control && _stricmp(control->ClassAncestor().c_str(), "BUTTON") == 0;
}

// The canvas objects one WM_PAINT selected into a device context, with what they replaced.
struct TForm::PaintFrame {
  // Selects object into dc and remembers the object it replaced; a null object is not selected.
  void Select(HDC dc, HGDIOBJ object) {
    if (!object) return;
    HGDIOBJ previous = SelectObject(dc, object);
    if (!previous || previous == HGDI_ERROR) return;
    Dc = dc;
    Previous[Count++] = previous;
  }
  // Puts the replaced objects back, in selection order.
  void Deselect() {
    for (int i = 0; i < Count; ++i) SelectObject(Dc, Previous[i]);
    Count = 0;
  }

  HDC Dc = nullptr;
  HGDIOBJ Previous[3] = {};
  int Count = 0;
  PaintFrame* Outer = nullptr;
};

// The running modal loop: what it still needs from a form that a handler deleted.
struct TForm::ModalFrame {
  void FormDied(TForm* form) {
    Result = form->ModalResult_;
    Defer = form->DeferHandle_;
    Died = true;
  }

  int Result = 0;
  HDWP Defer = nullptr;
  bool Died = false;
};

}  // namespace casement
