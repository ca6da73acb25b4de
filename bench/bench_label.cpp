// Label scenarios: WM_GETTEXTLENGTH to a bound label, and the label's creation by code and at run
// time, each against the system "Static" class.
#include "bench/control_scenarios.h"
#include "controls/label.h"

namespace {

casement_bench::ControlScenarios<casement::TLabel> label("label", "TLabel", "Static",
                                                         {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"});

}  // namespace
