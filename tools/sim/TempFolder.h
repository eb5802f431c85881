#pragma once

#include <filesystem>
#include <memory>

namespace omok::sim {

// A fresh empty folder under the system's temporary folder for one run, removed when it goes
// (also early, when a signal stops the run). While the run lives it holds the lock of a file
// beside the folder, named as it is with ".lock": a run killed outright leaves both, and the
// next run, finding the lock free, removes them. A folder without its lock file is never
// touched, so another program's folder of that name is safe.
class TempFolder {
 public:
  static std::unique_ptr<TempFolder> make();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  void remove();

 private:
  TempFolder(std::filesystem::path folder, int lock) : folder_(std::move(folder)), lock_(lock) {}

  std::filesystem::path folder_;
  int lock_;  // the descriptor holding the lock file's lock; -1 when there is none
};

}  // namespace omok::sim
