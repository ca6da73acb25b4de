// Start-up and exit of the library's window classes. Start-up runs before the application's main
// routine: the common controls are initialised, then the classes are registered; exit, after the
// main routine, unregisters them. It sits above the subsystems because it needs every class that
// registers one; the core reaches it only through LibraryStartupAnchor, at link time.
#include <windows.h>
#include <commctrl.h>

#include "controls/button.h"
#include "controls/combo_box.h"
#include "controls/list_box.h"
#include "controls/list_view.h"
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
    TComboBox::RegisterWindowClass();
    TListBox::RegisterWindowClass();
  }
  ~LibraryStartup() {
    TListBox::WindowClass.Unregister();
    TComboBox::WindowClass.Unregister();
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
