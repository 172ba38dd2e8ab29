// The annotations' painter over QPainter, and pictures by resource id for
// it: what the charting program and its printing hand to Attribute::Draw.
// Inverting is RasterOp_NotDestination on raster targets (two inverting
// draws give the image back); a picture's RGB(192, 192, 192) pixels let the
// background show; stretching scales by the target's logical DPI over the
// screen's, per axis; a text's cell has its top left at the point.
#pragma once

#include "indicators/annotpainter.h"
#include "platform/base/export.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <map>
#include <optional>

#define TOVANNOT_API LL_EXPORT

namespace ll {

class TOVANNOT_API QtPictureSource : public PictureSource {
public:
    void Add(unsigned short id, const QImage& image);
    // The picture as given, or with its grey made transparent; null for an unknown id.
    const QImage* Find(unsigned short id) const;
    const QImage* FindMasked(unsigned short id) const;

private:
    struct Picture {
        QImage plain, masked;  // masked once, when added
    };
    std::map<unsigned short, Picture> pictures_;
};

class TOVANNOT_API QtAnnotPainter : public AnnotPainter {
public:
    // The painter stays the caller's; screenDpi is the screen's logical DPI.
    QtAnnotPainter(QPainter* painter, POINT screenDpi) : painter_(painter), screenDpi_(screenDpi) {}

    void Line(POINT from, POINT to) override;
    int SetInverting(int on) override;
    void TextAt(POINT at, const char* text) override;
    POINT TextExtent(const char* text) override;
    void LogicalToDevice(POINT& p) override;
    void DeviceToLogical(POINT& p) override;
    void SaveDeviceState() override;
    void Restore() override;
    POINT TargetDpi() override;
    POINT ScreenDpi() override { return screenDpi_; }
    bool PictureSize(PictureSource* source, unsigned short id, POINT* size) override;
    void DrawTransparent(PictureSource* source, unsigned short id, POINT at) override;
    void DrawStretched(PictureSource* source, unsigned short id, RECT into) override;

private:
    // The metrics of the painter's font on its device, made again only when
    // the font or the device changed.
    const QFontMetrics& Metrics();

    QPainter* painter_;
    POINT screenDpi_;
    int inverting_ = 0;
    std::optional<QFontMetrics> metrics_;
    QFont metricsFont_;
    QPaintDevice* metricsDevice_ = nullptr;
};

// The picture with RGB(192, 192, 192) made transparent.
TOVANNOT_API QImage MaskedPicture(const QImage& picture);

}  // namespace ll
