/*
 * Checks how TPicture follows its three images, Icon, Cursor and Bitmap. A change of one of them
 * travels through its Owner pointer to the picture, which takes over the kind and handle of that
 * image and calls OnChange. PictureLog records those calls in static members shared by the tests,
 * so a test that counts them has to reset the log first.
 */
#include "graphics/picture.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/graphics/bitmap_fixtures.h"
#include "tests/graphics/icon_files.h"

using casement::TPicture;
using namespace casement_test;

namespace {

struct PictureLog {
  static int count;
  static TPicture* sender;
  // Static, because OnChange holds a plain function; the results therefore have to go into static
  // members.
  static void Record(TPicture* picture) {
    ++count;
    sender = picture;
  }
  // Creating a log clears what an earlier test left behind.
  PictureLog() {
    count = 0;
    sender = nullptr;
  }
};
int PictureLog::count = 0;
TPicture* PictureLog::sender = nullptr;

std::string RedIcon() {
  return WriteIconFile("picture_red.ico", IconFileLayout{16, 16, 24, RGB(255, 0, 0), false, 0, 0});
}

std::string BlueCursor() {
  return WriteIconFile("picture_blue.cur", IconFileLayout{16, 16, 24, RGB(0, 0, 255), true, 3, 4});
}

TEST(Picture, OwnsItsThreeImagesAndStartsAtKindBitmapWithoutHandle) {
  TPicture picture;
  EXPECT_EQ(&picture, picture.Icon.Owner);
  EXPECT_EQ(&picture, picture.Cursor.Owner);
  EXPECT_EQ(&picture, picture.Bitmap.Owner);
  EXPECT_EQ(TPicture::KindBitmap, picture.Kind());
  // The kind alone does not mean there is an image: until a first change the handle is null.
  EXPECT_EQ(nullptr, picture.Handle());
  EXPECT_EQ("TPicture", TPicture::TypeName());
}

TEST(Picture, EachImageChangeSetsKindAndHandleAndRaisesOnChangeOnce) {
  struct ChangeCase {
    const char* name;
    std::function<void(TPicture&)> change;
    int kind;
    std::function<HANDLE(TPicture&)> handle;
  };
  const std::string icon_file = RedIcon();
  const std::string cursor_file = BlueCursor();
  const ChangeCase cases[] = {
      {"icon loaded from a file", [&](TPicture& p) { p.Icon.LoadFromFile(icon_file); },
       TPicture::KindIcon, [](TPicture& p) { return HANDLE(p.Icon.Handle()); }},
      {"icon assigned", [](TPicture& p) { p.Icon = LoadIconA(nullptr, IDI_APPLICATION); },
       TPicture::KindIcon, [](TPicture& p) { return HANDLE(p.Icon.Handle()); }},
      {"cursor loaded from a file", [&](TPicture& p) { p.Cursor.LoadFromFile(cursor_file); },
       TPicture::KindCursor, [](TPicture& p) { return HANDLE(p.Cursor.Handle()); }},
      {"bitmap taken over",
       [](TPicture& p) {
         HBITMAP source = MakeDdb(3, 3);
         p.Bitmap = source;
         // The caller still owns the source after the assignment and deletes it itself.
         DeleteObject(source);
       },
       TPicture::KindBitmap, [](TPicture& p) { return HANDLE(p.Bitmap.Handle()); }},
      {"bitmap loaded",
       [](TPicture& p) { p.Bitmap.LoadFromResourceID(4201, GetModuleHandleA(nullptr)); },
       TPicture::KindBitmap, [](TPicture& p) { return HANDLE(p.Bitmap.Handle()); }},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    PictureLog log;
    TPicture picture;
    picture.OnChange = PictureLog::Record;
    // Start from another kind, so that the change has to set it.
    picture.Cursor = LoadCursorA(nullptr, IDC_CROSS);
    // For the cursor case the line above has already set the kind under test, so an icon moves the
    // picture away from it.
    if (c.kind == TPicture::KindCursor) picture.Icon = LoadIconA(nullptr, IDI_HAND);
    // The starting images raised OnChange too; only the calls made by the change itself are to be
    // counted.
    PictureLog::count = 0;
    c.change(picture);
    EXPECT_EQ(1, PictureLog::count);
    EXPECT_EQ(&picture, PictureLog::sender);
    EXPECT_EQ(c.kind, picture.Kind());
    EXPECT_EQ(c.handle(picture), picture.Handle());
    EXPECT_NE(nullptr, picture.Handle());
  }
}

TEST(Picture, ChangesThatRaiseNothingLeaveThePictureAlone) {
  PictureLog log;
  TPicture picture;
  picture.OnChange = PictureLog::Record;
  // Neither drawing into the bitmap nor a load that finds no file or resource may reach the
  // picture.
  picture.Bitmap.Rectangle(0, 0, 5, 5);
  picture.Bitmap.LoadFromFile(BitmapTestFolder() + "missing.bmp");
  picture.Icon.LoadFromResourceID(4999, GetModuleHandleA(nullptr));
  // An image whose Owner was cleared is not the picture's any more.
  picture.Icon.Owner = nullptr;
  // This load would count as a change if Owner were still set, as the table in the test above
  // shows.
  picture.Icon.LoadFromFile(RedIcon());
  EXPECT_EQ(0, PictureLog::count);
  EXPECT_EQ(TPicture::KindBitmap, picture.Kind());
  EXPECT_EQ(nullptr, picture.Handle());
}

TEST(Picture, AssignmentCopiesKindAndSlotAndGivesTheDestinationItsOwnImages) {
  TPicture source;
  AssignAndDelete(source.Bitmap, MakeDdb(4, 4));
  // Loaded after the bitmap, so the icon decides the kind while the bitmap is filled as well and
  // can be checked in the copy.
  source.Icon.LoadFromFile(RedIcon());
  source.OnChange = PictureLog::Record;
  ASSERT_EQ(TPicture::KindIcon, source.Kind());

  TPicture destination;
  destination = source;
  EXPECT_EQ(TPicture::KindIcon, destination.Kind());
  // The handle must be that of the destination's own icon, not the value held by the source.
  EXPECT_EQ(HANDLE(destination.Icon.Handle()), destination.Handle());
  EXPECT_NE(source.Icon.Handle(), destination.Icon.Handle());
  EXPECT_NE(source.Bitmap.Handle(), destination.Bitmap.Handle());
  EXPECT_NE(source.Cursor.Handle(), destination.Cursor.Handle());
  EXPECT_EQ(source.OnChange, destination.OnChange);
  EXPECT_EQ(RGB(255, 0, 0), IconPixel(destination.Icon.Handle(), 8, 8));
  EXPECT_EQ(GradientPixels(4, 4), PixelsOf(destination.Bitmap.DC(), 4, 4));
  // Owner is not copied along: the images go on reporting to the picture they belong to.
  EXPECT_EQ(&destination, destination.Bitmap.Owner);

  TPicture unchanged;
  TPicture copy;
  // Copying a picture that was never changed must not invent a handle.
  copy = unchanged;
  EXPECT_EQ(TPicture::KindBitmap, copy.Kind());
  EXPECT_EQ(nullptr, copy.Handle());
}

}  // namespace
