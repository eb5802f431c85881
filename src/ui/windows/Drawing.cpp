#include "ui/windows/Drawing.h"

#include <QIcon>
#include <algorithm>
#include <cmath>

#include "host/Bevel.h"
#include "host/HitTest.h"
#include "host/TextLayout.h"
#include "ui/windows/DirtyRegion.h"
#include "ui/windows/FontMeasure.h"
#include "ui/windows/Fonts.h"

namespace omok {

namespace {

QRectF toQRectF(const HitBox& b) {
  return QRectF(b.left, b.top, b.width, b.height);
}

// Lines as the host laid them out, one under another from the top of `box`, each at its left
// or centred, in the painter's font (the one `font` names).
void drawLines(QPainter& p, const std::vector<std::string>& lines, const QRectF& box, bool centred,
               double ascent, double lineHeight, const PixelFont& font, TextMeasure& measure) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    double x = box.left();
    if (centred) x += (box.width() - measure.width(font, lines[i])) / 2;
    p.drawText(QPointF(x, box.top() + ascent + static_cast<double>(i) * lineHeight),
               QString::fromStdString(lines[i]));
  }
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
  FontMeasure measure;
  const LabelLayout layout = labelLayout(c, measure);
  const QRectF box = toQRectF(layout.box);
  if (!c.transparent) p.fillRect(box, toQColor(c.background));
  p.save();
  // Kept to its box only when its text is too big for it: a glyph's edge may touch the pixel
  // beyond a box its text fits.
  const bool overflows = static_cast<double>(layout.lines.size()) * layout.lineHeight > box.height() ||
                         std::any_of(layout.lines.begin(), layout.lines.end(), [&](const std::string& line) {
                           return measure.width(layout.font, line) > box.width();
                         });
  if (overflows) p.setClipRect(box, Qt::IntersectClip);
  p.setFont(Fonts::font(layout.font));
  p.setPen(c.enabled ? toQColor(c.foreground) : QColor(128, 128, 128));
  drawLines(p, layout.lines, box, c.align == Align::Center, layout.ascent, layout.lineHeight, layout.font,
            measure);
  p.restore();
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
  // A longer caption ("게임 플레이") is set smaller rather than wrapped out of the button.
  FontMeasure measure;
  const CaptionLayout caption = buttonCaption(c, measure);
  const double textHeight = caption.height;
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
  const double gap = !pix.isNull() && !caption.lines.empty() ? 2 : 0;
  const double group = pix.height() + gap + textHeight;
  double y = c.top + std::floor((c.height - group) / 2);
  if (!pix.isNull()) {
    p.drawPixmap(onPixels(QPointF(c.left + std::floor((c.width - pix.width()) / 2), y) + shift), pix);
    y += pix.height() + gap;
  }
  if (!caption.lines.empty()) {
    p.setFont(Fonts::font(caption.fit.font));
    const QRectF textBox(c.left + kButtonInset / 2, y, c.width - kButtonInset, textHeight);
    const auto lines = [&](const QRectF& at) {
      drawLines(p, caption.lines, at, true, caption.ascent, caption.lineHeight, caption.fit.font, measure);
    };
    if (c.enabled) {
      p.setPen(toQColor(c.foreground));
      lines(textBox.translated(shift));
    } else {
      p.setPen(Qt::white);
      lines(textBox.translated(1, 1));
      p.setPen(QColor(128, 128, 128));
      lines(textBox);
    }
  }
  p.restore();
  bevel(p, box.toRect(), !pressed);
}

void drawTextBox(QPainter& p, const Control& c) {
  const QRectF box(c.left, c.top, c.width, c.height);
  p.fillRect(box, toQColor(c.background));
  bevel(p, box.toRect(), false);
  p.save();
  const QRectF inside = box.adjusted(3, 2, -3, -2);
  p.setClipRect(inside, Qt::IntersectClip);
  // The Korean fonts set digits wider than the design's: a two-digit coordinate in the 19-pixel
  // last-move boxes would lose a digit to the clip, so the host fits it.
  FontMeasure measure;
  const CaptionLayout caption = textBoxCaption(c, measure);
  p.setFont(Fonts::font(caption.fit.font, caption.fit.stretch));
  p.setPen(c.enabled ? toQColor(c.foreground) : QColor(128, 128, 128));
  const int align = (c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
  p.drawText(inside, align, QString::fromStdString(caption.lines.front()));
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
  return toQRectF(labelHitBox(c));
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
  FontMeasure measure;
  return measuredBox(c, measure);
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
    // Opaque, so three bytes a pixel hold it exactly.
    image_ = QImage((QSizeF(size) * scale).toSize(), QImage::Format_RGB888);
    image_.setDevicePixelRatio(scale);
    image_.fill(toQColor(background));
    background_ = background;
    scale_ = scale;
    replayed_.restart();
  }
  if (replayed_.taken() < ops.size()) {
    {
      QPainter p(&image_);
      setPictureScaling(p, scale);
      for (std::size_t i = replayed_.taken(); i < ops.size(); ++i) apply(p, ops[i], pictures);
    }
    replayed_.took(ops);
    // The image holds their pixels now; a reset decodes them again.
    pictures.dropLent();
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
      const QPixmap& pix =
          pictures.lend(op.picture, QSizeF(op.srcX + op.width, op.srcY + op.height).toSize());
      p.drawPixmap(QRectF(op.x, op.y, op.width, op.height), pix,
                   QRectF(op.srcX, op.srcY, op.width, op.height));
      break;
    }
  }
}

}  // namespace omok
