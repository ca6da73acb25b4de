/*
 * Gives a form designer's queries and commands neutral answers: no message is claimed, nothing
 * counts as selected or modified, and the commands never read their arguments. No state links one
 * call to another, so they may come in any order.
 */
#include "designer/designer.h"

#include "core/error_box.h"

namespace casement {

IDesigner::IDesigner(TForm* form) {
  // Only reports the null: construction carries on, since no later method needs the form.
  if (form == nullptr) ErrorBox("Form is needed.", "IDesigner", kTaskModalErrorBoxFlags);
}

std::string IDesigner::TypeName() {
  return "TDesigner";
}

int IDesigner::IsDesignMessage(const MSG*) {
  return 0;
}
int IDesigner::IsModified() {
  return 0;
}
int IDesigner::SelectionCount() {
  return 0;
}
int IDesigner::CanUndo() {
  return 0;
}
int IDesigner::CanCopy() {
  return 0;
}
int IDesigner::CanPaste() {
  return 0;
}
void IDesigner::MarkModified(TControl*) {}
void IDesigner::Undo() {}
void IDesigner::CopySelection() {}
void IDesigner::PasteClipboard() {}
void IDesigner::Select(TControl*) {}
void IDesigner::AddToSelection(TControl*) {}
void IDesigner::RemoveFromSelection(TControl*) {}
void IDesigner::ControlInserted(TControl*) {}
void IDesigner::ControlRemoved(TControl*) {}
void IDesigner::PaintGrid(HDC) {}
void IDesigner::ClearSelection() {}
void IDesigner::BringToFront(TControl*) {}
void IDesigner::SendToBack(TControl*) {}

}  // namespace casement
