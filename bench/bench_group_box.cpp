// Group box scenarios: WM_GETTEXTLENGTH to a bound group box, and the group box's creation by code
// and at run time, each against the system "Button" class with BS_GROUPBOX.
#include "bench/control_scenarios.h"
#include "controls/group_box.h"

namespace {

casement_bench::ControlScenarios<casement::TGroupBox> group_box(
    "group box", "TGroupBox", "Button", {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, BS_GROUPBOX);

}  // namespace
