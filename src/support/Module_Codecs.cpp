/*
 * Looks up two codec codes in the machine's driver list and keeps the last one found in the shared
 * DV_Codec_Name. If that name is still empty, the user is told and the program ends.
 */
#include "support/Module_Codecs.h"

#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/registry.h"
#include "support/cRegistry.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/trace.h"

namespace kv {

std::string No_DV_Codec_Message() {
    return "No DV codec installed!\r\nPlease follow the installation instructions!\r\n"
           "The DV codec is included in the installation files!";
}

void Eval_Codecs() {
    guarded("Eval_Codecs of Module Module_Codecs", [&] {
        Trace_Line("*Eval_Codecs");
        if (!Get_Codec_dll("dvsd").empty()) DV_Codec_Name = "dvsd";
        if (!Get_Codec_dll("CDVC").empty()) DV_Codec_Name = "CDVC";
        // A name set by an earlier call also passes this test, even if neither lookup succeeded
        // this time.
        if (DV_Codec_Name.empty()) {
            MsgBox(No_DV_Codec_Message(), platform::vbOKOnly);
            // Nothing can be shown without a decoder: end at once, no window unloads.
            platform::program_end().end_now(1);
        }
    });
}

std::string Get_Codec_dll(const std::string& fourcc) {
    return guarded("Get_Codec_dll of Module Module_Codecs", [&] {
        cRegistry registry;
        registry.ClassKey(platform::HKEY_LOCAL_MACHINE);
        registry.SectionKey(platform::Drivers32_Key);
        // The key, section, value name and type are set before Value() is read; "dvsd" asks for
        // "vidc.dvsd".
        registry.ValueKey("vidc." + fourcc);
        registry.ValueType(platform::REG_SZ);
        return Registry_Variant_Text(registry.Value());
    });
}

}  // namespace kv
