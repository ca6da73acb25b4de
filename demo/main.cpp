// The demo: run-time creation at work. The form, the button and the list view are made with plain
// CreateWindowExA calls under the library's class names; the class window procedures create the
// control objects for those windows, and the demo reaches them from the handles, configures them
// through their properties and event slots and runs the message loop until the form is closed.
// The windows own their objects: closing the form frees all three.
#include "casement.h"

using namespace casement;

namespace {

// The form's OnClose: asks first; No keeps the form open and the application running.
void QueryClose(TForm* form, int* action) {
  if (MessageBoxA(form->Handle(), "Quit ?", "Application", MB_YESNO) == IDNO) *action = 0;
}

void ButtonClick(TButton* button) {
  MessageBoxA(button->Handle(), "Button Click", "TButton", MB_OK);
}

}  // namespace

int main() {
  RunTimeCreation = 1;
  HINSTANCE instance = GetModuleHandleA(nullptr);
  // WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, not visible yet.
  HWND formWindow = CreateWindowExA(WS_EX_APPWINDOW, "TForm", "Form",
                                    WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                                    400, 300, nullptr, nullptr, instance, nullptr);
  HWND buttonWindow = CreateWindowExA(0, "TButton", "Button", WS_CHILD | WS_VISIBLE, 10, 10, 75, 35,
                                      formWindow, nullptr, instance, nullptr);
  HWND listWindow = CreateWindowExA(WS_EX_CLIENTEDGE, "TListView", "", WS_CHILD | WS_VISIBLE, 10,
                                    50, 200, 200, formWindow, nullptr, instance, nullptr);

  auto* form = static_cast<TForm*>(ControlFromHandle(formWindow));
  auto* button = static_cast<TButton*>(ControlFromHandle(buttonWindow));
  auto* list = static_cast<TListView*>(ControlFromHandle(listWindow));
  // A window the system refused has no object; the library has shown why already.
  if (!form || !button || !list) return 1;

  form->Text("Run time creation");
  form->Color(RGB(255, 0, 0));
  form->Position(1);  // centred on the screen
  form->Visible(SW_SHOWNORMAL);
  form->OnClose = QueryClose;

  button->Text("ok");
  button->OnClick = ButtonClick;

  list->ViewStyle(2);  // report
  list->AddColumn("1", 100, 0);
  list->AddColumn("2", 95, 0);
  list->AddItem("item_1");
  list->AddItem("item_2");
  list->AddSubItem(0, "subitem_1");
  list->AddSubItem(1, "subitem_2");

  Application.Run();
  return 0;
}
