// Combo-box scenarios: CB_GETLOCALE to a bound combo box, filling Items, and the combo box's
// creation by code and at run time, each against the system "ComboBox" class.
#include "bench/control_scenarios.h"
#include "controls/combo_box.h"

namespace {

constexpr DWORD kStyle = WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

casement_bench::ControlScenarios<casement::TComboBox> combo("combo box", "TComboBox", "ComboBox",
                                                            {CB_GETLOCALE, "CB_GETLOCALE"}, kStyle,
                                                            {145, 200});
// Items.Add follows each line into the control with CB_INSERTSTRING.
casement_bench::ItemScenario<casement::TComboBox> fill(
    "combo box", "ComboBox", {CB_ADDSTRING, CB_GETCOUNT, CB_RESETCONTENT, "CB_ADDSTRING"}, kStyle);

}  // namespace
