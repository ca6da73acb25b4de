// Start-up and exit of the library's window classes. Start-up runs before the application's main
// routine: the common controls are initialised, then the classes are registered; exit, after the
// main routine, unregisters them. It sits above the subsystems because it needs every class that
// registers one; the core reaches it only through LibraryStartupAnchor, at link time.
#include <windows.h>
#include <commctrl.h>

#include "controls/button.h"
#include "controls/check_box.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/group_box.h"
#include "controls/label.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
#include "controls/progress_bar.h"
#include "controls/radio_button.h"
#include "controls/status_bar.h"
#include "core/window_class.h"
#include "forms/form.h"

namespace casement {

namespace {

struct LibraryStartup {
  LibraryStartup() {
    InitCommonControls();
    TListView::RegisterWindowClass();
    TButton::RegisterWindowClass();
    TForm::RegisterWindowClass("TForm");
    TStatusBar::RegisterWindowClass();
    TProgressBar::RegisterWindowClass();
    TEdit::RegisterWindowClass();
    TLabel::RegisterWindowClass();
    TGroupBox::RegisterWindowClass();
    TCheckBox::RegisterWindowClass();
    TRadioButton::RegisterWindowClass();
    TComboBox::RegisterWindowClass();
    TListBox::RegisterWindowClass();
  }
  ~LibraryStartup() {
    TListBox::WindowClass.Unregister();
    TComboBox::WindowClass.Unregister();
    TRadioButton::WindowClass.Unregister();
    TCheckBox::WindowClass.Unregister();
    TGroupBox::WindowClass.Unregister();
    TLabel::WindowClass.Unregister();
    TEdit::WindowClass.Unregister();
    TProgressBar::WindowClass.Unregister();
    TStatusBar::WindowClass.Unregister();
    TForm::WindowClass.Unregister();
    TButton::WindowClass.Unregister();
    TListView::WindowClass.Unregister();
  }
};

LibraryStartup g_startup;

}  // namespace

// Called by the control record's constructors, so that every program using the library links
// this unit (a static library's unreferenced units, and their start-up objects, are dropped).
void LibraryStartupAnchor() {}

}  // namespace casement
