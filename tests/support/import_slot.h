// Replaces an entry of the test program's own import address table, so a test can stand between
// the library (linked statically into the program) and a Win32 function it calls.
#pragma once

namespace casement_test {

// The address of the slot through which the program calls `function` of `dll` (e.g.
// "user32.dll", "MessageBoxA"); null when the program does not import it. The slot holds a
// function pointer but may lie on a boundary of only 4 bytes: read and write it with memcpy.
void* FindImportSlot(const char* dll, const char* function);

// Writes `replacement` into the slot and returns what it held (null when there is no slot).
void* ReplaceImport(const char* dll, const char* function, void* replacement);

}  // namespace casement_test
