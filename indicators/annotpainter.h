// What annotations draw through: the device context of the charting program
// or of a printer, as an interface the user interface implements over its
// own painter. Pictures come from the caller's picture source by resource id.
#pragma once

#include "indicators/annotation.h"

// Where a painter finds pictures: the caller's module, in the painter's terms.
class PELMAR32_API PictureSource {
public:
    virtual ~PictureSource() = default;
};

class PELMAR32_API AnnotPainter {
public:
    virtual ~AnnotPainter() = default;
    // A line in logical coordinates with the current pen and mode.
    virtual void Line(POINT from, POINT to) = 0;
    // Inverting mode (each pixel drawn becomes its inverse) on or off; the
    // mode before.
    virtual int SetInverting(int on) = 0;
    // Text with its cell's top left at the point, and the extent of a text.
    virtual void TextAt(POINT at, const char* text) = 0;
    virtual POINT TextExtent(const char* text) = 0;
    // Logical to device coordinates and back.
    virtual void LogicalToDevice(POINT& p) = 0;
    virtual void DeviceToLogical(POINT& p) = 0;
    // Saves the state and draws in device units from a zero origin until Restore.
    virtual void SaveDeviceState() = 0;
    virtual void Restore() = 0;
    // Pixels per inch of the target and of the screen, per axis.
    virtual POINT TargetDpi() = 0;
    virtual POINT ScreenDpi() = 0;
    // A picture's size; false when the source has no picture of the id.
    virtual bool PictureSize(PictureSource* source, unsigned short id, POINT* size) = 0;
    // The picture with its RGB(192, 192, 192) pixels letting the background show.
    virtual void DrawTransparent(PictureSource* source, unsigned short id, POINT at) = 0;
    // The picture stretched into the rectangle, every pixel copied.
    virtual void DrawStretched(PictureSource* source, unsigned short id, RECT into) = 0;
};
