// Keyboard shortcuts of menu entries: the form's accelerator table, translated by Application.Run
// and by ShowModal's loop for the active form, with keys posted to the focused window as the
// keyboard would deliver them; commands of popup menus; mnemonics of owner-drawn entries.
#include <gtest/gtest.h>

#include <string>

#include "controls/button.h"
#include "core/application.h"
#include "forms/form.h"
#include "menus/menu_item.h"

using namespace casement;

namespace {

std::string g_ran;

void Record(TMenuItem* item) {
  g_ran += item->Caption() + ";";
}

// Holds the modifier keys down in the thread's key state, as TranslateAcceleratorA reads it,
// while keys are posted; restores the state afterwards.
class HeldKeys {
 public:
  explicit HeldKeys(int shortCut) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    const auto hold = [&](int key, bool down) { state[key] = down ? 0x80 : 0; };
    hold(VK_CONTROL, shortCut & scCtrl);
    hold(VK_LCONTROL, shortCut & scCtrl);
    hold(VK_SHIFT, shortCut & scShift);
    hold(VK_LSHIFT, shortCut & scShift);
    hold(VK_MENU, shortCut & scAlt);
    hold(VK_LMENU, shortCut & scAlt);
    SetKeyboardState(state);
  }
  ~HeldKeys() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// The key press of a shortcut, posted to window as the keyboard delivers it.
void PostShortCut(HWND window, int shortCut) {
  const UINT message = (shortCut & scAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const LPARAM flags = 1 | ((shortCut & scAlt) ? (1 << 29) : 0);
  PostMessageA(window, message, shortCut & 0xFF, flags);
  PostMessageA(window, message == WM_KEYDOWN ? WM_KEYUP : WM_SYSKEYUP, shortCut & 0xFF,
               flags | (3u << 30));
}

// A shown, active form with a menu bar (File > Save Ctrl+S, Gone Ctrl+D disabled, Print F7 with
// no shortcut of its own), a popup menu (Copy Ctrl+Shift+C) and a focused edit: the keys go to
// the edit, as a user's would.
struct ShortCutForm {
  ShortCutForm() {
    file.Caption("&File");
    for (TMenuItem* item : {&save, &gone, &print}) {
      item->OnClick = &Record;
      file.Add(item);
    }
    save.Caption("Save");
    save.ShortCut(ShortCut('S', scCtrl));
    gone.Caption("Gone");
    gone.ShortCut(ShortCut('D', scCtrl));
    gone.Enabled(0);
    print.Caption("Print");
    copy.Caption("Copy");
    copy.OnClick = &Record;
    copy.ShortCut(ShortCut('C', scCtrl | scShift));
    form.Menu.Add(&file);
    form.PopupMenu.Add(&copy);
    form.CreateWnd();
    edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 100, 20,
                           form.Handle(), nullptr, GetModuleHandleA(nullptr), nullptr);
    form.Visible(SW_SHOWNORMAL);
    SetActiveWindow(form.Handle());
    SetFocus(edit);
  }
  ~ShortCutForm() {
    form.Menu.Remove(&file);
    form.PopupMenu.Remove(&copy);
  }

  TMenuItem file, save, gone, print, copy;
  TForm form;
  HWND edit = nullptr;
};

struct KeyCase {
  const char* name;
  int shortCut;
  const char* ran;
};

const KeyCase kKeyCases[] = {
    {"menu bar entry", ShortCut('S', scCtrl), "Save;"},
    {"popup menu entry", ShortCut('C', scCtrl | scShift), "Copy;"},
    {"disabled entry", ShortCut('D', scCtrl), ""},
    {"key of no entry", ShortCut('Q', scCtrl), ""},
    {"modifier missing", ShortCut('S', 0), ""},
};

}  // namespace

TEST(MenuShortCut, EntryShowsItsShortCutAfterATab) {
  ShortCutForm f;
  const auto entry = [&](UINT position) {
    char text[64] = {};
    GetMenuStringA(f.file.Handle(), position, text, sizeof text, MF_BYPOSITION);
    return std::string(text);
  };
  EXPECT_EQ(entry(0), "Save\tCtrl+S");
  EXPECT_EQ(entry(2), "Print");
  f.print.ShortCut(ShortCut(VK_F7, scShift | scAlt));
  EXPECT_EQ(entry(2), "Print\tShift+Alt+F7");
  f.print.ShortCut(0);
  EXPECT_EQ(entry(2), "Print");
}

TEST(MenuShortCut, TextNamesModifiersAndKey) {
  const struct {
    int shortCut;
    const char* text;
  } cases[] = {
      {ShortCut('S', scCtrl), "Ctrl+S"},
      {ShortCut(VK_F5, scCtrl | scShift), "Ctrl+Shift+F5"},
      {ShortCut(VK_DELETE, 0), "Del"},
      {ShortCut('1', scAlt), "Alt+1"},
      {ShortCut(VK_RETURN, scCtrl | scShift | scAlt), "Ctrl+Shift+Alt+Enter"},
      {0, ""},
      {scCtrl, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ShortCutText(c.shortCut), c.text) << c.shortCut;
}

TEST(MenuShortCut, RunsTheEntryUnderApplicationRun) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    ShortCutForm f;
    g_ran.clear();
    {
      HeldKeys held(c.shortCut);
      PostShortCut(f.edit, c.shortCut);
      PostQuitMessage(0);  // retrieved once the keys are handled
      Application.Run();
    }
    EXPECT_EQ(g_ran, c.ran);
  }
}

TEST(MenuShortCut, RunsTheEntryInsideShowModal) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    ShortCutForm owner;  // the modal form's shortcuts count, not the owner's
    owner.save.Caption("Owner's save");
    ShortCutForm modal;
    modal.form.Visible(SW_HIDE);
    g_ran.clear();
    static const KeyCase* current;
    static ShortCutForm* shown;
    current = &c;
    shown = &modal;
    modal.form.OnShow = [](TForm*) {
      // Handled by the modal loop once the form is shown and active; the close comes after.
      SetFocus(shown->edit);
      PostShortCut(shown->edit, current->shortCut);
      PostMessageA(shown->form.Handle(), WM_CLOSE, 0, 0);
    };
    {
      HeldKeys held(c.shortCut);
      modal.form.ShowModal();
    }
    EXPECT_EQ(g_ran, c.ran);
  }
}

// The table follows the menus: a shortcut written, changed or removed later counts at once.
TEST(MenuShortCut, TableIsRebuiltWhenShortCutsChange) {
  ShortCutForm f;
  HACCEL before = f.form.ShortCutTable();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(CopyAcceleratorTableA(before, nullptr, 0), 3);  // the disabled entry too
  EXPECT_EQ(f.form.ShortCutTable(), before);                // unchanged menus: the same table
  f.print.ShortCut(ShortCut(VK_F7, 0));
  HACCEL after = f.form.ShortCutTable();
  ACCEL entries[8] = {};
  ASSERT_EQ(CopyAcceleratorTableA(after, entries, 8), 4);
  bool found = false;
  for (const ACCEL& a : entries)
    found |= a.key == VK_F7 && a.cmd == f.print.Command() && a.fVirt == FVIRTKEY;
  EXPECT_TRUE(found);
  f.form.PopupMenu.Remove(&f.copy);
  EXPECT_EQ(CopyAcceleratorTableA(f.form.ShortCutTable(), nullptr, 0), 3);
  f.form.PopupMenu.Add(&f.copy);
}

// The application's own table keeps working beside the forms' shortcuts: its command reaches the
// form (not the focused edit) and runs the entry.
TEST(MenuShortCut, ApplicationAcceleratorsRunMenuCommands) {
  ShortCutForm f;
  ACCEL own{FVIRTKEY, VK_F7, static_cast<WORD>(f.print.Command())};
  Application.Accelerators = CreateAcceleratorTableA(&own, 1);
  g_ran.clear();
  for (int shortCut : {ShortCut(VK_F7, 0), ShortCut('S', scCtrl)}) {
    HeldKeys held(shortCut);
    PostShortCut(f.edit, shortCut);
    PostQuitMessage(0);
    Application.Run();
  }
  DestroyAcceleratorTable(Application.Accelerators);
  Application.Accelerators = nullptr;
  EXPECT_EQ(g_ran, "Print;Save;");
}

// A command of a control's popup menu sent to the form runs the control's entry.
TEST(MenuShortCut, FormFindsCommandsOfItsControlsPopupMenus) {
  ShortCutForm f;
  TButton button;
  TMenuItem rename;
  rename.Caption("Rename");
  rename.OnClick = &Record;
  button.PopupMenu.Add(&rename);
  button.Parent(&f.form);
  ASSERT_NE(button.Handle(), nullptr);
  ASSERT_GT(rename.Command(), 0);
  g_ran.clear();
  SendMessageA(f.form.Handle(), WM_COMMAND, MAKEWPARAM(rename.Command(), 1), 0);
  EXPECT_EQ(g_ran, "Rename;");
  // Another form's controls do not count.
  ShortCutForm other;
  g_ran.clear();
  SendMessageA(other.form.Handle(), WM_COMMAND, MAKEWPARAM(rename.Command(), 0), 0);
  EXPECT_EQ(g_ran, "");
  button.PopupMenu.Remove(&rename);
}

// Owner-drawn entries answer WM_MENUCHAR for their mnemonic, in either case.
TEST(MenuShortCut, OwnerDrawnEntriesAnswerTheirMnemonic) {
  ShortCutForm f;
  f.save.Caption("&Save");
  f.print.Caption("P&rint && more");
  f.form.Menu.OwnerDraw(-1);
  const struct {
    char key;
    LRESULT result;
  } cases[] = {{'s', MAKELRESULT(0, MNC_EXECUTE)},
               {'S', MAKELRESULT(0, MNC_EXECUTE)},
               {'r', MAKELRESULT(2, MNC_EXECUTE)},
               {'m', 0},
               {'x', 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(SendMessageA(f.form.Handle(), WM_MENUCHAR, MAKEWPARAM(c.key, MF_POPUP),
                           reinterpret_cast<LPARAM>(f.file.Handle())),
              c.result);
  }
  EXPECT_EQ(MnemonicOf("P&rint && more"), 'r');
  EXPECT_EQ(WithoutMnemonicMarks("P&rint && more"), "Print & more");
}

// The entry's handler may delete the form whose shortcut ran it, inside the translation.
TEST(MenuShortCutLifetime, HandlerMayDeleteTheForm) {
  static ShortCutForm* doomed;
  for (bool modal : {false, true}) {
    SCOPED_TRACE(modal);
    doomed = new ShortCutForm;
    doomed->save.OnClick = [](TMenuItem*) {
      delete doomed;
      doomed = nullptr;
    };
    HeldKeys held(ShortCut('S', scCtrl));
    if (modal) {
      doomed->form.Visible(SW_HIDE);
      doomed->form.OnShow = [](TForm*) {
        SetFocus(doomed->edit);
        PostShortCut(doomed->edit, ShortCut('S', scCtrl));
      };
      doomed->form.ShowModal();
    } else {
      PostShortCut(doomed->edit, ShortCut('S', scCtrl));
      PostQuitMessage(0);
      Application.Run();
    }
    EXPECT_EQ(doomed, nullptr);
    delete doomed;
  }
}
