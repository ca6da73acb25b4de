/*
 * Checks that the designer classes report a null constructor argument in an error box yet finish
 * construction, and that their operations give fixed results whatever was called before. Where
 * boxes matter, an ErrorBoxCatcher is made ahead of the objects, so that it is in place when their
 * constructors run, and Boxes() is read afterwards. One parameterised test covers the null
 * argument for three constructors; the plain tests cover valid arguments, use after a null
 * argument and the fixed results.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "designer/designer.h"
#include "designer/designer_grid.h"
#include "designer/designer_name_allocator.h"
#include "tests/support/error_box_catcher.h"

namespace {

using casement::IDesigner;
using casement::TControl;
using casement::TDesignerGrid;
using casement::TDesignerNameAllocator;
using casement::TForm;
using casement_test::ErrorBoxCatcher;

// The designer objects keep no pointer to their argument, so any non-null address stands in for
// a form or a control here.
int stand_in;
TForm* const kForm = reinterpret_cast<TForm*>(&stand_in);
TControl* const kControl = reinterpret_cast<TControl*>(&stand_in);

// The constructor call is wrapped in a function because the table is built before the test body
// runs: the box must appear only once the catcher exists.
struct MissingArgumentCase {
  const char* name;
  std::function<void()> construct_with_null;
  std::string text;
  std::string caption;
};

class DesignerMissingArgument : public testing::TestWithParam<MissingArgumentCase> {};

TEST_P(DesignerMissingArgument, ShowsOneTaskModalErrorBox) {
  ErrorBoxCatcher catcher;
  GetParam().construct_with_null();
  // A fatal check, since the next line indexes the first box and there may be none.
  ASSERT_EQ(catcher.Boxes().size(), 1u);
  const casement_test::CaughtBox& box = catcher.Boxes()[0];
  EXPECT_EQ(box.text, GetParam().text);
  EXPECT_EQ(box.caption, GetParam().caption);
  // Compared as a whole, so an extra flag fails too. MB_OK is 0, so these flags mean a single OK
  // button.
  EXPECT_EQ(box.flags, static_cast<UINT>(MB_TOPMOST | MB_TASKMODAL | MB_ICONERROR));
  EXPECT_EQ(box.owner, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Constructors, DesignerMissingArgument,
    testing::Values(MissingArgumentCase{"IDesigner", [] { IDesigner designer(nullptr); },
                                        "Form is needed.", "IDesigner"},
                    MissingArgumentCase{"TDesignerGrid", [] { TDesignerGrid grid(nullptr); },
                                        "Designer is needed.", "TDesignerGrid"},
                    MissingArgumentCase{"TDesignerNameAllocator",
                                        [] { TDesignerNameAllocator allocator(nullptr); },
                                        "Designer is needed.", "TDesignerNameAllocator"}),
    [](const testing::TestParamInfo<MissingArgumentCase>& info) {
      // The name becomes the end of the test's name, as in
      // ShowsOneTaskModalErrorBox/TDesignerGrid, so it must be unique and hold only letters,
      // digits and underscores.
      return std::string(info.param.name);
    });

TEST(Designer, GivenArgumentsShowNoBox) {
  ErrorBoxCatcher catcher;
  IDesigner designer(kForm);
  TDesignerGrid grid(&designer);
  TDesignerNameAllocator allocator(&designer);
  EXPECT_TRUE(catcher.Boxes().empty());
}

TEST(Designer, ObjectMadeDespiteMissingArgumentWorks) {
  ErrorBoxCatcher catcher(IDCANCEL);  // whatever the user answers, construction goes on
  // Held by pointer so that it can be destroyed below while the catcher still counts boxes.
  auto designer = std::make_unique<IDesigner>(nullptr);
  TDesignerNameAllocator allocator(nullptr);
  // One box from each of the two constructors.
  ASSERT_EQ(catcher.Boxes().size(), 2u);
  EXPECT_EQ(designer->SelectionCount(), 0);
  EXPECT_EQ(allocator.IndexOf(kControl), -1);
  EXPECT_EQ(allocator.Controls.Count(), 0);
  designer.reset();
  EXPECT_EQ(catcher.Boxes().size(), 2u);  // destruction shows nothing
}

TEST(Designer, TypeNames) {
  // The type name differs from the class name, while the error box for a null form is captioned
  // IDesigner.
  EXPECT_EQ(IDesigner::TypeName(), "TDesigner");
  EXPECT_EQ(TDesignerGrid::TypeName(), "TDesignerGrid");
}

TEST(Designer, DesignerOperationsHaveFixedResults) {
  ErrorBoxCatcher catcher;
  IDesigner designer(kForm);
  MSG message{};
  // The lambdas capture by reference, so the same list can be asked again after more calls on the
  // designer.
  const std::function<int()> queries[] = {
      [&] { return designer.IsDesignMessage(&message); },
      [&] { return designer.IsModified(); },
      [&] { return designer.SelectionCount(); },
      [&] { return designer.CanUndo(); },
      [&] { return designer.CanCopy(); },
      [&] { return designer.CanPaste(); },
  };
  designer.MarkModified(kControl);
  designer.Select(kControl);
  designer.AddToSelection(kControl);
  designer.ControlInserted(kControl);
  // Marking, selecting and inserting have just run, yet IsModified and SelectionCount still give
  // 0.
  for (const auto& query : queries) EXPECT_EQ(query(), 0);
  designer.Undo();
  designer.CopySelection();
  designer.PasteClipboard();
  designer.RemoveFromSelection(kControl);
  designer.ControlRemoved(kControl);
  designer.PaintGrid(nullptr);
  designer.ClearSelection();
  designer.BringToFront(kControl);
  designer.SendToBack(kControl);
  for (const auto& query : queries) EXPECT_EQ(query(), 0);
  EXPECT_TRUE(catcher.Boxes().empty());
}

TEST(Designer, NameAllocatorHasFixedResultsAndStaysEmpty) {
  IDesigner designer(kForm);
  TDesignerNameAllocator allocator(&designer);
  allocator.Reserve(kControl);
  EXPECT_EQ(allocator.UniqueName(kControl), "");
  // Reserve was given this very control, but the allocator does not record it, so the index is -1.
  EXPECT_EQ(allocator.IndexOf(kControl), -1);
  allocator.Release(kControl);
  EXPECT_EQ(allocator.Controls.Count(), 0);
  // Index 0 is past the end of the empty list and gives null.
  EXPECT_EQ(allocator.Controls.Item(0), nullptr);
}

}  // namespace
