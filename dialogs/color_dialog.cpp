/*
 * Runs the system colour dialog from the stored settings; Color_ changes only on acceptance, while
 * the dialog works on Custom_ directly.
 */
#include "dialogs/color_dialog.h"

#include <commdlg.h>

#include "collections/index_range.h"
#include "dialogs/dialogs_internal.h"
#include "graphics/color.h"

namespace casement {

TColorDialog::TColorDialog() {
  for (COLORREF& c : Custom_) c = RGB(255, 255, 255);
}

COLORREF TColorDialog::CustomColors(int index) const {
  return IndexInRange(index, 16) ? Custom_[index] : 0;
}

void TColorDialog::CustomColors(int index, COLORREF value) {
  if (IndexInRange(index, 16)) Custom_[index] = value;
}

int TColorDialog::Execute(TForm* owner) {
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = DialogOwner(owner);
  cc.rgbResult = ResolveColor(Color_);
  cc.lpCustColors = Custom_;
  // Hooks and templates are masked out because cc leaves their procedure, name and instance fields
  // null.
  cc.Flags =
      CC_RGBINIT | (Options_ & ~(CC_ENABLEHOOK | CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE));
  if (!ChooseColorA(&cc)) return 0;
  // Replaces a system colour with the plain RGB value chosen.
  Color_ = cc.rgbResult;
  return -1;
}

}  // namespace casement
