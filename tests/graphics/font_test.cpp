/*
 * Checks a font wrapper by reading back the GDI font it really created, beside the values its
 * getters report. A setter rebuilds the GDI font from the stored members, sends WM_SETFONT to the
 * attached window and raises OnChange once. Taking over a foreign handle copies that font exactly,
 * but the next rebuild goes through the members again and can lose detail. Message recorders start
 * after the font is attached where only later messages should count. The expected heights hold for
 * a screen of 96 dpi, so tests that depend on them assert it first.
 */
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "graphics/font.h"
#include "tests/support/assign_to_itself.h"
#include "tests/support/message_recorder.h"

namespace casement {
namespace {

using casement_test::MessageRecorder;

// GetObjectA returns the number of bytes it copied, so a deleted handle or one of another kind
// fails the expectation here and yields zeroed attributes.
LOGFONTA ReadFont(HFONT font) {
  LOGFONTA attributes{};
  EXPECT_EQ(static_cast<int>(sizeof(attributes)),
            GetObjectA(font, sizeof(attributes), &attributes));
  return attributes;
}

// GetObjectType returns 0 once the object has been deleted.
bool Alive(HGDIOBJ object) {
  return GetObjectType(object) != 0;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// A negative height asks for a character height and a positive one for a cell height, which
// includes internal leading. The caller must delete the font.
HFONT MakeFont(LONG height, LONG weight, BYTE charset, const char* face) {
  LOGFONTA attributes{};
  attributes.lfHeight = height;
  attributes.lfWeight = weight;
  attributes.lfCharSet = charset;
  // Copies at most 31 characters and always ends the name with a null.
  lstrcpynA(attributes.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectA(&attributes);
}

// A font attached to a static control that keeps the last WM_SETFONT, with a counted OnChange.
class FontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 20, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window_);
    changes_ = 0;
  }
  // A test's fonts are locals of its body, so they are gone before the window is destroyed.
  void TearDown() override { DestroyWindow(window_); }

  void Attach(TFont& font) {
    // The lambda captures nothing, so the counter it raises has to be static, and each test has to
    // set it back to 0.
    font.OnChange = [](TFont*) { ++changes_; };
    // This sends WM_SETFONT at once. Tests that count messages create their recorder after this
    // call.
    font.ParentWindow(window_);
  }
  HFONT WindowFont() const {
    return reinterpret_cast<HFONT>(SendMessageA(window_, WM_GETFONT, 0, 0));
  }

  HWND window_ = nullptr;
  static int changes_;
};

int FontTest::changes_ = 0;

TEST_F(FontTest, NewFontIsTahomaAtEightPointsAndSendsNothing) {
  ASSERT_EQ(96, ScreenDpi()) << "the expected heights are those of a 96 dpi screen";
  MessageRecorder recorder;
  TFont font;
  LOGFONTA real = ReadFont(font.Handle());
  // Eight points are 8 * 96 / 72 = 10.67 pixels, rounded to 11; the minus sign makes it a
  // character height.
  EXPECT_EQ(-11, real.lfHeight);
  EXPECT_EQ(FW_NORMAL, real.lfWeight);
  EXPECT_STREQ("Tahoma", real.lfFaceName);
  EXPECT_EQ(DEFAULT_CHARSET, real.lfCharSet);
  EXPECT_EQ(0, real.lfItalic + real.lfUnderline + real.lfStrikeOut + real.lfWidth);
  EXPECT_EQ(8, font.Size());
  EXPECT_EQ("Tahoma", font.Name());
  EXPECT_EQ(0u, font.Color());
  EXPECT_EQ(nullptr, font.ParentWindow());
  EXPECT_EQ(nullptr, font.Owner);
  EXPECT_TRUE(recorder.All().empty());
  EXPECT_EQ("TFont", TFont::TypeName());
}

// Every row expects a full rebuild, even for a colour, which a LOGFONT cannot hold, and for a size
// that stays the same: setters do not compare old and new. Flags given as integers are cut to a
// byte where the row says so, so 0x101 turns italic on as 1, while 0x300 leaves underline off
// although it is not zero.
TEST_F(FontTest, EverySetterRebuildsSendsWmSetFontAndRaisesOnChangeOnce) {
  struct Case {
    const char* name;
    void (*change)(TFont& font);
    bool (*check)(const LOGFONTA& real);
  } cases[] = {
      {"Color (not part of the GDI font)", [](TFont& f) { f.Color(RGB(1, 2, 3)); },
       [](const LOGFONTA& r) { return r.lfHeight == -11 && r.lfWeight == FW_NORMAL; }},
      {"Bold", [](TFont& f) { f.Bold(-1); },
       [](const LOGFONTA& r) { return r.lfWeight == FW_BOLD; }},
      {"Italic (low byte)", [](TFont& f) { f.Italic(0x101); },
       [](const LOGFONTA& r) { return r.lfItalic == 1; }},
      {"Underline (low byte)", [](TFont& f) { f.Underline(0x300); },
       [](const LOGFONTA& r) { return r.lfUnderline == 0; }},
      {"StrikeOut", [](TFont& f) { f.StrikeOut(1); },
       [](const LOGFONTA& r) { return r.lfStrikeOut == 1; }},
      {"Size", [](TFont& f) { f.Size(12); }, [](const LOGFONTA& r) { return r.lfHeight == -16; }},
      {"CharSet (always DEFAULT_CHARSET)", [](TFont& f) { f.CharSet(SYMBOL_CHARSET); },
       [](const LOGFONTA& r) { return r.lfCharSet == DEFAULT_CHARSET; }},
      {"Name", [](TFont& f) { f.Name("Arial"); },
       [](const LOGFONTA& r) { return std::string(r.lfFaceName) == "Arial"; }},
      {"same Size again", [](TFont& f) { f.Size(f.Size()); },
       [](const LOGFONTA& r) { return r.lfHeight == -11; }},
  };
  ASSERT_EQ(96, ScreenDpi());
  for (const Case& c : cases) {
    TFont font;
    Attach(font);
    HFONT before = font.Handle();
    // Attaching comes before this point, so the counter and the recorder see the one setter only.
    changes_ = 0;
    MessageRecorder recorder;
    c.change(font);
    EXPECT_NE(before, font.Handle()) << c.name;
    EXPECT_FALSE(Alive(before)) << c.name << ": the old font must be deleted";
    EXPECT_TRUE(c.check(ReadFont(font.Handle()))) << c.name;
    EXPECT_EQ(1, changes_) << c.name;
    auto sent = recorder.To(window_, WM_SETFONT);
    ASSERT_EQ(1u, sent.size()) << c.name;
    EXPECT_EQ(reinterpret_cast<WPARAM>(font.Handle()), sent[0].wParam) << c.name;
    // An lParam of 1 tells the control to redraw itself at once.
    EXPECT_EQ(1, sent[0].lParam) << c.name;
    // A static control keeps the handle it was sent. It must hold the new one, because the old
    // font has been deleted.
    EXPECT_EQ(font.Handle(), WindowFont()) << c.name;
  }
}

TEST_F(FontTest, SizesConvertBothWaysWithTheirRounding) {
  ASSERT_EQ(96, ScreenDpi());
  // Points to height: -MulDiv(size, 96, 72), rounded half away from zero.
  struct ToHeight {
    int size;
    LONG height;
  } to_height[] = {{8, -11}, {10, -13}, {9, -12}, {7, -9}, {1, -1}, {0, 0}, {-12, 16}, {72, -96}};
  // A size of -12 gives the positive height 16, a cell height, so the sign carries the kind of
  // height through the conversion.
  for (const ToHeight& c : to_height) {
    TFont font;
    font.Size(c.size);
    EXPECT_EQ(c.height, ReadFont(font.Handle()).lfHeight) << c.size;
  }
  // Height to points: height * -72 / 96 rounded to nearest, ties to even.
  struct ToSize {
    LONG height;
    int size;
  } to_size[] = {{-11, 8}, {-14, 10}, {-18, 14}, {-13, 10}, {-2, 2}, {-6, 4}, {16, -12}, {0, 0}};
  // The ties show the rule: height -14 is 10.5 points and gives 10, -18 is 13.5 and gives 14, -6
  // is 4.5 and gives 4. The way back is not exact, as 10 points build -13 and not -14.
  for (const ToSize& c : to_size) {
    HFONT theirs = MakeFont(c.height, FW_NORMAL, DEFAULT_CHARSET, "Tahoma");
    TFont font;
    font = theirs;
    EXPECT_EQ(c.size, font.Size()) << c.height;
    // Taking a font over does not build it from the rounded size, so its height survives until a
    // setter is called.
    EXPECT_EQ(c.height, ReadFont(font.Handle()).lfHeight) << "the taken-over font is exact";
    DeleteObject(theirs);
  }
}

TEST_F(FontTest, ACellHeightComesBackAfterARebuild) {
  ASSERT_EQ(96, ScreenDpi());
  HFONT theirs = MakeFont(16, FW_NORMAL, DEFAULT_CHARSET, "Tahoma");
  TFont font;
  font = theirs;
  EXPECT_EQ(-12, font.Size());
  // The value does not change, but the call forces a rebuild from the stored size: -12 points
  // become 12 * 96 / 72 = 16 again.
  font.Italic(0);
  EXPECT_EQ(16, ReadFont(font.Handle()).lfHeight);
  DeleteObject(theirs);
}

TEST_F(FontTest, AssignmentFromAHandleTakesOverEveryFieldUntilTheNextRebuild) {
  // Each attribute here is one a rebuild would alter: the height is not what 10 points give, the
  // weight is neither normal nor bold, and the character set is not the default.
  HFONT theirs = MakeFont(-14, 300, SYMBOL_CHARSET, "Courier New");
  TFont font;
  font.Color(RGB(9, 9, 9));
  Attach(font);
  int received = 0;
  font.Owner = &received;
  changes_ = 0;
  MessageRecorder recorder;
  font = theirs;
  EXPECT_EQ(1, font.Bold()) << "weight 300 differs from FW_NORMAL";
  EXPECT_EQ(10, font.Size());
  EXPECT_EQ(SYMBOL_CHARSET, font.CharSet());
  EXPECT_EQ("Courier New", font.Name());
  // A GDI font has no colour, so the colour set earlier stays, as does the owner.
  EXPECT_EQ(RGB(9, 9, 9), font.Color());
  EXPECT_EQ(&received, font.Owner);
  LOGFONTA real = ReadFont(font.Handle());
  // The created font keeps weight 300 although the member now only says bold.
  EXPECT_EQ(300, real.lfWeight);
  EXPECT_EQ(SYMBOL_CHARSET, real.lfCharSet);
  EXPECT_NE(theirs, font.Handle());
  EXPECT_EQ(1, changes_);
  EXPECT_EQ(1, recorder.Count(window_, WM_SETFONT));
  EXPECT_EQ(font.Handle(), WindowFont());

  // The rebuild knows only the members: the bold flag becomes FW_BOLD and the character set
  // becomes the default, whatever the font taken over had.
  font.Underline(0);
  real = ReadFont(font.Handle());
  EXPECT_EQ(FW_BOLD, real.lfWeight);
  EXPECT_EQ(DEFAULT_CHARSET, real.lfCharSet);
  EXPECT_EQ(SYMBOL_CHARSET, font.CharSet()) << "the member keeps the last taken-over value";

  EXPECT_TRUE(Alive(theirs)) << "the given font stays the caller's";
  DeleteObject(theirs);
}

TEST_F(FontTest, AssignmentFromNothingChangesNothing) {
  TFont font;
  Attach(font);
  changes_ = 0;
  HFONT before = font.Handle();
  MessageRecorder recorder;
  // Both assignments must return before any field or handle changes, so the font stays usable and
  // nobody is told of a change.
  font = static_cast<HFONT>(nullptr);
  font = reinterpret_cast<HFONT>(GetStockObject(WHITE_BRUSH));  // no LOGFONTA behind it
  EXPECT_EQ(before, font.Handle());
  EXPECT_EQ(0, changes_);
  EXPECT_EQ(0, recorder.Count(window_, WM_SETFONT));
}

TEST_F(FontTest, AssignmentFromAnotherFontCopiesColourAndKeepsItsOwnAttachments) {
  TFont source;
  source.Name("Courier New");
  source.Size(14);
  source.Bold(1);
  source.Color(RGB(200, 0, 0));
  HWND other = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  // Attached before the recorder starts, so any message counted for this window would come from
  // the assignment.
  source.ParentWindow(other);
  int source_changes = 0;
  source.Owner = &source_changes;

  TFont target;
  Attach(target);
  changes_ = 0;
  MessageRecorder recorder;
  target = source;
  EXPECT_EQ(RGB(200, 0, 0), target.Color());
  EXPECT_EQ(14, target.Size());
  EXPECT_EQ(1, target.Bold());
  EXPECT_EQ("Courier New", target.Name());
  // Window, owner and OnChange belong to the target and are not copied. The new font therefore
  // goes to the target's window and the source's window hears nothing.
  EXPECT_EQ(window_, target.ParentWindow());
  EXPECT_EQ(nullptr, target.Owner);
  EXPECT_NE(source.Handle(), target.Handle());
  EXPECT_EQ(ReadFont(source.Handle()).lfHeight, ReadFont(target.Handle()).lfHeight);
  // Several attributes change together, but they raise one event and send one message.
  EXPECT_EQ(1, changes_);
  EXPECT_EQ(1, recorder.Count(window_, WM_SETFONT));
  EXPECT_EQ(0, recorder.Count(other, WM_SETFONT));

  TFont copy(source);
  // Each object owns a GDI font of its own, so destroying one cannot delete the font of the other.
  // A copy starts without a window.
  EXPECT_NE(source.Handle(), copy.Handle());
  EXPECT_EQ(nullptr, copy.ParentWindow());
  EXPECT_EQ(RGB(200, 0, 0), copy.Color());
  EXPECT_STREQ("Courier New", ReadFont(copy.Handle()).lfFaceName);

  casement_test::AssignToItself(target);  // reads its own font before replacing it
  ASSERT_TRUE(Alive(target.Handle()));
  EXPECT_STREQ("Courier New", ReadFont(target.Handle()).lfFaceName);
  DestroyWindow(other);
}

TEST_F(FontTest, ALongNameIsKeptWholeWhileTheGdiFontGetsThirtyOneCharacters) {
  std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  TFont font;
  font.Name(name);
  EXPECT_EQ(name, font.Name());
  // LF_FACESIZE is 32 with the closing null, so 31 of the 36 characters fit and the GDI name ends
  // at "4".
  EXPECT_EQ(name.substr(0, 31), std::string(ReadFont(font.Handle()).lfFaceName));
}

TEST_F(FontTest, ParentWindowIsSentTheFontAtOnceAndUntilItIsCleared) {
  TFont font;
  font.OnChange = [](TFont*) { ++changes_; };
  changes_ = 0;
  MessageRecorder recorder;
  font.ParentWindow(window_);
  auto sent = recorder.To(window_, WM_SETFONT);
  ASSERT_EQ(1u, sent.size());
  EXPECT_EQ(reinterpret_cast<WPARAM>(font.Handle()), sent[0].wParam);
  EXPECT_EQ(1, sent[0].lParam);
  EXPECT_EQ(0, changes_) << "attaching a window is no change of the font";

  recorder.Clear();
  // Clearing the window sends it nothing. The next change still raises OnChange, which does not
  // depend on a window.
  font.ParentWindow(nullptr);
  font.Size(20);
  EXPECT_TRUE(recorder.All().empty());
  EXPECT_EQ(1, changes_);

  font.ParentWindow(window_);
  font.Size(9);
  // One message comes from attaching again and one from the new size.
  EXPECT_EQ(2, recorder.Count(window_, WM_SETFONT));
  EXPECT_EQ(font.Handle(), WindowFont());
}

}  // namespace
}  // namespace casement
