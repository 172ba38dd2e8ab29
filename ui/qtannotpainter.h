// The annotations' painter over QPainter, and pictures by resource id for
// it: what the charting program and its printing hand to Attribute::Draw.
// Inverting is RasterOp_NotDestination on raster targets (two inverting
// draws give the image back); a picture's RGB(192, 192, 192) pixels let the
// background show; stretching scales by the target's logical DPI over the
// screen's, per axis; a text's cell has its top left at the point.
#pragma once

#include "indicators/annotpainter.h"
#include "platform/base/export.h"

#include <QImage>
#include <QPainter>

#include <map>

namespace ll {

class QtPictureSource : public PictureSource {
public:
    void Add(unsigned short id, const QImage& image) { pictures_[id] = image; }
    const QImage* Find(unsigned short id) const;

private:
    std::map<unsigned short, QImage> pictures_;
};

#define TOVANNOT_API LL_EXPORT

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
    QPainter* painter_;
    POINT screenDpi_;
    int inverting_ = 0;
};

// The picture with RGB(192, 192, 192) made transparent.
QImage MaskedPicture(const QImage& picture);

}  // namespace ll
