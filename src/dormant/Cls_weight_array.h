#pragma once
// Balance records of the swing-analysis side: a fixed-size list of left-right balance,
// front-back balance and time stamp per record, scrolled when full, and the left-right balance
// of one record drawn as a red and blue bar near the bottom of a picture.
#include "support/colour_ref.h"

#include <cstdint>
#include <vector>

namespace kv {

class cDIBSection;

struct Balance_Record {
    int16_t left_right = 0;  // percent; 1 to 100 are drawn
    int16_t front_back = 0;
    int32_t time_stamp = 0;
};

class Cls_weight_array {
public:
    Cls_weight_array();  // sends "*Cls_Weight_array initalize"
    virtual ~Cls_weight_array() = default;

    // True: the bar's horizontal extent follows Frontal_Width; False: the picture's width.
    void Array_Linear(bool on) { m_Array_Linear = on; }
    // Records 1 to `size`, all empty; count 0 and last drawn 1.
    void Set_Array_Size(int16_t size);
    void Frontal_Width(int16_t width) { m_Frontal_Width = width; }
    void Frontal_Height(int16_t height) { m_Frontal_Height = height; }
    void Clear_Weight_Array() {}
    // Moves records 2 to the last one place down; the last one keeps its content.
    void Shift_Weight_Array();
    // `last`: scrolls and stores into the last record; else into the next free one (error 9
    // once the list is full).
    void Add_record(int16_t left_right, int16_t front_back, int32_t time_stamp, bool last);
    // Draws record `record`'s left-right balance v (1 to 100) as a bar from 90 % to 95 % of the
    // picture's height: red from the bar's left to the split, blue from the split to its right,
    // the split lying (100 - v) % of the way across. Record 0 draws nothing; 999 means the last
    // record and sets `record` to the size. The bar lies within the picture.
    void Draw_weight_Bar(cDIBSection& picture, int16_t& record);
    void Draw_Segments_To(cDIBSection& picture, int32_t record);
    void Draw_Oldest_Segment(cDIBSection& picture);
    void Draw_Newest_Segment(cDIBSection& picture);

    const std::vector<Balance_Record>& Records() const { return m_records; }  // record n at n - 1
    int16_t Size() const { return m_size; }
    int16_t Count() const { return m_count; }
    int16_t Last_Drawn() const { return m_last_drawn; }

protected:
    // The segment between two records; it draws nothing.
    virtual void Draw_Segment(cDIBSection& picture, int32_t from_record, int32_t to_record, Colour_Ref colour);

private:
    Balance_Record& Record(int32_t number);
    void Bar_Geometry(cDIBSection& picture);
    // The horizontal extent of the bar: 20 % to 80 % of the frontal or the picture's width.
    void Bar_Extent(cDIBSection& picture, int32_t& left, int32_t& right) const;
    int16_t Balance_X(int16_t value) const;
    int16_t Balance_Y(int16_t value) const;
    static void Empty_Value() {}

    bool m_Array_Linear = false;
    std::vector<Balance_Record> m_records;
    int16_t m_size = 0;
    int16_t m_Frontal_Width = 0;
    int16_t m_Frontal_Height = 0;
    int32_t m_bar_left = 0;
    int32_t m_bar_top = 0;
    int32_t m_bar_right = 0;
    int32_t m_bar_bottom = 0;
    int16_t m_last_drawn = 0;
    int16_t m_count = 0;
};

}  // namespace kv
