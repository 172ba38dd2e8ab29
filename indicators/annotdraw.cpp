// How annotations draw: lines and texts at their device points, pictures by
// their hot spot, transparently on screen and stretched to a printer's
// resolution.
#include "indicators/annotpainter.h"

#include <algorithm>
#include <cmath>

void TrendLine::Draw(AnnotPainter* dc, PictureSource*, unsigned short, int, int) {
    dc->Line(m_points[0], m_points[1]);
    // The height is signed: from y 40 to y 25 it is -15, so the sign keeps the line's direction.
    m_height = m_points[1].y - m_points[0].y;
    Bound();
}

void TrendLine::DrawROP2(AnnotPainter* dc) {
    // Inverting the same pixels twice brings the old ones back, so a second identical call erases
    // the line. The earlier mode is put back afterwards for the caller's next drawing.
    const int before = dc->SetInverting(1);
    dc->Line(m_points[0], m_points[1]);
    dc->SetInverting(before);
}

void Text::Draw(AnnotPainter* dc, PictureSource*, unsigned short, int, int) {
    dc->TextAt(m_point, m_text);
    const POINT size = dc->TextExtent(m_text);
    // The extent depends on the painter's font, so the box is measured anew at each draw.
    m_extents = {m_point.x, m_point.y, m_point.x + size.x, m_point.y + size.y};
}

void Text::DrawROP2(AnnotPainter* dc) {
    const int before = dc->SetInverting(1);
    dc->TextAt(m_point, m_text);
    dc->SetInverting(before);
}

void Bitmap::Draw(AnnotPainter* dc, PictureSource* module, unsigned short id, int stretch, int) {
    // The point is converted in place, before the saved state switches to device units, and
    // converted back after Restore. An early return between would leave the annotation in device
    // coordinates.
    dc->LogicalToDevice(m_point);
    dc->SaveDeviceState();
    POINT size{};
    if (dc->PictureSize(module, id, &size)) {
        m_extents = {m_point.x - m_hotSpot.x, m_point.y - m_hotSpot.y, m_point.x - m_hotSpot.x + size.x,
                     m_point.y - m_hotSpot.y + size.y};
        if (stretch) {
            const POINT target = dc->TargetDpi();
            const POINT screen = dc->ScreenDpi();
            // At 600 dpi against a 96 dpi screen the factor is 6.25: a hot spot at 8 moves to 50
            // and a width of 32 becomes 200. An unknown screen resolution keeps the size.
            const double sx = screen.x > 0 ? static_cast<double>(target.x) / screen.x : 1;
            const double sy = screen.y > 0 ? static_cast<double>(target.y) / screen.y : 1;
            const int left = m_point.x - static_cast<int>(m_hotSpot.x * sx);
            const int top = m_point.y - static_cast<int>(m_hotSpot.y * sy);
            dc->DrawStretched(module, id,
                              {left, top, left + static_cast<int>(size.x * sx), top + static_cast<int>(size.y * sy)});
        } else {
            dc->DrawTransparent(module, id, {m_extents.left, m_extents.top});
        }
    }
    dc->Restore();
    dc->DeviceToLogical(m_point);
}
