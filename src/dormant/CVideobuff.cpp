/*
 * Holds one frame at a fixed length from construction on, copied in and out whole, so its first
 * byte can be read at any time.
 */
#include "dormant/CVideobuff.h"

#include "support/errors.h"

#include <algorithm>

namespace kv {

CVideobuff::CVideobuff() : m_frame(Frame_Size, 0) {}

void CVideobuff::FillData(std::span<const uint8_t> source) {
    if (source.size() < Frame_Size) Raise(errSubscript);
    std::copy_n(source.begin(), Frame_Size, m_frame.begin());
}

// 23 is 0x17, not 0x1F, so Buffer_valid is false after this.
void CVideobuff::FillBuffer() { std::fill(m_frame.begin(), m_frame.end(), uint8_t{23}); }

bool CVideobuff::Buffer_valid() const { return m_frame[0] == 0x1F; }

void CVideobuff::GetData(std::span<uint8_t> destination) const {
    if (destination.size() < Frame_Size) Raise(errSubscript);
    std::copy(m_frame.begin(), m_frame.end(), destination.begin());
}

}  // namespace kv
