// A program that imports a DLL which is not beside it: Wine's loader cannot start it (exit code
// 53), and the runner must show the loader's reason.
int RunnerAbsentFunction();

int main() {
  return RunnerAbsentFunction();
}
