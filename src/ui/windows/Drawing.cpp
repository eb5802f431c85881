#include "ui/windows/Drawing.h"

#include <QFontMetricsF>
#include <QIcon>
#include <cmath>

#include "host/Bevel.h"
#include "host/HitTest.h"
#include "host/TextLayout.h"
#include "ui/windows/DirtyRegion.h"
#include "ui/windows/Fonts.h"

namespace omok {

namespace {

constexpr double kHuge = 100000;

int labelFlags(const Control& c) {
  int flags = Qt::TextExpandTabs | Qt::AlignTop;
  flags |= c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
  if (c.wordWrap) flags |= Qt::TextWordWrap;
  return flags;
}

// Two rings of light and shade: raised for buttons, sunken for boxes.
void bevel(QPainter& p, const QRect& r, bool raised) {
  for (const BevelEdge& e : bevelEdges({r.x(), r.y(), r.width(), r.height()}, raised))
    p.fillRect(QRect(e.rect.left, e.rect.top, e.rect.width, e.rect.height), toQColor(e.color));
}

// Pictures land on whole pixels: at a fractional place the raster engine blends a picture's edge
// into its neighbours one way when the whole picture is drawn and another when only a part of it
// is, so a part drawn again would not match the rest.
QPointF onPixels(QPointF at) {
  return {std::round(at.x()), std::round(at.y())};
}

QRectF onPixels(const QRectF& r) {
  return QRectF(onPixels(r.topLeft()), onPixels(r.bottomRight()));
}

void drawPicture(QPainter& p, const Control& c, PictureCache& pictures) {
  const QRectF box(c.left, c.top, c.width, c.height);
  // A picture box has a background of its own; a transparent one shows what lies beneath.
  if (!c.transparent) p.fillRect(box, toQColor(c.background));
  QRectF inside = box;
  if (c.border) {
    bevel(p, box.toRect(), false);
    inside = box.adjusted(2, 2, -2, -2);
  }
  if (c.picture.empty()) return;
  const QPixmap& pix = pictures.get(c.picture, inside.size().toSize());
  p.save();
  // Boxed pictures are clipped to the box; a bare one at its own size may spill over it.
  if (c.border || !c.transparent) p.setClipRect(inside, Qt::IntersectClip);
  if (c.stretch)
    p.drawPixmap(onPixels(inside), pix, pix.rect());
  else
    p.drawPixmap(onPixels(inside.topLeft()), pix);
  p.restore();
}

void drawLabel(QPainter& p, const Control& c) {
  const QRectF box = controlBox(c);
  if (!c.transparent) p.fillRect(box, toQColor(c.background));
  p.setFont(Fonts::font(c.font));
  p.setPen(c.enabled ? toQColor(c.foreground) : QColor(128, 128, 128));
  p.drawText(box, labelFlags(c), displayText(c.text));
  if (c.border) {
    p.setPen(Qt::black);
    p.drawRect(box.adjusted(0, 0, -1, -1));
  }
}

void drawButton(QPainter& p, const Control& c, PictureCache& pictures, bool pressed) {
  const QRectF box(c.left, c.top, c.width, c.height);
  p.fillRect(box, toQColor(c.background));
  p.save();
  p.setClipRect(box.adjusted(2, 2, -2, -2), Qt::IntersectClip);
  const QPointF shift = pressed ? QPointF(1, 1) : QPointF(0, 0);
  QFont font = Fonts::font(c.font);
  const QString caption = displayText(c.text);
  // A caption keeps to one line: a longer one ("게임 플레이") is set smaller rather than wrapped
  // out of the button.
  while (!caption.contains('\n') && font.pixelSize() > 8 &&
         QFontMetricsF(font).horizontalAdvance(caption) > c.width - 4)
    font.setPixelSize(font.pixelSize() - 1);
  const QFontMetricsF fm(font);
  const QSizeF textSize = caption.isEmpty() ? QSizeF(0, 0)
                                            : fm.boundingRect(QRectF(0, 0, c.width - 4, kHuge),
                                                              Qt::AlignHCenter | Qt::TextWordWrap, caption)
                                                  .size();
  QPixmap pix;
  if (!c.picture.empty()) {
    pix = c.stretch ? pictures.get(c.picture, box.adjusted(2, 2, -2, -2).size().toSize())
                    : pictures.get(c.picture);
    // A picture panel behind other controls keeps its look while it takes no clicks.
    if (!c.enabled && !c.stretch) pix = QIcon(pix).pixmap(pix.size(), QIcon::Disabled);
  }
  if (c.stretch && !pix.isNull()) {
    // A picture panel: the picture fills the face, the caption lies over it.
    p.drawPixmap(onPixels(box.adjusted(2, 2, -2, -2).translated(shift)), pix, pix.rect());
    pix = QPixmap();
  }
  // The picture sits centred above the caption; the two together are centred in the button.
  const double gap = !pix.isNull() && !caption.isEmpty() ? 2 : 0;
  const double group = pix.height() + gap + textSize.height();
  double y = c.top + std::floor((c.height - group) / 2);
  if (!pix.isNull()) {
    p.drawPixmap(onPixels(QPointF(c.left + std::floor((c.width - pix.width()) / 2), y) + shift), pix);
    y += pix.height() + gap;
  }
  if (!caption.isEmpty()) {
    p.setFont(font);
    const QRectF textBox(c.left + 2, y, c.width - 4, textSize.height());
    const int flags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    if (c.enabled) {
      p.setPen(toQColor(c.foreground));
      p.drawText(textBox.translated(shift), flags, caption);
    } else {
      p.setPen(Qt::white);
      p.drawText(textBox.translated(1, 1), flags, caption);
      p.setPen(QColor(128, 128, 128));
      p.drawText(textBox, flags, caption);
    }
  }
  p.restore();
  bevel(p, box.toRect(), !pressed);
}

// The Korean fonts set digits wider than the design's: a two-digit coordinate in the 19-pixel
// last-move boxes would lose a digit to the clip. Such a text is set condensed, then smaller.
QFont narrowedToFit(QFont font, const QString& text, double width) {
  auto fits = [&] { return QFontMetricsF(font).horizontalAdvance(text) <= width; };
  for (int stretch = 95; !fits() && stretch >= 70; stretch -= 5) font.setStretch(stretch);
  while (!fits() && font.pixelSize() > 8) font.setPixelSize(font.pixelSize() - 1);
  return font;
}

void drawTextBox(QPainter& p, const Control& c) {
  const QRectF box(c.left, c.top, c.width, c.height);
  p.fillRect(box, toQColor(c.background));
  bevel(p, box.toRect(), false);
  p.save();
  const QRectF inside = box.adjusted(3, 2, -3, -2);
  p.setClipRect(inside, Qt::IntersectClip);
  const QString text = displayText(c.text);
  p.setFont(narrowedToFit(Fonts::font(c.font), text, inside.width()));
  p.setPen(c.enabled ? toQColor(c.foreground) : QColor(128, 128, 128));
  const int align = (c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
  p.drawText(inside, align, text);
  p.restore();
}

void drawBar(QPainter& p, const Control& c) {
  const QRectF box(c.left, c.top, c.width, c.height);
  if (box.isEmpty()) return;
  p.fillRect(box, toQColor(c.background));
  if (c.border) {
    p.setPen(Qt::black);
    p.drawRect(box.adjusted(0, 0, -1, -1));
  }
}

}  // namespace

QString displayText(const std::string& text) {
  return QString::fromStdString(omok::displayText(std::string_view(text)));
}

QRectF controlBox(const Control& c) {
  if (c.kind != ControlKind::Label || !c.autoSize) return QRectF(c.left, c.top, c.width, c.height);
  const QFontMetricsF fm(Fonts::font(c.font));
  const QString text = displayText(c.text);
  const double wrapWidth = c.wordWrap ? c.width : kHuge;
  QSizeF size = fm.boundingRect(QRectF(0, 0, wrapWidth, kHuge), labelFlags(c), text).size();
  if (text.isEmpty()) size = QSizeF(0, fm.height());
  const double width = c.wordWrap ? c.width : std::ceil(size.width());
  return QRectF(c.left, c.top, width, std::ceil(size.height()));
}

void drawControl(QPainter& p, const Control& c, PictureCache& pictures, bool pressed) {
  if (!c.visible) return;
  switch (c.kind) {
    case ControlKind::Picture: drawPicture(p, c, pictures); break;
    case ControlKind::Label: drawLabel(p, c); break;
    case ControlKind::Button: drawButton(p, c, pictures, pressed); break;
    case ControlKind::TextBox: drawTextBox(p, c); break;
    case ControlKind::Bar: drawBar(p, c); break;
  }
}

HitBox labelHitBox(const Control& c) {
  // QRectF::contains takes the right and bottom edges too; the rules' hit box leaves them out.
  const QRectF box = controlBox(c);
  return HitBox{box.x(), box.y(), box.width(), box.height()};
}

const Control* controlAt(const Screen& screen, QPointF point) {
  return controlAt(screen, point.x(), point.y(), labelHitBox);
}

void setPictureScaling(QPainter& p, qreal scale) {
  p.setRenderHint(QPainter::SmoothPixmapTransform, scale != std::round(scale));
}

void paintScreen(QPainter& p, const Screen& screen, const QImage& back, const QRegion& area,
                 PictureCache& pictures, const std::string& pressed) {
  const qreal scale = back.devicePixelRatio();
  setPictureScaling(p, scale);
  // One rectangle at a time: under a clip of many rectangles the raster engine places a scaled
  // picture at a fractional place a pixel wider than unclipped, and a part drawn again would
  // not match the rest. Controls clip themselves within it, never beyond.
  for (const QRect& r : area) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.drawImage(r, back, QRectF(QPointF(r.topLeft()) * scale, QSizeF(r.size()) * scale));
    for (const Control& c : screen.controls)
      if (c.visible && r.intersects(controlExtent(c, pictures)))
        drawControl(p, c, pictures, !pressed.empty() && c.name == pressed);
    p.restore();
  }
}

QImage drawScreen(const Screen& screen, QSize size, qreal scale, QImage::Format format,
                  PictureCache& pictures, const std::string& pressed) {
  SurfaceImage fresh;
  const QImage& back = fresh.update(screen.surface, size, scale, screen.window.background, pictures);
  QImage image((QSizeF(size) * scale).toSize(), format);
  image.setDevicePixelRatio(scale);
  QPainter p(&image);
  paintScreen(p, screen, back, QRegion(QRect(QPoint(0, 0), size)), pictures, pressed);
  return image;
}

const QImage& SurfaceImage::update(const DrawingList& ops, QSize size, qreal scale, Color background,
                                   PictureCache& pictures) {
  const bool stale = image_.deviceIndependentSize().toSize() != size || scale_ != scale ||
                     !(background_ == background) || !replayed_.follows(ops);
  if (stale) {
    image_ = QImage((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(scale);
    image_.fill(toQColor(background));
    background_ = background;
    scale_ = scale;
    replayed_.restart();
  }
  if (replayed_.taken() < ops.size()) {
    QPainter p(&image_);
    setPictureScaling(p, scale);
    for (std::size_t i = replayed_.taken(); i < ops.size(); ++i) apply(p, ops[i], pictures);
    replayed_.took(ops);
  }
  return image_;
}

void SurfaceImage::apply(QPainter& p, const DrawOp& op, PictureCache& pictures) {
  switch (op.kind) {
    case DrawOp::Kind::FillRect:
      p.fillRect(QRectF(op.x, op.y, op.width, op.height), toQColor(op.color));
      break;
    case DrawOp::Kind::Blit: {
      // A placeholder covers the part of the picture that is copied.
      const QPixmap& pix = pictures.get(op.picture, QSizeF(op.srcX + op.width, op.srcY + op.height).toSize());
      p.drawPixmap(QRectF(op.x, op.y, op.width, op.height), pix,
                   QRectF(op.srcX, op.srcY, op.width, op.height));
      break;
    }
  }
}

}  // namespace omok
