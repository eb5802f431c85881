// omok-sim: runs the game's rules and screens from a script, without a display.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "Runner.h"
#include "Script.h"
#include "SimHost.h"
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

std::optional<std::string> readScript(const std::string& name) {
  std::ostringstream text;
  if (name == "-") {
    text << std::cin.rdbuf();
    if (std::cin.bad()) return std::nullopt;
    return text.str();
  }
  std::error_code ec;
  if (fs::is_directory(name, ec)) return std::nullopt;
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh empty folder under the system's temporary folder.
std::optional<fs::path> makeTempFolder() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "omok-sim-XXXXXX").string();
  if (ec || mkdtemp(pattern.data()) == nullptr) return std::nullopt;
  return fs::path(pattern);
}

// Goes back to the folder the run began in (by a descriptor, which holds however deep it lies) and
// removes the working folder when it was a temporary one, however the run ends.
class WorkingFolder {
 public:
  WorkingFolder(int home, fs::path temporary) : home_(home), temporary_(std::move(temporary)) {}
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() {
    if (home_ >= 0) {
      if (::fchdir(home_) != 0) {
        // Nowhere to go back to: the temporary folder's absolute name still removes it.
      }
      ::close(home_);
    }
    std::error_code ec;
    if (!temporary_.empty()) fs::remove_all(temporary_, ec);
  }

 private:
  int home_;
  fs::path temporary_;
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

  std::optional<std::string> text = readScript(*scriptName);
  if (!text) {
    std::cout << "error 0: cannot read the script " << omok::sim::escapeInvalidUtf8(*scriptName) << "\n";
    return kStatusError;
  }
  // A record the game did not finish writing still plays to its last line; whoever replays it is
  // told where it stops.
  if (const std::optional<int> cut = omok::record::SessionRecord::cutAt(*text))
    std::cerr << "omok-sim: the record was cut short: it stops at line " << *cut
              << " without the game's end line\n";

  std::error_code ec;
  // A relative --assets works from a folder too deep for its absolute name, as given.
  fs::path assetDir = fs::absolute(assets.value_or(OMOK_DEFAULT_ASSETS), ec);
  if (ec) assetDir = assets.value_or(OMOK_DEFAULT_ASSETS);
  fs::path folder;
  bool temporary = false;
  if (workdir) {
    fs::create_directories(*workdir, ec);
    folder = *workdir;
  } else if (std::optional<fs::path> made = makeTempFolder()) {
    folder = *made;
    temporary = true;
  }
  if (folder.empty() || !fs::is_directory(folder, ec)) {
    std::cerr << "omok-sim: cannot make the working folder\n";
    return kStatusError;
  }
  const WorkingFolder guard(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC), temporary ? folder : fs::path());
  // The game reads and writes its files in its current folder, entered by the name given, so
  // that a folder deeper than a path may name works as well.
  if (::chdir(folder.c_str()) != 0) {
    std::cerr << "omok-sim: cannot enter " << folder.string() << ": " << std::strerror(errno) << "\n";
    return kStatusError;
  }
  int status = 0;
  {
    omok::sim::Trace trace(std::cout);
    omok::sim::SimHost host(trace, assetDir);
    // No settings from the environment: a script means the same on every machine.
    const omok::Settings settings;
    omok::ScreenFlow flow(host, settings);
    host.dispatcher().attach(flow);
    omok::sim::Script script(*text);
    omok::sim::Runner runner(script, trace, host, flow);
    try {
      status = runner.run();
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
  return status;
}
