#include "ui/windows/Pictures.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <system_error>
#include <utility>

#include "host/Query.h"
#include "host/WorkingFiles.h"
#include "ui/windows/PictureFile.h"

namespace omok {

namespace {

// The screens' own pictures, built into the program.
QString builtInPath(const std::string& lowerName) {
  return QStringLiteral(":/screens/") + QString::fromStdString(lowerName);
}

// Qt's image readers say on their own when a picture passes their allocation limit; the cache
// says it once in its own words instead. One watch at a time, on the UI thread.
class RejectionWatch {
 public:
  RejectionWatch() : previous_(qInstallMessageHandler(&RejectionWatch::handle)) { active = this; }
  ~RejectionWatch() {
    qInstallMessageHandler(previous_);
    active = nullptr;
  }
  RejectionWatch(const RejectionWatch&) = delete;
  RejectionWatch& operator=(const RejectionWatch&) = delete;
  bool rejected = false;

 private:
  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (active != nullptr && message.contains(QStringLiteral("Rejecting image"))) {
      active->rejected = true;
      return;
    }
    if (active != nullptr && active->previous_ != nullptr) active->previous_(type, context, message);
  }
  static inline RejectionWatch* active = nullptr;
  QtMessageHandler previous_;
};

bool declaredTooLarge(QSize size) {
  return size.isValid() &&
         (size.width() > PictureCache::kLargestSide || size.height() > PictureCache::kLargestSide);
}

}  // namespace

PictureCache::PictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

PictureCache::PictureCache(const QString& folder) : folder_(QFile::encodeName(folder).toStdString()) {}

void PictureCache::setFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  cache_.clear();
}

const QPixmap& PictureCache::get(const std::string& file, QSize shownAt) {
  Entry& e = entry(file);
  e.kept = true;
  return sized(e, shownAt);
}

const QPixmap& PictureCache::lend(const std::string& file, QSize shownAt) {
  return sized(entry(file), shownAt);
}

void PictureCache::dropLent() {
  std::erase_if(cache_, [](const auto& item) { return !item.second.kept && !item.second.placeholder; });
}

const QPixmap& PictureCache::sized(const Entry& e, QSize shownAt) {
  if (!e.placeholder || !shownAt.isValid() || shownAt.isEmpty() || shownAt == e.pixmap.size())
    return e.pixmap;
  const std::pair<int, int> key{std::min(shownAt.width(), kLargestSide),
                                std::min(shownAt.height(), kLargestSide)};
  auto it = placeholders_.find(key);
  if (it == placeholders_.end())
    it = placeholders_.emplace(key, QPixmap::fromImage(placeholder(QSize(key.first, key.second)))).first;
  return it->second;
}

bool PictureCache::isPlaceholder(const std::string& file) {
  return entry(file).placeholder;
}

namespace {

// The reader the file's name asks for: without one, Qt loads every image plugin (and the JPEG
// library) to ask each whether it knows the bytes, before the first picture is shown.
QByteArray formatOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? QByteArray() : QByteArray::fromStdString(name.substr(dot + 1));
}

}  // namespace

QImage PictureCache::decode(QIODevice& device, bool* tooLarge, const QByteArray& format) {
  const RejectionWatch watch;
  QImage img = decodeImage(device, tooLarge, format);
  if (watch.rejected && tooLarge != nullptr) *tooLarge = true;
  return watch.rejected ? QImage() : img;
}

QImage PictureCache::decodeImage(QIODevice& device, bool* tooLarge, const QByteArray& format) {
  QImageReader reader(&device, format);
  // The declared size comes from the header alone: a tiny file may claim gigabytes.
  if (declaredTooLarge(reader.size())) {
    if (tooLarge != nullptr) *tooLarge = true;
    return {};
  }
  QImage best;
  const int count = reader.imageCount();
  if (count > 1) {
    // A multi-size icon: the 32 by 32 image, else the first one that reads.
    for (int i = 0; i < count; ++i) {
      if (!reader.jumpToImage(i)) break;
      if (declaredTooLarge(reader.size())) continue;
      QImage img = reader.read();
      if (img.isNull()) continue;
      if (img.size() == QSize(32, 32)) return img;
      if (best.isNull()) best = img;
    }
    if (!best.isNull()) return best;
    // Start again from the first image.
    if (!device.seek(0)) return {};
    reader.setDevice(&device);
    reader.setFormat(format);
  }
  if (declaredTooLarge(reader.size())) {
    if (tooLarge != nullptr) *tooLarge = true;
    return {};
  }
  best = reader.read();
  if (declaredTooLarge(best.size())) {
    if (tooLarge != nullptr) *tooLarge = true;
    return {};
  }
  return best;
}

QImage PictureCache::decodeFile(const std::string& bytes, const QByteArray& format, bool* tooLarge,
                                bool* cut) {
  QByteArray data = QByteArray::fromStdString(bytes);
  QBuffer device(&data);
  if (!device.open(QIODevice::ReadOnly)) return {};
  // A size too large is told before a cut: the pixels of such a picture are never read.
  if (shorterThanDeclared(bytes) && !declaredTooLarge(QImageReader(&device, format).size())) {
    *cut = true;
    return {};
  }
  if (!device.seek(0)) return {};
  return decode(device, tooLarge, format);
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
  font.setPixelSize(qMax(10, qMin(size.width(), size.height()) * 3 / 4));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("?"));
  return img;
}

PictureCache::Entry& PictureCache::entry(const std::string& file) {
  const std::string key = toLowerAscii(file);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  Entry e;
  QImage img;
  bool found = false, tooLarge = false, cut = false;
  if (QFile builtIn(builtInPath(key)); builtIn.exists() && builtIn.open(QIODevice::ReadOnly)) {
    found = true;
    img = decode(builtIn, &tooLarge, formatOf(key));
  } else if (const std::filesystem::path path = findFileNoCase(folder_, key); !path.empty()) {
    found = true;
    // Opened by its bytes (the folder's name need not be UTF-8), only if regular, and read up to
    // one byte past the cap.
    std::optional<std::string> bytes = readFileStart(path, kLargestFileBytes + 1);
    if (bytes && bytes->size() > kLargestFileBytes)
      tooLarge = true;
    else if (bytes)
      img = decodeFile(*bytes, formatOf(key), &tooLarge, &cut);
  }
  if (img.isNull()) {
    e.placeholder = true;
    img = placeholder({});
    std::fprintf(stderr, "omok: picture \"%s\" %s; showing a placeholder\n", file.c_str(),
                 !found     ? "not found"
                 : tooLarge ? "too large"
                 : cut      ? "shorter than its header declares"
                            : "unreadable");
  }
  e.pixmap = QPixmap::fromImage(std::move(img));
  return cache_.emplace(key, std::move(e)).first->second;
}

}  // namespace omok
