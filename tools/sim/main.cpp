// omok-sim: runs the game's rules and screens from a script, without a display.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "Runner.h"
#include "Script.h"
#include "ScriptFile.h"
#include "SimHost.h"
#include "StopSignals.h"
#include "TempFolder.h"
#include "Trace.h"
#include "flow/ScreenFlow.h"
#include "host/Settings.h"
#include "record/SessionRecord.h"

#ifndef OMOK_DEFAULT_ASSETS
#define OMOK_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kStatusError = 2;

int usage() {
  std::cerr
      << "usage: omok-sim [--assets DIR] [--workdir DIR] SCRIPT   (SCRIPT may be - for standard input)\n";
  return kStatusError;
}

// Goes back to the folder the run began in (by a descriptor, which holds however deep it lies),
// however the run ends, so that a temporary folder can be removed by its name.
class HomeFolder {
 public:
  HomeFolder() : home_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  HomeFolder(const HomeFolder&) = delete;
  HomeFolder& operator=(const HomeFolder&) = delete;
  ~HomeFolder() { back(); }
  void back() {
    if (home_ < 0) return;
    if (::fchdir(home_) != 0) {
      // Nowhere to go back to: the temporary folder's absolute name still removes it.
    }
    ::close(home_);
    home_ = -1;
  }

 private:
  int home_;
};

}  // namespace

int main(int argc, char** argv) {
  std::optional<std::string> assets, workdir, scriptName;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (arg == option && i + 1 < argc) return std::string(argv[++i]);
      if (arg.size() > option.size() && arg.compare(0, option.size(), option) == 0 &&
          arg[option.size()] == '=')
        return arg.substr(option.size() + 1);
      return std::nullopt;
    };
    if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    }
    if (std::optional<std::string> v = value("--assets")) {
      assets = v;
    } else if (std::optional<std::string> v = value("--workdir")) {
      workdir = v;
    } else if ((arg == "-" || arg.empty() || arg[0] != '-') && !scriptName) {
      scriptName = arg;
    } else {
      return usage();
    }
  }
  if (!scriptName) return usage();

  std::string why;
  const std::optional<int> scriptFd = omok::sim::ScriptFile::open(*scriptName, why);
  if (!scriptFd) {
    std::cout << "error 0: cannot read the script " << omok::sim::escapeInvalidUtf8(*scriptName)
              << (why.empty() ? "" : ": " + why) << "\n";
    return kStatusError;
  }
  const omok::sim::StopSignals signals;
  omok::sim::ScriptFile source(*scriptFd, *scriptName, [&signals] { return signals.raised(); });

  std::error_code ec;
  // A relative --assets works from a folder too deep for its absolute name, as given.
  fs::path assetDir = fs::absolute(assets.value_or(OMOK_DEFAULT_ASSETS), ec);
  if (ec) assetDir = assets.value_or(OMOK_DEFAULT_ASSETS);
  fs::path folder;
  std::unique_ptr<omok::sim::TempFolder> temporary;
  if (workdir) {
    fs::create_directories(*workdir, ec);
    folder = *workdir;
  } else if ((temporary = omok::sim::TempFolder::make())) {
    folder = temporary->path();
  }
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    std::cerr << "omok-sim: cannot make the working folder\n";
    return kStatusError;
  }
  HomeFolder home;
  // The game reads and writes its files in its current folder, entered by the name given, so
  // that a folder deeper than a path may name works as well.
  if (::chdir(folder.c_str()) != 0) {
    std::cerr << "omok-sim: cannot enter " << folder.string() << ": " << std::strerror(errno) << "\n";
    return kStatusError;
  }
  int status = 0;
  // A record the game did not finish writing still plays to its last line; whoever replays it is
  // told where it stops.
  omok::record::SessionRecord::CutCheck cut;
  {
    omok::sim::Trace trace(std::cout);
    omok::sim::SimHost host(trace, assetDir);
    // No settings from the environment: a script means the same on every machine.
    const omok::Settings settings;
    omok::ScreenFlow flow(host, settings);
    host.dispatcher().attach(flow);
    omok::sim::Script script(source);
    script.watchLines([&cut](std::string_view line, int number) { cut.line(line, number); });
    omok::sim::Runner runner(script, trace, host, flow);
    runner.stopWhen([&signals] { return signals.raised(); });
    try {
      status = runner.run();
      if (cut.open() && !signals.raised()) script.skipRest();
    } catch (const omok::sim::ScriptError&) {
      // The rest of a record cannot be read: where it was cut is not known.
    } catch (const std::bad_alloc&) {
      std::cout.flush();
      std::cout << "error 0: out of memory\n";
      status = kStatusError;
    } catch (const std::exception& e) {
      std::cout.flush();
      std::cerr << "omok-sim: the game failed: " << e.what() << "\n";
      status = 3;
    } catch (...) {
      std::cout.flush();
      std::cerr << "omok-sim: the game failed\n";
      status = 3;
    }
  }
  std::cout.flush();
  if (const std::optional<int> at = cut.cutAt(); at && !signals.raised())
    std::cerr << "omok-sim: the record was cut short: it stops at line " << *at
              << " without the game's end line\n";
  home.back();
  if (temporary) temporary->remove();
  if (signals.raised()) signals.endBySignal();
  return status;
}
