// The form as a dialog: the starting focus, Tab order, group arrows, the default and cancel
// buttons, mnemonics and the controls that keep keys for themselves. Keys are posted to the
// focused window, as a user's arrive, and pumped through the library's own loops: ShowModal's, or
// Application.ProcessMessages for a modeless form.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/button.h"
#include "core/application.h"
#include "core/control_watch.h"
#include "forms/form.h"
#include "tests/forms/form_fixture.h"

namespace casement {
namespace {

using casement_test::SameUserHandle;

constexpr UINT_PTR kStepTimer = 0x5EB;

// Holds the given keys in the thread's keyboard state for the life of the object.
class KeysHeld {
 public:
  explicit KeysHeld(std::initializer_list<int> keys) {
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    for (int key : keys) state[key] = 0x80;
    SetKeyboardState(state);
  }
  ~KeysHeld() { SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// Every message already queued, through the library's single-message loop.
void Pump() {
  MSG msg;
  for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); ++i)
    Application.ProcessMessages();
}

// A key as the system queues it for the window with the focus.
void Post(UINT message, WPARAM key) {
  const LPARAM flags = message == WM_SYSCHAR ? (1 << 29) | 1 : 1;
  PostMessageA(GetFocus(), message, key, flags);
}

void Press(UINT message, WPARAM key) {
  Post(message, key);
  Pump();
}

HWND RawChild(HWND parent, const char* cls, const char* text, DWORD style, int id, int y) {
  return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, y, 120, 22, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

HWND RawEdit(HWND parent, int id, int y, DWORD style = 0) {
  return RawChild(parent, "Edit", "text", WS_TABSTOP | WS_BORDER | style, id, y);
}

std::string TextOf(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof(buffer));
  return buffer;
}

bool Focused(HWND window) {
  return SameUserHandle(GetFocus(), window);
}

std::vector<TButton*> g_clicked;
void RecordClick(TButton* sender) {
  g_clicked.push_back(sender);
}

TButton* AddButton(TForm& form, const char* caption, int y) {
  auto* button = new TButton();
  button->Text(caption);
  button->Top(y);
  button->Left(150);
  button->OnClick = &RecordClick;
  button->Parent(&form);
  return button;
}

// A visible, active form made by code; the buttons are deleted with it.
struct DialogForm {
  DialogForm() {
    g_clicked.clear();
    form.Height(400);
    form.CreateWnd();
    ShowWindow(form.Handle(), SW_SHOW);
    SetForegroundWindow(form.Handle());
    SetActiveWindow(form.Handle());
    Pump();
  }
  ~DialogForm() {
    for (TButton* b : buttons) delete b;
  }
  TButton* Button(const char* caption, int y) {
    buttons.push_back(AddButton(form, caption, y));
    return buttons.back();
  }
  TForm form;
  std::vector<TButton*> buttons;
};

// Runs steps one per timer tick while the form is shown modally (keys posted by one step are
// handled before the next step's tick).
std::vector<std::function<void(TForm*)>> g_steps;
size_t g_next_step = 0;

void RunSteps(TForm* form, std::vector<std::function<void(TForm*)>> steps) {
  g_steps = std::move(steps);
  g_next_step = 0;
  form->OnTimer = [](TForm* sender, WPARAM id, LPARAM) {
    if (id != kStepTimer || g_next_step >= g_steps.size()) return;
    auto step = g_steps[g_next_step++];
    if (g_next_step == g_steps.size()) KillTimer(sender->Handle(), kStepTimer);
    step(sender);
  };
  SetTimer(form->Handle(), kStepTimer, 1, nullptr);
}

// --- the starting focus ----------------------------------------------------------------------

// Every showing of a modal form starts at the application's ActiveControl when it can take the
// focus, else at the first tab stop; the button that ended the round before does not count.
TEST(DialogKeys, ShowModalStartsEachShowingAtTheChosenOrTheFirstTabStop) {
  static HWND s_focus_at_start;
  DialogForm d;
  HWND edit = RawEdit(d.form.Handle(), 50, 10);
  TButton* other = d.Button("Other", 40);
  TButton* ok = d.Button("OK", 70);
  ok->ModalResult(1);
  d.form.OnClose = [](TForm*, int* action) { *action = 3; };  // hidden, kept for the next round
  ShowWindow(d.form.Handle(), SW_HIDE);
  d.form.Visible(0);

  struct Round {
    const char* name;
    TControl* chosen;  // written by the application before the round, or null for none
    bool disable_chosen;
    HWND expected;  // null: the chosen control's window
    bool tab;       // the user presses Tab once before clicking OK
  };
  const Round rounds[] = {
      {"first showing", nullptr, false, edit, false},
      {"after OK was clicked", nullptr, false, edit, true},
      {"after a Tab to Other and OK", nullptr, false, edit, false},
      {"the application's choice", other, false, nullptr, false},
      {"kept for the next showing", nullptr, false, nullptr, false},
      {"chosen but disabled", other, true, edit, false},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.name);
    if (r.chosen) d.form.ActiveControl(r.chosen);
    other->Enabled(r.disable_chosen ? 0 : 1);
    s_focus_at_start = nullptr;
    static bool s_tab;
    s_tab = r.tab;
    RunSteps(&d.form, {[](TForm*) {
                         s_focus_at_start = GetFocus();
                         if (s_tab) Post(WM_KEYDOWN, VK_TAB);
                       },
                       [](TForm* f) {
                         // The user ends the round with a click on OK.
                         PostMessageA(static_cast<TButton*>(f->Controls(1))->Handle(), BM_CLICK, 0,
                                      0);
                       }});
    EXPECT_EQ(d.form.ShowModal(), 1);
    EXPECT_TRUE(SameUserHandle(s_focus_at_start, r.expected ? r.expected : other->Handle()));
  }
}

// A modeless form getting the focus gives it to ActiveControl, or to the first tab stop.
TEST(DialogKeys, FocusOnTheFormGoesToTheActiveControlOrTheFirstTabStop) {
  DialogForm d;
  TButton* first = d.Button("First", 10);
  TButton* second = d.Button("Second", 40);
  first->Enabled(0);
  SetFocus(nullptr);
  SetFocus(d.form.Handle());
  EXPECT_TRUE(Focused(second->Handle()));
  EXPECT_EQ(d.form.ActiveControl(), second);
}

// --- Tab order -------------------------------------------------------------------------------

TEST(DialogKeys, TabAndShiftTabSkipDisabledAndHiddenAndPassThroughEdits) {
  DialogForm d;
  TButton* b0 = d.Button("b0", 10);
  HWND e1 = RawEdit(d.form.Handle(), 51, 40);
  TButton* b2 = d.Button("b2", 70);
  HWND e3 = RawEdit(d.form.Handle(), 53, 100);
  TButton* b4 = d.Button("b4", 130);
  HWND e5 = RawEdit(d.form.Handle(), 55, 160);
  b2->Enabled(0);
  ShowWindow(e3, SW_HIDE);

  struct Walk {
    const char* name;
    bool shift;
    bool reorder;  // b0.TabOrder(2): b0 and b4 exchange their places
    std::vector<HWND> expected;
  };
  const Walk walks[] = {
      {"Tab", false, false, {e1, b4->Handle(), e5, b0->Handle(), e1}},
      {"Shift+Tab", true, false, {e5, b4->Handle(), e1, b0->Handle(), e5}},
      {"Tab after TabOrder", false, true, {e5, b4->Handle(), e1, b0->Handle(), e5}},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.name);
    if (w.reorder) b0->TabOrder(2);
    b0->SetFocus();
    KeysHeld shift(w.shift ? std::initializer_list<int>{VK_SHIFT} : std::initializer_list<int>{});
    for (size_t i = 0; i < w.expected.size(); ++i) {
      Press(WM_KEYDOWN, VK_TAB);
      EXPECT_TRUE(Focused(w.expected[i])) << i;
    }
  }
  // An edit reached with Tab has its text selected; no Tab character went anywhere.
  DWORD start = 1, end = 0;
  SendMessageA(e1, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 4u);
  EXPECT_EQ(TextOf(e1), "text");
  EXPECT_TRUE(g_clicked.empty());
}

// A window that asks for Tab (DLGC_WANTTAB) keeps it; a multi-line edit that asks for Enter
// (ES_WANTRETURN) keeps it instead of pressing the default button.
LRESULT CALLBACK WantsTabProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_WANTTAB;
  if (message == WM_KEYDOWN && wParam == VK_TAB)
    SetPropA(window, "tabs", reinterpret_cast<HANDLE>(1));
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(DialogKeys, ControlsKeepTheKeysTheyAskFor) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &WantsTabProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CasementWantsTab";
  RegisterClassA(&wc);
  DialogForm d;
  TButton* ok = d.Button("OK", 10);
  ok->Default(-1);
  HWND wants_tab = RawChild(d.form.Handle(), "CasementWantsTab", "", WS_TABSTOP, 60, 40);
  // Without ES_AUTOVSCROLL a one-line-high memo refuses a second line.
  HWND memo = RawEdit(d.form.Handle(), 61, 70, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL);
  SetWindowTextA(memo, "");

  SetFocus(wants_tab);
  Press(WM_KEYDOWN, VK_TAB);
  EXPECT_TRUE(Focused(wants_tab));
  EXPECT_TRUE(GetPropA(wants_tab, "tabs"));

  SetFocus(memo);
  Press(WM_KEYDOWN, VK_RETURN);
  EXPECT_TRUE(g_clicked.empty());
  EXPECT_EQ(TextOf(memo), "\r\n");
  RemovePropA(wants_tab, "tabs");
}

// --- Enter and Esc ---------------------------------------------------------------------------

TEST(DialogKeys, EnterClicksTheDefaultButtonOrTheFocusedOne) {
  DialogForm d;
  HWND edit = RawEdit(d.form.Handle(), 70, 10);
  TButton* ok = d.Button("OK", 40);
  TButton* other = d.Button("Other", 70);
  ok->Default(-1);
  EXPECT_EQ(GetWindowLongA(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

  SetFocus(edit);
  Press(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(g_clicked, (std::vector<TButton*>{ok}));
  EXPECT_TRUE(Focused(edit));  // the click does not take the focus

  // Another button with the focus is the one Enter presses, and the one drawn as default.
  g_clicked.clear();
  other->SetFocus();
  EXPECT_EQ(GetWindowLongA(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(other->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  Press(WM_KEYDOWN, VK_RETURN);
  EXPECT_EQ(g_clicked, (std::vector<TButton*>{other}));

  // Back in the edit, the default button is the default again.
  g_clicked.clear();
  SetFocus(edit);
  EXPECT_EQ(GetWindowLongA(ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(other->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);

  // A disabled default button is not pressed.
  ok->Enabled(0);
  Press(WM_KEYDOWN, VK_RETURN);
  EXPECT_TRUE(g_clicked.empty());
}

// A button clicked to end one modal showing took the default look with the focus; the next
// showing starts in the edit, so only the Default button may look like the default (as in the
// palette's "Rows" form, where "256 rows" and OK both did).
TEST(DialogKeys, TheButtonThatEndedAShowingIsNoDefaultInTheNext) {
  static HWND s_ok, s_other;
  static DWORD s_ok_type, s_other_type;
  DialogForm d;
  RawEdit(d.form.Handle(), 80, 10);
  TButton* ok = d.Button("OK", 40);
  TButton* other = d.Button("Other", 70);
  ok->Default(-1);
  ok->ModalResult(1);
  other->ModalResult(3);
  s_ok = ok->Handle();
  s_other = other->Handle();
  d.form.OnClose = [](TForm*, int* action) { *action = 3; };  // hidden, kept for the next round
  ShowWindow(d.form.Handle(), SW_HIDE);
  d.form.Visible(0);

  // The click focuses the button (mouse down), which ends the showing.
  RunSteps(&d.form,
           {[](TForm*) { PostMessageA(s_other, BM_CLICK, 0, 0); }, [](TForm* f) { f->Hide(); }});
  ASSERT_EQ(d.form.ShowModal(), 3);

  RunSteps(&d.form, {[](TForm* f) {
    s_ok_type = GetWindowLongA(s_ok, GWL_STYLE) & BS_TYPEMASK;
    s_other_type = GetWindowLongA(s_other, GWL_STYLE) & BS_TYPEMASK;
    f->Hide();
  }});
  d.form.ModalResult(0);
  d.form.ShowModal();
  EXPECT_EQ(s_ok_type, static_cast<DWORD>(BS_DEFPUSHBUTTON));
  EXPECT_EQ(s_other_type, static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST(DialogKeys, EnterAndEscEndAModalForm) {
  // 0: Enter; 1: Esc without a cancel button; 2: Esc with one.
  for (int c = 0; c < 3; ++c) {
    DialogForm d;
    RawEdit(d.form.Handle(), 80, 10);
    TButton* ok = d.Button("OK", 40);
    ok->Default(-1);
    ok->ModalResult(1);
    // Hidden instead of destroyed, so that the button hears of its click after the form closed.
    d.form.OnClose = [](TForm*, int* action) { *action = 3; };
    TButton* cancel = nullptr;
    if (c == 2) {
      cancel = d.Button("Cancel", 70);
      cancel->Cancel(-1);
      cancel->ModalResult(7);
    }
    ShowWindow(d.form.Handle(), SW_HIDE);
    d.form.Visible(0);
    static WPARAM s_key;
    s_key = c == 0 ? VK_RETURN : VK_ESCAPE;
    // The second step ends a loop that the key failed to end.
    RunSteps(&d.form, {[](TForm*) { Post(WM_KEYDOWN, s_key); }, [](TForm* f) { f->Hide(); }});
    const int result = d.form.ShowModal();
    SCOPED_TRACE(c == 0 ? "Enter" : c == 1 ? "Esc without a cancel button" : "Esc on Cancel");
    EXPECT_EQ(result, c == 0 ? 1 : c == 1 ? 2 : 7);
    EXPECT_FALSE(IsWindowVisible(d.form.Handle()));
    std::vector<TButton*> expected;
    if (c == 0) expected.push_back(ok);
    if (c == 2) expected.push_back(cancel);
    EXPECT_EQ(g_clicked, expected);
  }
}

// Esc on a modeless form without a cancel button goes on to the focused control.
TEST(DialogKeys, EscOnAModelessFormWithoutCancelButtonIsLeftToTheControl) {
  DialogForm d;
  TButton* b = d.Button("b", 10);
  b->SetFocus();
  d.form.OnClose = [](TForm*, int* action) { *action = 0; };
  Press(WM_KEYDOWN, VK_ESCAPE);
  EXPECT_TRUE(IsWindowVisible(d.form.Handle()));
  EXPECT_EQ(d.form.ModalResult(), 0);
}

// --- arrows and mnemonics --------------------------------------------------------------------

TEST(DialogKeys, ArrowsMoveWithinARadioGroupAndCheckAutomaticRadios) {
  DialogForm d;
  HWND r0 =
      RawChild(d.form.Handle(), "Button", "r0", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 90, 10);
  HWND r1 = RawChild(d.form.Handle(), "Button", "r1", BS_AUTORADIOBUTTON, 91, 40);
  HWND r2 = RawChild(d.form.Handle(), "Button", "r2", BS_AUTORADIOBUTTON, 92, 70);
  HWND r3 = RawChild(d.form.Handle(), "Button", "r3", BS_AUTORADIOBUTTON, 93, 100);
  HWND after = RawChild(d.form.Handle(), "Button", "after", WS_GROUP | WS_TABSTOP, 94, 130);
  EnableWindow(r2, FALSE);
  SetFocus(r0);
  struct Step {
    WPARAM key;
    HWND focused;
  };
  const Step steps[] = {{VK_DOWN, r1}, {VK_RIGHT, r3}, {VK_DOWN, r0}, {VK_UP, r3}, {VK_LEFT, r1}};
  for (const Step& s : steps) {
    Press(WM_KEYDOWN, s.key);
    EXPECT_TRUE(Focused(s.focused)) << s.key;
    EXPECT_EQ(SendMessageA(s.focused, BM_GETCHECK, 0, 0), BST_CHECKED);
    for (HWND r : {r0, r1, r2, r3}) {
      if (r != s.focused) {
        EXPECT_EQ(SendMessageA(r, BM_GETCHECK, 0, 0), BST_UNCHECKED);
      }
    }
  }
  EXPECT_FALSE(Focused(after));
}

TEST(DialogKeys, MnemonicsFocusAfterLabelsAndClickButtons) {
  DialogForm d;
  RawChild(d.form.Handle(), "Static", "&Name:", 0, 100, 10);
  HWND name = RawEdit(d.form.Handle(), 101, 40);
  RawChild(d.form.Handle(), "Static", "Fish && &Chips", 0, 102, 70);
  HWND chips = RawEdit(d.form.Handle(), 103, 100);
  TButton* apply = d.Button("&Apply", 130);
  HWND check = RawChild(d.form.Handle(), "Button", "&Wrap", BS_AUTOCHECKBOX | WS_TABSTOP, 104, 160);
  SetWindowTextA(name, "");
  apply->SetFocus();

  Press(WM_SYSCHAR, 'n');
  EXPECT_TRUE(Focused(name));
  Press(WM_SYSCHAR, 'C');  // in any case; "&&" is no mnemonic
  EXPECT_TRUE(Focused(chips));
  Press(WM_SYSCHAR, 'f');
  EXPECT_TRUE(Focused(chips));
  // The letter alone goes into an edit, which takes characters ...
  SetFocus(name);
  Press(WM_CHAR, 'a');
  EXPECT_EQ(TextOf(name), "a");
  EXPECT_TRUE(g_clicked.empty());
  // ... but is a mnemonic while a button has the focus; Alt+letter is one everywhere.
  Press(WM_SYSCHAR, 'a');
  EXPECT_EQ(g_clicked, (std::vector<TButton*>{apply}));
  apply->SetFocus();
  Press(WM_CHAR, 'a');
  EXPECT_EQ(g_clicked, (std::vector<TButton*>{apply, apply}));
  Press(WM_CHAR, 'w');
  EXPECT_TRUE(Focused(check));
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
}

// --- handlers that end the form or the button during a key ----------------------------------

TForm* g_doomed = nullptr;

// Each key path with a handler that deletes the form (and so every button on it) or only the
// button that was pressed.
TEST(DialogKeysLifetime, HandlersMayDeleteTheFormOrTheButtonDuringEveryKeyPath) {
  enum Victim { kForm, kButton };
  struct Case {
    const char* name;
    UINT message;
    WPARAM key;
    bool modal;
    Victim victim;
  };
  const Case cases[] = {
      {"Enter, default button deletes the form", WM_KEYDOWN, VK_RETURN, false, kForm},
      {"Enter, default button deletes itself", WM_KEYDOWN, VK_RETURN, false, kButton},
      {"Enter in ShowModal", WM_KEYDOWN, VK_RETURN, true, kForm},
      {"Esc, cancel button deletes the form", WM_KEYDOWN, VK_ESCAPE, false, kForm},
      {"Esc, cancel button deletes itself", WM_KEYDOWN, VK_ESCAPE, true, kButton},
      {"Alt+mnemonic deletes the form", WM_SYSCHAR, 'g', false, kForm},
      {"mnemonic in ShowModal deletes the form", WM_CHAR, 'g', true, kForm},
      {"Tab to a notifying button, OnCommand deletes the form", WM_KEYDOWN, VK_TAB, false, kForm},
      {"arrow to a radio, OnCommand deletes the form", WM_KEYDOWN, VK_DOWN, true, kForm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_clicked.clear();
    auto* form = new TForm();
    g_doomed = form;
    form->CreateWnd();
    HWND window = form->Handle();
    TButton* start = AddButton(*form, "&Go", 10);
    start->Default(-1);
    start->Cancel(-1);
    HWND radio = RawChild(window, "Button", "r",
                          BS_AUTORADIOBUTTON | BS_NOTIFY | WS_GROUP | WS_TABSTOP, 110, 40);
    HWND radio2 = RawChild(window, "Button", "s", BS_AUTORADIOBUTTON | BS_NOTIFY, 111, 70);
    (void)radio2;
    RawChild(window, "Button", "end", WS_GROUP, 112, 100);
    // Hidden instead of destroyed by the modal button rule, so the click reaches OnClick.
    form->OnClose = [](TForm*, int* action) { *action = 3; };
    TControlWatch button_watch(start);
    static int s_victim_id;
    s_victim_id = c.key == VK_TAB ? 110 : c.key == VK_DOWN ? 111 : -1;
    if (c.victim == kForm) {
      start->OnClick = [](TButton*) { delete g_doomed; };
      form->OnCommand = [](TForm* sender, int id, int code, HWND, int*) {
        if (id == s_victim_id && (code == BN_CLICKED || code == BN_SETFOCUS)) delete sender;
      };
    } else {
      start->OnClick = [](TButton* sender) { delete sender; };
    }
    static UINT s_message;
    static WPARAM s_key;
    static HWND s_target;
    s_message = c.message;
    s_key = c.key;
    s_target = c.key == VK_DOWN ? radio : start->Handle();
    if (c.modal) {
      RunSteps(form, {[](TForm*) {
                        SetFocus(s_target);
                        Post(s_message, s_key);
                      },
                      [](TForm* f) { f->Hide(); }});
      TControlWatch form_watch(form);
      form->ShowModal();
      if (form_watch.Alive()) delete form;
    } else {
      ShowWindow(window, SW_SHOW);
      SetForegroundWindow(window);
      SetFocus(s_target);
      TControlWatch form_watch(form);
      Press(s_message, s_key);
      if (form_watch.Alive()) {
        EXPECT_EQ(c.victim, kButton);
        delete form;
      }
    }
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(button_watch.Alive(), c.victim == kForm);
    if (button_watch.Alive()) delete start;
  }
}

}  // namespace
}  // namespace casement
