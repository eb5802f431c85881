/*
 * Turns file names into pixmaps. A request goes through entry(), which looks up the lower-cased
 * name in the cache and on a miss finds the file, decodes it and stores the result. A file that
 * can't be found or read becomes a placeholder, stored the same way, so a failure is neither
 * retried nor reported again until the folder is set anew.
 */
#include "ui/Pictures.h"

#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <utility>

#include "host/Query.h"

namespace omok {

PictureCache::PictureCache(QString folder) : folder_(std::move(folder)) {}

// The cache is keyed by name alone, so entries from the old folder must go. References returned by
// get() end here.
void PictureCache::setFolder(QString folder) {
  folder_ = std::move(folder);
  cache_.clear();
}

const QPixmap& PictureCache::get(const std::string& file) {
  return entry(file).pixmap;
}

bool PictureCache::isPlaceholder(const std::string& file) {
  return entry(file).placeholder;
}

QString findFileNoCase(const QString& folder, const QString& name) {
  QDir dir(folder);
  if (dir.exists(name)) return dir.filePath(name);
  const QString lower = name.toLower();
  for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
    if (entry.toLower() == lower) return dir.filePath(entry);
  return {};
}

QImage PictureCache::decode(const QString& path, QSize* sizeSeen) {
  QImageReader reader(path);
  // Noted before the pixels are read, so a file with a sound header but broken data still gets a
  // placeholder of its own size.
  if (sizeSeen != nullptr && reader.size().isValid()) *sizeSeen = reader.size();
  QImage best;
  const int count = reader.imageCount();
  if (count > 1) {
    // A multi-size icon: the 32 by 32 image, else the first one that reads.
    for (int i = 0; i < count; ++i) {
      if (!reader.jumpToImage(i)) break;
      QImage img = reader.read();
      if (img.isNull()) continue;
      if (img.size() == QSize(32, 32)) return img;
      if (best.isNull()) best = img;
    }
    if (!best.isNull()) return best;
    reader.setFileName(path);  // start again from the first image
  }
  best = reader.read();
  return best;
}

QImage PictureCache::placeholder(QSize size) {
  if (!size.isValid() || size.isEmpty()) size = QSize(32, 32);
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  const int square = 8;
  for (int y = 0; y < size.height(); y += square)
    for (int x = 0; x < size.width(); x += square)
      p.fillRect(x, y, square, square, ((x + y) / square) % 2 ? QColor(128, 128, 128) : QColor(255, 0, 255));
  QFont font;
  font.setBold(true);
  // Three quarters of the shorter side, at least 10 pixels: 24 for a 32 by 32 picture, 10 for an 8
  // by 8 one.
  font.setPixelSize(qMax(10, qMin(size.width(), size.height()) * 3 / 4));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("?"));
  return img;
}

const PictureCache::Entry& PictureCache::entry(const std::string& file) {
  const std::string key = toLowerAscii(file);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Entry e;
  const QString path = findFileNoCase(folder_, QString::fromStdString(key));
  QSize seen;
  QImage img;
  if (!path.isEmpty()) img = decode(path, &seen);
  if (img.isNull()) {
    e.placeholder = true;
    img = placeholder(seen);
    std::fprintf(stderr, "omok: picture \"%s\" %s; showing a placeholder\n", file.c_str(),
                 path.isEmpty() ? "not found" : "unreadable");
  }
  e.pixmap = QPixmap::fromImage(std::move(img));
  // Map nodes stay put when the table grows, so earlier references survive later insertions.
  return cache_.emplace(key, std::move(e)).first->second;
}

}  // namespace omok
