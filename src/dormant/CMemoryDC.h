#pragma once
// A memory device context compatible with the screen with one bitmap selected into it, and the
// conversion between that bitmap and pictures (QImage stands for the toolkit's picture object).
//
// Ownership: a bitmap the object creates is its own and is deleted when it is replaced, and when
// the object ends unless TerminateKillsBitmap is False; a bitmap attached through hBitmap stays
// with whoever supplied it.
#include "platform/gdi_bitmap.h"

#include <QImage>
#include <cstdint>
#include <memory>

class QPainter;

namespace kv {

class CMemoryDC {
public:
    // A new object holds a 1 x 1 bitmap of its own. Failures are reported
    // ("Class_Initialize of Class Module CMemoryDC").
    CMemoryDC();
    // Selects the previous bitmap back, deletes an own bitmap unless TerminateKillsBitmap is
    // False, and deletes the context. Failures are reported.
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Attaches a bitmap that stays its supplier's; a handle the bitmap query rejects raises
    // vbObjectError + 1 "Invalid handle." from "CMemoryDC.hBitmap" and changes nothing.
    void hBitmap(const platform::HBITMAP& bitmap);
    const platform::HBITMAP& hBitmap() const { return m_bitmap; }
    // A new requested height or width makes a new own bitmap of the requested size at once (the
    // old content is lost); a size of 0 or less makes none and keeps the bitmap there is.
    void Height(int32_t height);
    int32_t Height() const { return m_description.bmHeight; }
    void Width(int32_t width);
    int32_t Width() const { return m_description.bmWidth; }
    // Copies the picture into a new own bitmap of the picture's size.
    void Picture(const QImage& picture);
    // A new picture holding a copy of the bitmap; a null picture when none can be made
    // (reported: "Picture of Class Module CMemoryDC").
    QImage Picture();
    // Paints a pixel; a colour with the high bit set is the system colour of the low bits.
    void PixelColor(int32_t x, int32_t y, int32_t colour);
    // The pixel's plain colour value (CLR_INVALID outside the bitmap).
    int32_t PixelColor(int32_t x, int32_t y);
    void TerminateKillsBitmap(bool on) { m_TerminateKillsBitmap = on; }
    bool TerminateKillsBitmap() const { return m_TerminateKillsBitmap; }
    // The context's painter on the bitmap; null when it cannot draw.
    QPainter* hDC();
    platform::Memory_DC& Context() { return *m_dc; }
    int32_t bmType() const { return m_description.bmType; }
    int32_t WidthBytes() const { return m_description.bmWidthBytes; }
    int16_t Planes() const { return static_cast<int16_t>(m_description.bmPlanes); }
    int16_t BitsPerPixel() const { return static_cast<int16_t>(m_description.bmBitsPixel); }
    const void* Bits() const { return m_description.bmBits; }
    bool Attached() const { return m_attached; }

private:
    static uint32_t Translate_Color(int32_t colour);
    void Create_Bitmap();
    void Attach_Bitmap(const platform::HBITMAP& bitmap);
    // Selects the previous bitmap back and deletes the current one unless it is attached.
    void Release_Bitmap(bool delete_own);
    void Refresh_Description();

    platform::BITMAP m_description;
    std::unique_ptr<platform::Memory_DC> m_dc;
    platform::HBITMAP m_bitmap;
    bool m_attached = false;
    platform::HBITMAP m_previous;
    int32_t m_requested_width = 0;
    int32_t m_requested_height = 0;
    bool m_TerminateKillsBitmap = true;
};

}  // namespace kv
