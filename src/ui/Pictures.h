#pragma once

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <string>
#include <unordered_map>

namespace omok {

// The path of `name` in `folder`, matched without regard to case; empty when there is none.
QString findFileNoCase(const QString& folder, const QString& name);

// Pictures read by file name from one folder, matched without regard to case and decoded once.
// A missing or unreadable file gets a placeholder that is plain to see, and one warning.
class PictureCache {
 public:
  explicit PictureCache(QString folder = QDir::currentPath());

  const QPixmap& get(const std::string& file);
  bool isPlaceholder(const std::string& file);
  void setFolder(QString folder);

  static QImage placeholder(QSize size);
  // The image of a file, the 32 by 32 one of a multi-size icon; null when unreadable.
  static QImage decode(const QString& path, QSize* sizeSeen = nullptr);

 private:
  struct Entry {
    QPixmap pixmap;
    bool placeholder = false;
  };
  const Entry& entry(const std::string& file);

  QString folder_;
  std::unordered_map<std::string, Entry> cache_;
};

}  // namespace omok
