// map_wait [--stay] PROGRAM [ARGS...]: starts the program and prints, from its start,
//
//   MAP_MS PAINT_MS CPU_MS
//
// the milliseconds until the X server maps its first window (MapNotify on the root window, so
// without a window manager), until something is first drawn into a window of it (the DAMAGE
// extension's first report), and the processor time the program's threads had used by the map.
// Timed by the server's own events, never by polling, so the timer adds no process of its own to
// the measured start. Then it ends the program; with --stay it prints "PID MAP_MS PAINT_MS CPU_MS",
// leaves it running and waits for it, passing on SIGTERM and SIGINT, and ends with its status.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of every thread the process has now, in milliseconds: each thread's
// schedstat counts its time on a processor in nanoseconds, where /proc/PID/stat counts 10 ms ticks.
double cpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return -1;
  unsigned long long ns = 0;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    if (FILE* f = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r")) {
      unsigned long long onCpu = 0;
      if (std::fscanf(f, "%llu", &onCpu) == 1) ns += onCpu;
      std::fclose(f);
    }
  }
  closedir(dir);
  return static_cast<double>(ns) / 1e6;
}

pid_t child = -1;
void passOn(int signal) {
  if (child > 0) kill(child, signal);
}

// A window gone before its watch was made is no fault of the timer's.
int ignoreError(Display*, XErrorEvent*) {
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  int first = 1;
  const bool stay = argc > 1 && std::string_view(argv[1]) == "--stay";
  if (stay) ++first;
  if (argc <= first) {
    std::fprintf(stderr, "usage: map_wait [--stay] PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_wait: no display\n");
    return 2;
  }
  // "map_wait --ready": the display answers.
  if (std::string_view(argv[1]) == "--ready") return 0;
  int damageEvent = 0;
  int damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "map_wait: the display has no DAMAGE extension\n");
    return 2;
  }
  int major = 1;
  int minor = 1;
  XDamageQueryVersion(display, &major, &minor);
  XSetErrorHandler(ignoreError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const Clock::time_point start = Clock::now();
  child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
    execv(argv[first], argv + first);
    _exit(127);
  }
  // Every top-level window is watched from its creation on, so that no drawing comes before
  // the watch; windows that are never drawn into never report.
  std::vector<Damage> watches;
  double mapMs = -1;
  double paintMs = -1;
  double cpu = -1;
  while (mapMs < 0 || paintMs < 0) {
    if (XPending(display) == 0) {
      pollfd connection{.fd = ConnectionNumber(display), .events = POLLIN, .revents = 0};
      if (poll(&connection, 1, 100) == 0) {
        if (waitpid(child, nullptr, WNOHANG) == child) {
          std::fprintf(stderr, "map_wait: %s ended before it showed a window\n", argv[first]);
          return 1;
        }
        if (msSince(start) > 30000) {
          std::fprintf(stderr, "map_wait: %s showed no window in 30 s\n", argv[first]);
          kill(child, SIGKILL);
          waitpid(child, nullptr, 0);
          return 1;
        }
        continue;
      }
    }
    XEvent e;
    XNextEvent(display, &e);
    if (e.type == CreateNotify) {
      watches.push_back(XDamageCreate(display, e.xcreatewindow.window, XDamageReportNonEmpty));
    } else if (e.type == MapNotify && mapMs < 0) {
      mapMs = msSince(start);
      cpu = cpuMs(child);
    } else if (e.type == damageEvent + XDamageNotify && paintMs < 0) {
      paintMs = msSince(start);
    }
  }
  if (stay) {
    std::printf("%d %.1f %.1f %.1f\n", static_cast<int>(child), mapMs, paintMs, cpu);
  } else {
    std::printf("%.1f %.1f %.1f\n", mapMs, paintMs, cpu);
  }
  std::fflush(stdout);
  for (const Damage watch : watches) XDamageDestroy(display, watch);
  XCloseDisplay(display);
  if (!stay) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return 0;
  }
  std::signal(SIGTERM, passOn);
  std::signal(SIGINT, passOn);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
