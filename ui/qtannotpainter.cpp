// The annotations' painter over QPainter.
#include "ui/qtannotpainter.h"

#include <QPaintDevice>

namespace ll {

// Draws annotations by passing painter calls on to a QPainter, and serves their pictures from a
// map keyed by resource id. Adding a picture stores it twice, plain and masked, so the masking is
// done once and not at each draw. Transparent draws take the masked copy; stretched draws and size
// queries take the plain one. Adding an id again replaces both copies, and drawing an unknown id
// does nothing.
void QtPictureSource::Add(unsigned short id, const QImage& image) { pictures_[id] = {image, MaskedPicture(image)}; }

const QImage* QtPictureSource::Find(unsigned short id) const {
    const auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second.plain;
}

const QImage* QtPictureSource::FindMasked(unsigned short id) const {
    const auto it = pictures_.find(id);
    return it == pictures_.end() ? nullptr : &it->second.masked;
}

namespace {

// A null source, or one of another class, fails the cast and ends as "no picture", just like an
// unknown id.
const QImage* PictureOf(PictureSource* source, unsigned short id, bool masked = false) {
    auto* pictures = dynamic_cast<QtPictureSource*>(source);
    if (!pictures) return nullptr;
    return masked ? pictures->FindMasked(id) : pictures->Find(id);
}

bool RasterTarget(QPainter* painter) { return painter->device() && painter->device()->devType() == QInternal::Image; }

}  // namespace

QImage MaskedPicture(const QImage& picture) {
    // ARGB32 holds one unpremultiplied 32-bit value per pixel, so a row can be read as QRgb and
    // colours compared exactly. The comparison leaves alpha out; a match becomes 0, which is fully
    // transparent.
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(192, 192, 192);
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
    }
    return masked;
}

void QtAnnotPainter::Line(POINT from, POINT to) { painter_->drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y)); }

int QtAnnotPainter::SetInverting(int on) {
    const int before = inverting_;
    inverting_ = on ? 1 : 0;
    // Other targets keep their composition mode, but the flag is still recorded for the next call
    // to return.
    if (RasterTarget(painter_))
        painter_->setCompositionMode(inverting_ ? QPainter::RasterOp_NotDestination
                                                : QPainter::CompositionMode_SourceOver);
    return before;
}

const QFontMetrics& QtAnnotPainter::Metrics() {
    // Metrics depend on both font and device resolution, so a change of either rebuilds them.
    if (!metrics_ || painter_->font() != metricsFont_ || painter_->device() != metricsDevice_) {
        metricsFont_ = painter_->font();
        metricsDevice_ = painter_->device();
        metrics_.emplace(metricsFont_, painter_->device());
    }
    return *metrics_;
}

void QtAnnotPainter::TextAt(POINT at, const char* text) {
    // drawText wants the baseline: with at.y 100 and an ascent of 12 it is given 112.
    painter_->drawText(QPoint(at.x, at.y + Metrics().ascent()), QString::fromLatin1(text));
}

POINT QtAnnotPainter::TextExtent(const char* text) {
    const QFontMetrics& metrics = Metrics();
    return {metrics.horizontalAdvance(QString::fromLatin1(text)), metrics.height()};
}

void QtAnnotPainter::LogicalToDevice(POINT& p) {
    const QPoint d = painter_->worldTransform().map(QPoint(p.x, p.y));
    p = {d.x(), d.y()};
}

void QtAnnotPainter::DeviceToLogical(POINT& p) {
    // For a transform that cannot be inverted Qt returns the identity, so the point stays as it
    // was.
    const QPoint l = painter_->worldTransform().inverted().map(QPoint(p.x, p.y));
    p = {l.x(), l.y()};
}

void QtAnnotPainter::SaveDeviceState() {
    painter_->save();
    // From here coordinates are device pixels, so points must go through LogicalToDevice before
    // this call. Restore brings the transform back.
    painter_->resetTransform();
}

void QtAnnotPainter::Restore() { painter_->restore(); }

POINT QtAnnotPainter::TargetDpi() {
    QPaintDevice* device = painter_->device();
    return device ? POINT{device->logicalDpiX(), device->logicalDpiY()} : screenDpi_;
}

bool QtAnnotPainter::PictureSize(PictureSource* source, unsigned short id, POINT* size) {
    const QImage* picture = PictureOf(source, id);
    if (!picture) return false;
    *size = {picture->width(), picture->height()};
    return true;
}

void QtAnnotPainter::DrawTransparent(PictureSource* source, unsigned short id, POINT at) {
    if (const QImage* picture = PictureOf(source, id, true)) painter_->drawImage(QPoint(at.x, at.y), *picture);
}

void QtAnnotPainter::DrawStretched(PictureSource* source, unsigned short id, RECT into) {
    if (const QImage* picture = PictureOf(source, id))
        painter_->drawImage(QRect(into.left, into.top, into.right - into.left, into.bottom - into.top), *picture);
}

}  // namespace ll
