// The application manifest the demo embeds (cmake/casement.manifest), checked in a program that
// embeds it too: the system reads each setting where Windows looks for it, and the settings that
// Wine applies take effect (version 6 common controls, UTF-8 byte strings). Wine accepts the DPI
// settings but reports per-monitor awareness with or without them, so only their text is checked.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/control.h"
#if __has_include("controls/button.h")
#include "controls/button.h"
#endif
#include "forms/form.h"

namespace {

using casement::TForm;

std::wstring ReadSetting(const wchar_t* ns, const wchar_t* name) {
  wchar_t value[128] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, nullptr, ns, name, value, ARRAYSIZE(value), &written)) return L"";
  return value;
}

TEST(Manifest, SettingsAreReadWhereWindowsLooksForThem) {
  struct Case {
    const wchar_t* ns;
    const wchar_t* name;
    const wchar_t* expected;
  };
  const Case cases[] = {
      {L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware", L"true"},
      {L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness",
       L"PerMonitorV2, System"},
      {L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage", L"UTF-8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSetting(c.ns, c.name), c.expected)
        << std::string(c.name, c.name + wcslen(c.name));
  }
}

// The process's activation context holds two assemblies: the application's own identity and the
// common-controls dependency, resolved to version 6.
TEST(Manifest, ActivationContextResolvesTheCommonControlsSix) {
  std::vector<char> buffer(4096);
  SIZE_T written = 0;
  ASSERT_TRUE(QueryActCtxW(0, nullptr, nullptr, ActivationContextDetailedInformation, buffer.data(),
                           buffer.size(), &written));
  const auto* context =
      reinterpret_cast<const ACTIVATION_CONTEXT_DETAILED_INFORMATION*>(buffer.data());
  ASSERT_EQ(context->ulAssemblyCount, 2u);

  DWORD index = 2;  // assemblies are numbered from 1; 1 is the application itself
  ASSERT_TRUE(QueryActCtxW(0, nullptr, &index, AssemblyDetailedInformationInActivationContext,
                           buffer.data(), buffer.size(), &written));
  const auto* assembly =
      reinterpret_cast<const ACTIVATION_CONTEXT_ASSEMBLY_DETAILED_INFORMATION*>(buffer.data());
  std::wstring identity(assembly->lpAssemblyEncodedAssemblyIdentity,
                        assembly->ulEncodedAssemblyIdentityLength / sizeof(wchar_t));
  EXPECT_NE(identity.find(L"Microsoft.Windows.Common-Controls"), std::wstring::npos);
  EXPECT_NE(identity.find(L"version=\"6.0"), std::wstring::npos);
}

// The version 6 library is loaded from the side-by-side store, and the button class it
// registers (the one "Button" resolves to) answers BCM_GETIDEALSIZE, which only version 6 has.
TEST(Manifest, ProgramUsesTheCommonControlsSix) {
  InitCommonControls();
  char path[MAX_PATH] = {};
  ASSERT_TRUE(GetModuleFileNameA(GetModuleHandleA("comctl32.dll"), path, MAX_PATH));
  std::string loaded = CharLowerA(path);
  EXPECT_NE(loaded.find("\\winsxs\\"), std::string::npos) << loaded;

  HWND button = CreateWindowExA(0, "Button", "ok", WS_POPUP, 0, 0, 75, 35, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(button);
  SIZE ideal{};
  EXPECT_TRUE(SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
  DestroyWindow(button);
}

#if __has_include("controls/button.h")
// The library superclasses the button class at start-up: under the manifest its buttons are the
// version 6 buttons too.
TEST(Manifest, LibraryButtonsAreCommonControlsSixButtons) {
  TForm form;
  form.CreateWnd();
  casement::TButton button;
  button.Text("ok");
  button.Parent(&form);
  ASSERT_TRUE(button.Handle());
  SIZE ideal{};
  EXPECT_TRUE(SendMessageA(button.Handle(), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)));
  EXPECT_GT(ideal.cx, 0);
}
#endif

// With UTF-8 as the process code page, the library's byte strings are UTF-8: a form's Text
// reaches the window as the characters it encodes and reads back as the same bytes.
TEST(Manifest, ByteStringsAreUtf8) {
  EXPECT_EQ(GetACP(), 65001u);
  struct Case {
    const char* bytes;
    const wchar_t* characters;
  };
  const Case cases[] = {
      {"\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9"},  // two-byte sequences
      {"\xe2\x82\xac 5", L"\u20ac 5"},          // a three-byte sequence
      {"\xf0\x9f\x98\x80", L"\xd83d\xde00"},    // four bytes: a surrogate pair
  };
  TForm form;
  form.CreateWnd();
  ASSERT_TRUE(form.Handle());
  for (const Case& c : cases) {
    form.Text(c.bytes);
    wchar_t shown[32] = {};
    GetWindowTextW(form.Handle(), shown, ARRAYSIZE(shown));
    EXPECT_EQ(std::wstring(shown), c.characters) << c.bytes;
    EXPECT_EQ(form.Text(), c.bytes);
  }
}

}  // namespace
