// List-box scenarios: LB_GETLOCALE to a bound list box, filling Items, and the list box's
// creation by code and at run time, each against the system "ListBox" class.
#include "bench/control_scenarios.h"
#include "controls/list_box.h"

namespace {

constexpr DWORD kStyle = WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT;

casement_bench::ControlScenarios<casement::TListBox> list("list box", "TListBox", "ListBox",
                                                          {LB_GETLOCALE, "LB_GETLOCALE"}, kStyle);
// Items.Add follows each line into the control with LB_INSERTSTRING.
casement_bench::ItemScenario<casement::TListBox> fill(
    "list box", "ListBox", {LB_ADDSTRING, LB_GETCOUNT, LB_RESETCONTENT, "LB_ADDSTRING"}, kStyle);

}  // namespace
