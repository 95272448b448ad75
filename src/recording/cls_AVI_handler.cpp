// The recording object's creation and destruction, the program's one instance, and the parts it
// makes on first use.
#include "recording/cls_AVI_handler.h"

#include "recording/clsAVIInfo.h"
#include "recording/file_numbers.h"
#include "support/Module_Codecs.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/trace.h"

namespace kv {

cls_AVI_handler::cls_AVI_handler() {
    // Creation never reports: a failure ends it, and the object exists all the same.
    try {
        Trace_Line("* cls_AVI_handler Initialize***, M_index = " + std::to_string(M_index));
        if (!m_DrawDib_Handle) m_DrawDib_Handle = std::make_unique<platform::DvDecoder>();
        m_Whole_Frame_Rotated_DIB.Create(576, 720);
        m_Whole_Frame_DIB.Create(720, 576);
        m_Decode_Format.biSize = 40;
        m_Decode_Format.biPlanes = 1;
        m_Decode_Format.biBitCount = 24;
        m_Decode_Format.biSizeImage = static_cast<uint32_t>(m_Frame_Bytes);
        if (DV_Codec_Name.empty()) Eval_Codecs();
        m_Decode_Format.biCompression = FourCC_Of(DV_Codec_Name);
        m_Decode_Format.biWidth = 720;
        m_Decode_Format.biHeight = 576;
    } catch (...) {
    }
}

cls_AVI_handler::~cls_AVI_handler() {
    // Destruction never reports; whatever fails, the file is let go.
    try {
        Trace_Line("* cls_AVI_handler Terminate***, M_index = " + std::to_string(M_index));
        m_DrawDib_Handle.reset();
        if (m_file_num > 0) Close_File_Body();
    } catch (...) {
    }
    Close_Binary();
    m_AVI_Info.reset();
}

Cls_XML_header& cls_AVI_handler::Header_Document() {
    if (!m_Header) m_Header = std::make_unique<Cls_XML_header>();
    return *m_Header;
}

clsAVIInfo& cls_AVI_handler::AVI_Info() {
    if (!m_AVI_Info) m_AVI_Info = std::make_unique<clsAVIInfo>();
    return *m_AVI_Info;
}

const Stream_Info& cls_AVI_handler::Stream_Table(int16_t stream) const {
    if (stream < 1 || stream > Max_Video_Streams) Raise(errSubscript);
    return m_Stream_Table[static_cast<size_t>(stream - 1)];
}

Stream_Info& cls_AVI_handler::Stream_Entry(int16_t stream) {
    if (stream < 1 || stream > Max_Video_Streams) Raise(errSubscript);
    return m_Stream_Table[static_cast<size_t>(stream - 1)];
}

void cls_AVI_handler::Open_Binary(const std::string& path, bool create_new) {
    const int16_t number = Take_Free_File_Number();
    try {
        const Binary_File::Mode mode = create_new  ? Binary_File::Mode::Create_New
                                       : m_Read_only ? Binary_File::Mode::Read
                                                     : Binary_File::Mode::Read_Write;
        m_file = Binary_File(path, mode);
    } catch (...) {
        Release_File_Number(number);
        throw;
    }
    m_file_num = number;
    ++m_Opening_Number;
}

void cls_AVI_handler::Close_Binary() {
    if (m_file_num != 0) ++m_Opening_Number;
    m_file.close();
    Release_File_Number(m_file_num);
    m_file_num = 0;
}

namespace {
std::unique_ptr<cls_AVI_handler>& Recording_Instance() {
    // Never destroyed with the program's statics: the main window closes the recording when it
    // unloads, and the object must not outlive the services its end uses.
    static auto* instance = new std::unique_ptr<cls_AVI_handler>();
    return *instance;
}
}  // namespace

cls_AVI_handler& Current_Recording() {
    auto& instance = Recording_Instance();
    if (!instance) instance = std::make_unique<cls_AVI_handler>();
    return *instance;
}

void Release_Current_Recording() { Recording_Instance().reset(); }

}  // namespace kv
