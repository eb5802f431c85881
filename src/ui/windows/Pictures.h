#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

class QIODevice;

namespace omok {

// Pictures read by file name, matched without regard to case and decoded once: the screens' own
// pictures from those built into the program, the others from one folder. A missing, unreadable
// or oversized file gets a placeholder that is plain to see, and one warning.
class PictureCache {
 public:
  // The largest picture the game draws, on either side; a file declaring more is not decoded.
  static constexpr int kLargestSide = 2048;
  // The largest picture file read: such a picture in 32 bits, with room for its headers.
  static constexpr std::size_t kLargestFileBytes = std::size_t{kLargestSide} * kLargestSide * 4 + (1 << 20);

  explicit PictureCache(std::filesystem::path folder = ".");
  explicit PictureCache(const QString& folder);

  // The picture of `file`; a placeholder fills `shownAt` when it is given, else 32 by 32.
  const QPixmap& get(const std::string& file, QSize shownAt = {});
  // The same for a picture painted into a window's surface and not shown otherwise: kept
  // decoded only until dropLent(), unless a control shows it too. A placeholder stays, so that
  // its warning is told once.
  const QPixmap& lend(const std::string& file, QSize shownAt = {});
  void dropLent();
  bool isPlaceholder(const std::string& file);
  void setFolder(std::filesystem::path folder);

  static QImage placeholder(QSize size);
  // The image on `device`, the 32 by 32 one of a multi-size icon; null when unreadable.
  // `tooLarge` tells of an image refused for its declared size. `format` ("bmp", "ico") is tried
  // first, so that only its reader is loaded; the content decides when it does not fit.
  static QImage decode(QIODevice& device, bool* tooLarge = nullptr, const QByteArray& format = {});

 private:
  struct Entry {
    QPixmap pixmap;
    bool placeholder = false;
    bool kept = false;  // a control shows it
  };
  Entry& entry(const std::string& file);
  const QPixmap& sized(const Entry& e, QSize shownAt);
  static QImage decodeImage(QIODevice& device, bool* tooLarge, const QByteArray& format);
  // A file's bytes: null, with `cut` set, when they are fewer than its header declares.
  static QImage decodeFile(const std::string& bytes, const QByteArray& format, bool* tooLarge, bool* cut);

  std::filesystem::path folder_;
  std::unordered_map<std::string, Entry> cache_;
  std::map<std::pair<int, int>, QPixmap> placeholders_;
};

}  // namespace omok
