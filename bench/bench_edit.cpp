// Edit scenarios: EM_GETLINECOUNT to a bound edit, and the edit's creation by code and at run
// time, each against the system "Edit" class.
#include "bench/control_scenarios.h"
#include "controls/edit.h"

namespace {

casement_bench::ControlScenarios<casement::TEdit> edit("edit", "TEdit", "Edit",
                                                       {EM_GETLINECOUNT, "EM_GETLINECOUNT"});

}  // namespace
