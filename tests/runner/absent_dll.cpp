// The DLL that missing_dll.exe imports; it is built into a folder of its own, away from the
// program.
__declspec(dllexport) int RunnerAbsentFunction() {
  return 0;
}
