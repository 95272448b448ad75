/*
 * Keeps one bitmap selected into an in-memory drawing context and swaps it when a size, a handle
 * or a picture is set. Own bitmaps come from Create_Bitmap and foreign ones from Attach_Bitmap;
 * both release the old bitmap first, then select the new one and measure it. The requested size
 * drives creation, while the size getters report the measured one. Pictures pass through a
 * temporary second object and a block copy.
 */
#include "dormant/CMemoryDC.h"

#include "platform/block_copy.h"
#include "platform/system_colours.h"
#include "support/errors.h"

namespace kv {

CMemoryDC::CMemoryDC() {
    guarded_always("Class_Initialize of Class Module CMemoryDC", [&] {
        m_dc = std::make_unique<platform::Memory_DC>();
        m_requested_width = 1;
        m_requested_height = 1;
        Create_Bitmap();
        m_TerminateKillsBitmap = true;
    });
}

CMemoryDC::~CMemoryDC() {
    guarded_always("Class_Terminate of Class Module CMemoryDC", [&] {
        // The bitmap goes before the context, because Release_Bitmap needs the context to select
        // the previous one back.
        if (m_bitmap) Release_Bitmap(m_TerminateKillsBitmap);
        m_dc.reset();
    });
}

void CMemoryDC::Release_Bitmap(bool delete_own) {
    // GDI does not delete a bitmap that is still selected into a context, so the previous one goes
    // back first.
    if (m_dc && m_previous) m_dc->Select(m_previous);
    if (!m_attached && delete_own) platform::DeleteObject(m_bitmap);
    m_bitmap.reset();
    m_previous.reset();
}

void CMemoryDC::Refresh_Description() {
    m_description = {};
    platform::GetObject(m_bitmap, m_description);
}

void CMemoryDC::Create_Bitmap() {
    if (m_requested_width <= 0 || m_requested_height <= 0) return;
    if (m_bitmap) Release_Bitmap(true);
    // A failed creation raises nothing: the object then holds no bitmap and draws nothing.
    m_bitmap = platform::CreateCompatibleBitmap(m_requested_width, m_requested_height);
    if (m_bitmap && m_dc) m_previous = m_dc->Select(m_bitmap);
    Refresh_Description();
    // Changed only now, because Release_Bitmap above judges the old bitmap by this flag.
    m_attached = false;
}

void CMemoryDC::Attach_Bitmap(const platform::HBITMAP& bitmap) {
    if (m_bitmap) Release_Bitmap(true);
    m_bitmap = bitmap;
    if (m_dc) m_previous = m_dc->Select(bitmap);
    Refresh_Description();
    // A later change of one side starts from these: after attaching 640 x 480, Height(50) makes an
    // own bitmap of 640 x 50.
    m_requested_width = m_description.bmWidth;
    m_requested_height = m_description.bmHeight;
    m_attached = true;
}

void CMemoryDC::hBitmap(const platform::HBITMAP& bitmap) {
    platform::BITMAP description;
    if (!platform::GetObject(bitmap, description))
        Raise_From("CMemoryDC.hBitmap", vbObjectError + 1, "Invalid handle.");
    Attach_Bitmap(bitmap);
}

void CMemoryDC::Height(int32_t height) {
    m_requested_height = height;
    Create_Bitmap();
}

void CMemoryDC::Width(int32_t width) {
    m_requested_width = width;
    Create_Bitmap();
}

QPainter* CMemoryDC::hDC() { return m_dc ? m_dc->Painter() : nullptr; }

void CMemoryDC::Picture(const QImage& picture) {
    // The picture's bitmap goes into a temporary object as an attached one, so it stays the
    // picture's.
    CMemoryDC temporary;
    temporary.hBitmap(platform::Bitmap_From_Image(picture));
    // Both fields are set directly so that the bitmap is created once; the two setters would each
    // create one.
    m_requested_height = temporary.Height();
    m_requested_width = temporary.Width();
    Create_Bitmap();
    if (m_dc && temporary.m_dc)
        platform::BitBlt(*m_dc, 0, 0, m_requested_width, m_requested_height, *temporary.m_dc, 0, 0,
                         platform::SRCCOPY);
}

QImage CMemoryDC::Picture() {
    return guarded_always("Picture of Class Module CMemoryDC", [&]() -> QImage {
        platform::HBITMAP copy;
        {
            CMemoryDC temporary;
            temporary.Height(m_requested_height);
            temporary.Width(m_requested_width);
            // Otherwise the temporary's destructor would delete the bitmap at the end of this
            // block, while `copy` is still to be read.
            temporary.TerminateKillsBitmap(false);
            if (m_dc && temporary.m_dc)
                platform::BitBlt(*temporary.m_dc, 0, 0, m_requested_width, m_requested_height, *m_dc, 0, 0,
                                 platform::SRCCOPY);
            copy = temporary.hBitmap();
        }
        // The picture owns the bitmap from here on.
        platform::BITMAP description;
        if (!platform::GetObject(copy, description)) return {};
        QImage picture = copy->image;
        platform::DeleteObject(copy);
        return picture;
    });
}

uint32_t CMemoryDC::Translate_Color(int32_t colour) {
    // A set high bit makes the value negative: 0x80000005 asks for system colour 5, while 0x0000FF
    // passes unchanged.
    if (colour < 0) return platform::GetSysColor(colour & 0x7FFFFFFF);
    return static_cast<uint32_t>(colour);
}

void CMemoryDC::PixelColor(int32_t x, int32_t y, int32_t colour) {
    if (m_dc) m_dc->SetPixel(x, y, Translate_Color(colour));
}

int32_t CMemoryDC::PixelColor(int32_t x, int32_t y) {
    return static_cast<int32_t>(m_dc ? m_dc->GetPixel(x, y) : platform::CLR_INVALID);
}

}  // namespace kv
