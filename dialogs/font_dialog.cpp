#include "dialogs/font_dialog.h"

#include <commdlg.h>

#include "dialogs/dialogs_internal.h"

namespace casement {

int TFontDialog::Execute(TForm* owner) {
  LOGFONTA font{};
  if (!Font.Handle() || !GetObjectA(Font.Handle(), sizeof font, &font)) return 0;
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = DialogOwner(owner);
  cf.lpLogFont = &font;
  cf.rgbColors = Font.Color();
  cf.Flags =
      CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS |
      (Options_ & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_ENABLETEMPLATEHANDLE | CF_PRINTERFONTS));
  if (!ChooseFontA(&cf)) return 0;
  // The chosen attributes go in through a font of their own, which Font copies and the dialog
  // deletes again.
  if (HFONT chosen = CreateFontIndirectA(&font)) {
    Font = chosen;
    DeleteObject(chosen);
  }
  if (cf.Flags & CF_EFFECTS) Font.Color(cf.rgbColors);
  return -1;
}

}  // namespace casement
