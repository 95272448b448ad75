// The header document's life: construction, loading, serialising, the content tests and the dump.
#include "header/Cls_XML_header.h"

#include "platform/dialogs.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/paths.h"
#include "support/text_codec.h"
#include "support/trace.h"

#include <fstream>

namespace kv {

Cls_XML_header::Cls_XML_header() { Class_Initialize(); }

void Cls_XML_header::Class_Initialize() {
    guarded("Class_Initialize of Class Module Cls_XML_header", [&] { kelvaron_ = true; });
}

Cls_XML_header::~Cls_XML_header() {
    try {
        Trace_Line("Cls_XML_header_Terminate");
    } catch (...) {
        // A trace line is never worth a failure while the object goes away.
    }
}

void Cls_XML_header::Pelking(bool attach) { pelking_ = attach; }
void Cls_XML_header::Kelvaron(bool attach) { kelvaron_ = attach; }
void Cls_XML_header::Tessivar(bool attach) { tessivar_ = attach; }

void Cls_XML_header::XML_string(const std::string& utf8_text) {
    guarded("XML_string of Class Module Cls_XML_header", [&] {
        kept_header_text_ = utf8_text;
        Load_Text(utf8_text);
    });
}

void Cls_XML_header::Load_Latin1_Bytes(std::string_view latin1) { XML_string(Latin1_To_Utf8(latin1)); }

void Cls_XML_header::Load_Text(const std::string& utf8_text) {
    // A text that does not parse is no failure here: the document stays empty, and the fields
    // read from it fail later where the caller can report them. So does a text nested far deeper
    // than a header ever is, whose lookups over descendants would take minutes.
    if (header::Parse_Header_Text(utf8_text, header_document_, open_close_elements_) &&
        header::Nested_Deeper_Than(header_document_, Max_Element_Nesting)) {
        header_document_.reset();
        open_close_elements_.clear();
    }
}

std::string Cls_XML_header::XML_string() {
    DOM_serialize();
    return Latin1_To_Utf8(serialised_text_);
}

const std::string& Cls_XML_header::XML_bytes() {
    DOM_serialize();
    return serialised_text_;
}

int32_t Cls_XML_header::XML_len() const { return to_int32(static_cast<int64_t>(serialised_text_.size())); }

void Cls_XML_header::DOM_serialize() {
    serialised_text_.clear();
    serialised_text_ = header::Serialise_Latin1(header_document_, open_close_elements_);
}

std::string Cls_XML_header::Get_DOM_string() const {
    return Latin1_To_Utf8(header::Serialise_Latin1(header_document_, open_close_elements_));
}

Cls_XML_header::Saved_Document Cls_XML_header::Save_Document() const {
    Saved_Document saved;
    header::Copy_Document(header_document_, open_close_elements_, saved.document_, saved.form_);
    return saved;
}

void Cls_XML_header::Restore_Document(const Saved_Document& saved) {
    header::Copy_Document(saved.document_, saved.form_, header_document_, open_close_elements_);
}

bool Cls_XML_header::is_Kelvaron() const {
    return kept_header_text_.find("Kelvaron") != std::string::npos ||
           kept_header_text_.find("kelvaron") != std::string::npos;
}

bool Cls_XML_header::is_Pelk() const { return kept_header_text_.find("<pelk>") != std::string::npos; }

bool Cls_XML_header::is_Equestrian() const { return is_Kelvaron(); }

void Cls_XML_header::Dump_XML_to_file(const std::string& file_name) const {
    // The user's data folder, where the error log lives too: the program's own folder is
    // read-only once installed.
    const std::string folder = AppUserData_Folder.empty() ? Xdg_Data_Home() : AppUserData_Folder;
    // A bare file name in that folder, never a path to somewhere else (error 52, nothing
    // deleted or written).
    if (file_name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || file_name == "." ||
        file_name == "..")
        Raise(errBadFileName, "Not a bare file name: " + file_name);
    const std::string path = Join_Path(folder, file_name.empty() ? std::string("xmldump.xml") : file_name);
    Kill_File(path, true);
    if (!Folder_Exists(folder)) Raise(errPathNotFound);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = header::Serialise_Latin1(header_document_, open_close_elements_);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) Raise(errPathFileAccess);
    MsgBox("XML header dumped to: " + path);
}

}  // namespace kv
