/*
 * Keeps four edges at 32 bits and narrows one to 16 bits only when it is read, so Set_Rect takes
 * edges that a later get rejects.
 */
#include "dormant/Cls_Rect.h"

#include "support/errors.h"

namespace kv {

void Cls_Rect::Set_Rect(int32_t top, int32_t left, int32_t right, int32_t bottom) {
    m_Top = top;
    m_Left = left;
    m_Right = right;
    m_Bottom = bottom;
}

int16_t Cls_Rect::Top() const { return to_int16(m_Top); }
int16_t Cls_Rect::Left() const { return to_int16(m_Left); }
int16_t Cls_Rect::Right() const { return to_int16(m_Right); }
int16_t Cls_Rect::Bottom() const { return to_int16(m_Bottom); }

}  // namespace kv
