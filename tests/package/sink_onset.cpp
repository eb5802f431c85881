// Times a sound from its cause to the sound server's sink:
//   omok_sink_onset LEVEL WAIT_MS COMMAND...
// waits until the default sink has been quiet a moment, runs COMMAND (a click, say), and prints
// the milliseconds from its start to the first sound at the sink louder than LEVEL (0 to 1), or
// "silent" when none came within WAIT_MS. Exits 1 when the sink never fell quiet, the server
// did not answer or COMMAND failed.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "SinkRecorder.h"

int main(int argc, char** argv) {
  using namespace std::chrono_literals;
  if (argc < 4) {
    std::fprintf(stderr, "usage: omok_sink_onset LEVEL WAIT_MS COMMAND...\n");
    return 2;
  }
  const double level = std::atof(argv[1]);
  const std::chrono::milliseconds wait(std::atoi(argv[2]));
  omok::test::SinkRecorder recorder;
  if (!recorder.open()) {
    std::fprintf(stderr, "omok_sink_onset: no sound server: %s\n", recorder.why().c_str());
    return 1;
  }
  if (!recorder.awaitQuiet(level, 300ms, 10s)) {
    std::fprintf(stderr, "omok_sink_onset: the sink never fell quiet\n");
    return 1;
  }
  const auto start = omok::test::SinkRecorder::Clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "omok_sink_onset: %s failed\n", argv[3]);
    return 1;
  }
  const auto heard = recorder.firstLoud(start, level, wait);
  if (!heard) {
    std::puts("silent");
    return 0;
  }
  std::printf("%ld\n", static_cast<long>(
                           std::chrono::duration_cast<std::chrono::milliseconds>(*heard - start).count()));
  return 0;
}
