// Replaces an entry of the test program's own import address table, so a test can stand between
// the library (linked statically into the program) and a Win32 function it calls.
#pragma once

namespace casement_test {

// The slot through which the program calls `function` of `dll` (e.g. "user32.dll",
// "MessageBoxA"); null when the program does not import it.
void** FindImportSlot(const char* dll, const char* function);

// Writes `replacement` into the slot and returns what it held (null when there is no slot).
void* ReplaceImport(const char* dll, const char* function, void* replacement);

}  // namespace casement_test
