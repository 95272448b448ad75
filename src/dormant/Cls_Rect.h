#pragma once
// A plain rectangle record of four 32-bit edges. The gets give an edge as a 16-bit number
// (error 6 when it does not fit); the lets store one.
#include <cstdint>

namespace kv {

class Cls_Rect {
public:
    void Set_Rect(int32_t top, int32_t left, int32_t right, int32_t bottom);

    int16_t Top() const;
    int16_t Left() const;
    int16_t Right() const;
    int16_t Bottom() const;
    void Top(int16_t value) { m_Top = value; }
    void Bottom(int16_t value) { m_Bottom = value; }
    void Right(int16_t value) { m_Right = value; }
    void Left(int16_t value) { m_Left = value; }

private:
    int32_t m_Bottom = 0;
    int32_t m_Top = 0;
    int32_t m_Left = 0;
    int32_t m_Right = 0;
};

}  // namespace kv
