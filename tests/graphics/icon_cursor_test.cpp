/*
 * Runs one set of typed tests against both TIcon and TCursor, with IconKind and CursorKind
 * supplying the resources and expected values for each. A test loads or assigns an image, then
 * compares what the object reports with what ReadIconFacts and IconPixel find in the real handle,
 * since the two may differ on purpose. Change notifications go through static members of the
 * fixture, which Watch resets, so it has to be called just before the steps whose notifications
 * are counted. Ownership is checked by asking whether an old handle is still alive. A plain test
 * at the end covers where the two classes behave differently.
 */
#include <windows.h>

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "graphics/cursor.h"
#include "graphics/icon.h"
#include "tests/support/assign_to_itself.h"
#include "tests/graphics/icon_files.h"

namespace casement {
namespace {

using casement_test::IconFacts;
using casement_test::IconFileLayout;
using casement_test::IconPixel;
using casement_test::ReadIconFacts;
using casement_test::WriteIconFile;

// What distinguishes the twins, and the resources of resources_a.rc for each.
struct IconKind {
  using Object = TIcon;
  // The system owns this image and hands out the same handle on each call, so tests can compare
  // against it and must not destroy it.
  static HICON Shared() { return LoadIconA(nullptr, IDI_WINLOGO); }
  static constexpr bool kIsIcon = true;
  static constexpr const char* kName = "CASEMENT_A_ICON";
  static constexpr int kNamedSize = 24;
  static constexpr COLORREF kNamedColor = RGB(255, 0, 0);
  static constexpr int kNamedHotX = 0, kNamedHotY = 0;  // icons have no hot-spot members
  static constexpr int kNumber = 4102;
  // This is the number of the cursor resource, used to show that a number of the wrong kind is not
  // found.
  static constexpr int kOtherKindsNumber = 4104;
  static constexpr int kNumberedSize = 16;
  static constexpr COLORREF kNumberedColor = RGB(0, 255, 0);
};

struct CursorKind {
  using Object = TCursor;
  // Windows declares HCURSOR as the same type as HICON, so one signature serves both kinds.
  static HICON Shared() { return LoadCursorA(nullptr, IDC_ARROW); }
  static constexpr bool kIsIcon = false;
  static constexpr const char* kName = "CASEMENT_A_CURSOR";
  static constexpr int kNamedSize = 32;
  static constexpr COLORREF kNamedColor = RGB(0, 0, 255);
  static constexpr int kNamedHotX = 3, kNamedHotY = 9;
  static constexpr int kNumber = 4104;
  static constexpr int kOtherKindsNumber = 4102;
  static constexpr int kNumberedSize = 16;
  static constexpr COLORREF kNumberedColor = RGB(255, 255, 0);
};

// GetIconInfo fails on a destroyed handle, which makes Ok false; a null handle also counts as not
// alive.
bool Alive(HICON icon) {
  return ReadIconFacts(icon).Ok;
}

// The hot spot members exist on cursors only.
POINT HotSpot(const TIcon&) {
  // This overload lets ExpectHotSpot compile for icons; it returns before comparing, so the -1
  // values never reach an expectation.
  return {-1, -1};
}
POINT HotSpot(const TCursor& cursor) {
  return {cursor.HotSpotX(), cursor.HotSpotY()};
}

// The handler given to OnChange captures nothing, so what it records has to be static. Statics
// outlive a single test, and a test that looks at changes_ has to call Watch first.
template <class Kind>
class IconCursorTest : public ::testing::Test {
 protected:
  using Object = typename Kind::Object;

  // Counts OnChange and records what the handler saw at the time of the call.
  void Watch(Object& object) {
    changes_ = 0;
    seen_handle_ = nullptr;
    object.OnChange = [](Object* sender) {
      ++changes_;
      seen_handle_ = sender->Handle();
      seen_width_ = sender->Width();
    };
  }
  std::string File(const char* name, int width, int height, int bits, COLORREF color, int hot_x,
                   int hot_y) {
    // The extension and the cursor flag both follow the kind, so "good" becomes good.ico or
    // good.cur with matching contents. The hot spot is passed for icons too, but WriteIconFile
    // stores it only in cursor files.
    std::string file = std::string(name) + (Kind::kIsIcon ? ".ico" : ".cur");
    return WriteIconFile(file, {width, height, bits, color, !Kind::kIsIcon, hot_x, hot_y});
  }
  static void ExpectHotSpot(const Object& object, int x, int y, const std::string& what) {
    if (Kind::kIsIcon) return;
    EXPECT_EQ(x, HotSpot(object).x) << what;
    EXPECT_EQ(y, HotSpot(object).y) << what;
  }

  static int changes_;
  static HICON seen_handle_;
  static int seen_width_;
};

// Each kind instantiates its own set of these statics, so icon and cursor notifications are never
// added together.
template <class Kind>
int IconCursorTest<Kind>::changes_ = 0;
template <class Kind>
HICON IconCursorTest<Kind>::seen_handle_ = nullptr;
template <class Kind>
int IconCursorTest<Kind>::seen_width_ = 0;

using Kinds = ::testing::Types<IconKind, CursorKind>;
// Each typed test below runs once per kind, with TypeParam as IconKind and then as CursorKind.
TYPED_TEST_SUITE(IconCursorTest, Kinds);

// Covers both ways of letting go of the shared image: the first object replaces it by a load, the
// second is destroyed while still holding it. Neither may destroy it.
TYPED_TEST(IconCursorTest, NewObjectHoldsTheSharedSystemImageAndNeverDestroysIt) {
  {
    typename TestFixture::Object object;
    EXPECT_EQ(TypeParam::Shared(), object.Handle());
    // The sizes start at zero although the shared image has a size of its own.
    EXPECT_EQ(0, object.Width());
    EXPECT_EQ(0, object.Height());
    TestFixture::ExpectHotSpot(object, 0, 0, "new");
    object.LoadFromResourceName(TypeParam::kName, GetModuleHandleA(nullptr));
  }
  { typename TestFixture::Object another; }
  EXPECT_TRUE(Alive(TypeParam::Shared()));
  EXPECT_EQ(TypeParam::kIsIcon, ReadIconFacts(TypeParam::Shared()).IsIcon);
}

// One object loads the cases in turn, so each load after the first also has to dispose of the
// image before it. The hot spots include edge values, such as 47 in a 48-pixel image and 15 in a
// 16-pixel one.
TYPED_TEST(IconCursorTest, LoadFromFileReadsTheImageAtItsOwnSize) {
  struct Case {
    const char* name;
    int width, height, bits;
    COLORREF color;
    int hot_x, hot_y;
    int expected_width, expected_height;
  } cases[] = {
      {"colour32", 32, 32, 24, RGB(0, 0, 255), 5, 7, 32, 32},
      {"colour48", 48, 48, 24, RGB(0, 160, 0), 47, 0, 48, 48},
      {"colour16", 16, 16, 24, RGB(128, 0, 128), 0, 15, 16, 16},
      // Without a colour bitmap the sizes read 0 x 0.
      {"mono32", 32, 32, 1, 0, 2, 3, 0, 0},
  };
  typename TestFixture::Object object;
  this->Watch(object);
  HICON previous = nullptr;
  for (const Case& c : cases) {
    std::string file = this->File(c.name, c.width, c.height, c.bits, c.color, c.hot_x, c.hot_y);
    // Set back per case, so the expectation of 1 below covers this load alone.
    this->changes_ = 0;
    object.LoadFromFile(file);
    ASSERT_NE(nullptr, object.Handle()) << c.name;
    EXPECT_EQ(c.expected_width, object.Width()) << c.name;
    EXPECT_EQ(c.expected_height, object.Height()) << c.name;
    this->ExpectHotSpot(object, c.hot_x, c.hot_y, c.name);
    EXPECT_EQ(1, this->changes_) << c.name;
    // What the handler saw has to equal the final state, which shows that the handle and the width
    // are in place before OnChange is called.
    EXPECT_EQ(object.Handle(), this->seen_handle_) << c.name;
    EXPECT_EQ(object.Width(), this->seen_width_) << c.name;
    IconFacts facts = ReadIconFacts(object.Handle());
    EXPECT_EQ(TypeParam::kIsIcon, facts.IsIcon) << c.name;
    // The monochrome case is left out because its file is written without using the colour given
    // in the table.
    if (c.bits == 24) {
      EXPECT_EQ(c.color, IconPixel(object.Handle(), c.width / 2, 1)) << c.name;
    }
    // The first case has nothing to compare with. The check would also fail if the new image had
    // received the old handle's value, as that handle would then be alive again.
    if (previous) {
      EXPECT_FALSE(Alive(previous)) << c.name << ": the replaced image is destroyed";
    }
    previous = object.Handle();
  }
}

TYPED_TEST(IconCursorTest, AMissingFileLeavesNoImageAndStillReportsTheChange) {
  typename TestFixture::Object object;
  // A good image with non-zero sizes and hot spot comes first, so the zeros expected after the
  // failed load prove that the old values were cleared.
  object.LoadFromFile(this->File("good", 32, 32, 24, RGB(1, 2, 3), 4, 4));
  HICON loaded = object.Handle();
  ASSERT_TRUE(Alive(loaded));
  this->Watch(object);
  object.LoadFromFile(casement_test::IconTestFolder() + "missing.ico");
  EXPECT_EQ(nullptr, object.Handle());
  EXPECT_EQ(0, object.Width());
  EXPECT_EQ(0, object.Height());
  this->ExpectHotSpot(object, 0, 0, "missing");
  EXPECT_EQ(1, this->changes_);
  EXPECT_FALSE(Alive(loaded));
}

// A load by name updates the handle, the sizes and, on cursors, the hot spot, and notifies once. A
// name that is not found empties the object and notifies as well, hence the count of 2 at the end.
TYPED_TEST(IconCursorTest, LoadFromResourceNameFinishesTheLoad) {
  typename TestFixture::Object object;
  this->Watch(object);
  object.LoadFromResourceName(TypeParam::kName, GetModuleHandleA(nullptr));
  ASSERT_NE(nullptr, object.Handle());
  EXPECT_EQ(TypeParam::kNamedSize, object.Width());
  EXPECT_EQ(TypeParam::kNamedSize, object.Height());
  this->ExpectHotSpot(object, TypeParam::kNamedHotX, TypeParam::kNamedHotY, "named");
  EXPECT_EQ(TypeParam::kNamedColor, IconPixel(object.Handle(), 2, 2));
  EXPECT_EQ(1, this->changes_);

  object.LoadFromResourceName("NO_SUCH_RESOURCE", GetModuleHandleA(nullptr));
  EXPECT_EQ(nullptr, object.Handle());
  EXPECT_EQ(0, object.Width());
  EXPECT_EQ(2, this->changes_);
}

// Unlike a load by name, a load by number swaps the handle and destroys the old image without
// touching sizes or hot spot and without notifying. A failed one keeps the current image instead
// of emptying the object.
TYPED_TEST(IconCursorTest, LoadFromResourceIdSetsTheHandleOnly) {
  HINSTANCE module = GetModuleHandleA(nullptr);
  typename TestFixture::Object object;
  object.LoadFromResourceName(TypeParam::kName, module);
  HICON named = object.Handle();
  this->Watch(object);

  HICON loaded = object.LoadFromResourceID(TypeParam::kNumber, module);
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(loaded, object.Handle());
  IconFacts facts = ReadIconFacts(loaded);
  // The image itself is 16 pixels wide, while the object goes on reporting the 24 or 32 of the
  // named resource loaded before it.
  EXPECT_EQ(TypeParam::kNumberedSize, facts.Width);
  EXPECT_EQ(TypeParam::kIsIcon, facts.IsIcon);
  EXPECT_EQ(TypeParam::kNumberedColor, IconPixel(loaded, 1, 1));
  EXPECT_EQ(TypeParam::kNamedSize, object.Width()) << "sizes keep their values";
  this->ExpectHotSpot(object, TypeParam::kNamedHotX, TypeParam::kNamedHotY, "by number");
  EXPECT_EQ(0, this->changes_);
  EXPECT_FALSE(Alive(named));

  // Numbers the module lacks, or has only for the other kind, change nothing.
  for (int missing : {999, TypeParam::kOtherKindsNumber, 0, -1, 0x10000 + TypeParam::kNumber}) {
    // The last number has the same low 16 bits as a valid one: 0x10000 + 4102 is 69638, which cut
    // to 16 bits is 4102 again. It must be refused, not shortened into a match.
    EXPECT_EQ(nullptr, object.LoadFromResourceID(missing, module)) << missing;
    EXPECT_EQ(loaded, object.Handle()) << missing;
  }
  EXPECT_TRUE(Alive(loaded));
  EXPECT_EQ(0, this->changes_);
}

// The three assignments take the string as a resource name, as a file path and as neither. Each
// notifies once, the failing one included, which gives the final count of 3.
TYPED_TEST(IconCursorTest, AssignmentFromAStringPrefersAResourceOfTheExecutable) {
  typename TestFixture::Object object;
  this->Watch(object);
  object = std::string(TypeParam::kName);
  EXPECT_EQ(TypeParam::kNamedSize, object.Width());
  EXPECT_EQ(TypeParam::kNamedColor, IconPixel(object.Handle(), 2, 2));

  // A size of 40 matches neither named resource, so the width alone shows that the image came from
  // the file.
  std::string file = this->File("by_string", 40, 40, 24, RGB(0, 99, 0), 1, 2);
  object = file;
  EXPECT_EQ(40, object.Width());
  EXPECT_EQ(RGB(0, 99, 0), IconPixel(object.Handle(), 3, 3));

  object = "neither a resource nor a file";
  EXPECT_EQ(nullptr, object.Handle());
  EXPECT_EQ(3, this->changes_);
}

TYPED_TEST(IconCursorTest, AssignmentFromAHandleMakesAnOwnedCopy) {
  typename TestFixture::Object source;
  source.LoadFromFile(this->File("source", 32, 32, 24, RGB(10, 200, 30), 6, 8));
  HICON theirs = source.Handle();
  IconFacts original = ReadIconFacts(theirs);
  {
    // The inner scope destroys this object before the checks at the end, so they also cover what
    // its destructor does to images it was only given to copy.
    typename TestFixture::Object object;
    this->Watch(object);
    object = theirs;
    ASSERT_NE(nullptr, object.Handle());
    EXPECT_NE(theirs, object.Handle());
    IconFacts copy = ReadIconFacts(object.Handle());
    EXPECT_EQ(original.IsIcon, copy.IsIcon);
    EXPECT_EQ(original.Width, copy.Width);
    EXPECT_EQ(original.Height, copy.Height);
    EXPECT_EQ(original.HotSpotX, copy.HotSpotX);
    EXPECT_EQ(original.HotSpotY, copy.HotSpotY);
    EXPECT_EQ(RGB(10, 200, 30), IconPixel(object.Handle(), 16, 16));
    EXPECT_EQ(0, object.Width()) << "an assignment does not update the sizes";
    this->ExpectHotSpot(object, 0, 0, "assigned");
    EXPECT_EQ(1, this->changes_);
    EXPECT_EQ(object.Handle(), this->seen_handle_);

    HICON first_copy = object.Handle();
    // Replaces an owned copy with another, this time from an image the system owns.
    object = TypeParam::Shared();
    EXPECT_FALSE(Alive(first_copy)) << "the replaced copy is destroyed";
    EXPECT_NE(TypeParam::Shared(), object.Handle()) << "even a shared image is copied";
  }
  EXPECT_TRUE(Alive(theirs)) << "the given image stays the caller's";
  EXPECT_TRUE(Alive(TypeParam::Shared()));
}

// Three sources without a usable image are tried: a null handle, a handle already destroyed and an
// object whose handle is null. Each leaves the target as it was and does not notify, whereas a
// failed load by name or from a file would empty it.
TYPED_TEST(IconCursorTest, AssignmentFromNothingChangesNothing) {
  // A new object already holds the shared image, so a failed load is needed to get one with a null
  // handle.
  typename TestFixture::Object empty;
  empty.LoadFromFile(casement_test::IconTestFolder() + "missing.ico");
  ASSERT_EQ(nullptr, empty.Handle());
  // This leaves a value that is not null but no longer names an icon, so a null test alone would
  // not catch it.
  HICON destroyed = CopyIcon(TypeParam::Shared());
  DestroyIcon(destroyed);

  typename TestFixture::Object object;
  object.LoadFromResourceName(TypeParam::kName, GetModuleHandleA(nullptr));
  HICON kept = object.Handle();
  this->Watch(object);
  object = static_cast<HICON>(nullptr);
  object = destroyed;
  object = empty;
  EXPECT_EQ(kept, object.Handle());
  EXPECT_TRUE(Alive(kept));
  EXPECT_EQ(TypeParam::kNamedSize, object.Width());
  EXPECT_EQ(0, this->changes_);
}

// Assignment and copy construction both have to give a separate handle with the same picture;
// otherwise two objects would destroy one image.
TYPED_TEST(IconCursorTest, AssignmentAndCopyFromAnotherObjectGiveAHandleOfItsOwn) {
  typename TestFixture::Object source;
  source.LoadFromResourceName(TypeParam::kName, GetModuleHandleA(nullptr));
  typename TestFixture::Object target;
  target = source;
  EXPECT_NE(source.Handle(), target.Handle());
  EXPECT_EQ(TypeParam::kNamedSize, ReadIconFacts(target.Handle()).Width);
  EXPECT_EQ(TypeParam::kNamedColor, IconPixel(target.Handle(), 2, 2));

  typename TestFixture::Object copy(source);
  EXPECT_NE(source.Handle(), copy.Handle());
  EXPECT_NE(target.Handle(), copy.Handle());
  EXPECT_EQ(TypeParam::kNamedColor, IconPixel(copy.Handle(), 2, 2));

  casement_test::AssignToItself(target);  // copies its own image before destroying it
  ASSERT_TRUE(Alive(target.Handle()));
  EXPECT_EQ(TypeParam::kNamedColor, IconPixel(target.Handle(), 2, 2));
}

// Writing the handle takes over the very image given, with no copy and no notification, whereas
// assigning a handle copies it and notifies. After this the caller must not destroy it: the next
// load does.
TYPED_TEST(IconCursorTest, AHandleWrittenIsOwnedFromThenOn) {
  HICON made = CopyIcon(TypeParam::Shared());
  typename TestFixture::Object object;
  this->Watch(object);
  object.Handle(made);
  EXPECT_EQ(made, object.Handle());
  EXPECT_EQ(0, this->changes_);
  object.LoadFromResourceName(TypeParam::kName, GetModuleHandleA(nullptr));
  EXPECT_FALSE(Alive(made));
}

TYPED_TEST(IconCursorTest, SaveToFileWritesNothing) {
  typename TestFixture::Object object;
  object.LoadFromResourceName(TypeParam::kName, GetModuleHandleA(nullptr));
  std::string file = casement_test::IconTestFolder() + "saved.bin";
  object.SaveToFile(file);
  // The attributes are invalid because no file of that name exists after the call.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.c_str()));
}

// Icons ignore a written size and keep 24, while cursors store it: width becomes 5 and height
// stays 32. The stored values are the object's own, so changing them neither makes a new cursor
// nor alters the real one.
TEST(IconTest, SizesAreReadOnlyOnIconsAndPlainStoresOnCursors) {
  TIcon icon;
  icon.LoadFromResourceName("CASEMENT_A_ICON", GetModuleHandleA(nullptr));
  icon.Width(5);
  icon.Height(6);
  EXPECT_EQ(24, icon.Width());
  EXPECT_EQ(24, icon.Height());

  TCursor cursor;
  cursor.LoadFromResourceName("CASEMENT_A_CURSOR", GetModuleHandleA(nullptr));
  HCURSOR handle = cursor.Handle();
  cursor.Width(5);
  EXPECT_EQ(5, cursor.Width());
  EXPECT_EQ(32, cursor.Height());
  cursor.HotSpotY(1);
  EXPECT_EQ(3, cursor.HotSpotX());
  EXPECT_EQ(1, cursor.HotSpotY());
  EXPECT_EQ(handle, cursor.Handle());
  EXPECT_EQ(9, ReadIconFacts(handle).HotSpotY) << "the cursor itself is untouched";

  EXPECT_EQ("TIcon", TIcon::TypeName());
  EXPECT_EQ("TCursor", TCursor::TypeName());
}

}  // namespace
}  // namespace casement
