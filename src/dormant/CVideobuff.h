#pragma once
// One DV frame buffer of the capture side: the 144000 bytes of a PAL frame with the buffer's
// number, the frame's capture tick and the number of a reference frame paired with it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kv {

class CVideobuff {
public:
    static constexpr size_t Frame_Size = 144000;

    CVideobuff();

    // Copies the first 144000 bytes of `source` into the frame; error 9 (nothing copied) when
    // it holds fewer.
    void FillData(std::span<const uint8_t> source);
    // Sets every frame byte to 23.
    void FillBuffer();
    // The frame begins like a DV frame's header block (first byte 0x1F).
    bool Buffer_valid() const;
    void ID(int16_t id) { m_ID = id; }
    int16_t ID() const { return m_ID; }
    // Copies the 144000 frame bytes into `destination`; error 9 (nothing copied) when it is
    // shorter.
    void GetData(std::span<uint8_t> destination) const;
    // The frame bytes, for callers that hand the buffer to a decoder.
    const uint8_t* GetVideoAdress() const { return m_frame.data(); }
    std::span<const uint8_t> Frame() const { return m_frame; }
    void PutTimestamp(int32_t stamp) { m_time_stamp = stamp; }
    int32_t Get_Timestamp() const { return m_time_stamp; }
    void model_Frame(int32_t frame) { m_model_frame = frame; }
    int32_t Get_model_frame() const { return m_model_frame; }

private:
    std::vector<uint8_t> m_frame;
    int32_t m_time_stamp = 0;
    int32_t m_model_frame = 0;
    int16_t m_ID = 0;
};

}  // namespace kv
