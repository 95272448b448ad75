// The reader's name tables: video codecs by FourCC, audio formats by WAVE format tag, and the
// INFO list's tags.
#include "recording/clsAVIInfo.h"

#include "support/errors.h"
#include "support/text_codec.h"

#include <array>
#include <utility>

namespace kv {
namespace {

// A row with an empty name takes the name of the row before it.
constexpr std::array<std::pair<const char*, const char*>, 236> Codec_Rows{{
    {"\0\0\0\0", "Uncompressed"}, {"DIB ", ""}, {"RGB ", ""}, {"RAW ", ""},
    {"3IV1", "3ivx MPEG-4"}, {"3IV2", "3ivx MPEG-4 v2"},
    {"AASC", "Autodesk Animator"}, {"AFLI", "Autodesk FLI"}, {"AFLC", "Autodesk FLC"},
    {"ABYR", "Kensington"}, {"AEMI", "Array VideoONE MPEG1-I"}, {"AMPG", "Array VideoONE MPEG"},
    {"ANIM", "Intel RDX"}, {"AP41", "AngelPotion Definitive"},
    {"ASV1", "Asus Video 1"}, {"ASV2", "Asus Video 2"}, {"ASVX", "Asus Video 2.0"},
    {"AUR2", "Aura 2 YUV 4:2:2"}, {"AURA", "Aura 1 YUV 4:1:1"}, {"BINK", "Bink Video"},
    {"BT20", "Brooktree MediaStream"}, {"BTCV", "Brooktree Composite Video"}, {"BW10", "Broadway MPEG"},
    {"CC12", "Intel YUV12"}, {"CDVC", "Canopus DV"}, {"CFCC", "DPS Perception"},
    {"CGDI", "Camcorder Video"}, {"CHAM", "Winnov Caviara Champagne"}, {"CJPG", "Creative Video Blaster Webcam"},
    {"CPLA", "Weitek YUV 4:2:0"}, {"CRAM", "Microsoft Video 1"}, {"MSVC", ""}, {"WHAM", ""},
    {"CVID", "Cinepak"}, {"CWLT", "Microsoft Color WLT DIB"}, {"GWLT", "Microsoft Greyscale WLT DIB"},
    {"CYUV", "Creative Labs YUV"}, {"CYUY", "ATI YUV"},
    {"DIV2", "DivX MPEG-4"}, {"DIV3", "DivX MPEG-4 low motion"}, {"DIV4", "DivX MPEG-4 fast motion"},
    {"DIV5", "DivX MPEG-4"}, {"DIVX", "DivX MPEG-4"},
    {"DMB1", "Matrox Rainbow Runner Motion JPEG"}, {"DMB2", "Paradigm Motion JPEG"},
    {"DSVD", "Pinacle systems DV"}, {"DVSD", ""},
    {"DUCK", "Duck TrueMotion 1"}, {"DVE2", "InSoft DVE-2 Videoconferencing"},
    {"DVX1", "Lucent DVX1000SP"}, {"DVX2", "Lucent DVX2000S"}, {"DVX3", "Lucent DVX3000S"},
    {"DXT1", "DirectX Texture Compression 1"}, {"DXT2", "DirectX Texture Compression 2"},
    {"DXT3", "DirectX Texture Compression 3"}, {"DXT4", "DirectX Texture Compression 4"},
    {"DXT5", "DirectX Texture Compression 5"}, {"DXTC", "DirectX Texture Compression"},
    {"ELK0", "Elsa Quick"}, {"ESCP", "Eidos Escape"},
    {"ETV1", "eTreppid Video 1"}, {"ETV2", "eTreppid Video 2"}, {"ETVC", "eTreppid Video C"},
    {"FLJP", "D-Vision Field Encoded Motion JPEG"}, {"FRWA", "Forward Motion JPEG with alpha"},
    {"FRWD", "Forward Motion JPEG"}, {"GLZW", "Motion LZW"}, {"GPEG", "Motion JPEG"},
    {"H260", "ITU H.260"}, {"H261", "ITU H.261"}, {"H262", "ITU H.262"}, {"H263", "ITU H.263"},
    {"H264", "ITU H.264"}, {"H265", "ITU H.265"}, {"H266", "ITU H.266"}, {"H267", "ITU H.267"},
    {"H268", "ITU H.268"}, {"H269", "ITU H.269"},
    {"HFYU", "Huffyuv"}, {"HMCR", "Rendition Motion Compensation Format"}, {"HMRR", ""},
    {"i263", "Intel ITU H.263"}, {"i420", "Intel Indeo 4"}, {"IAN ", "Intel RDX"},
    {"ICLB", "InSoft CellB Videoconferencing"}, {"IGOR", "Power DVD"}, {"IJPG", "Intergraph JPEG"},
    {"ILVC", "Intel Layered Video"}, {"ILVR", "ITU H.263+"}, {"IPDV", "I-O Data Giga AVI DV"},
    {"IR21", "Intel Indeo 2.1"},
    {"IV30", "Ligos Indeo 3"}, {"IV31", ""}, {"IV32", ""}, {"IV33", ""}, {"IV34", ""}, {"IV35", ""},
    {"IV36", ""}, {"IV37", ""}, {"IV38", ""}, {"IV39", ""}, {"IV32", "Ligos Indeo 3.2"},
    {"IV40", "Ligos Indeo Interactive 4"}, {"IV41", ""}, {"IV42", ""}, {"IV43", ""}, {"IV44", ""},
    {"IV45", ""}, {"IV46", ""}, {"IV47", ""}, {"IV48", ""}, {"IV49", ""},
    {"IV50", "Ligos Indeo Interactive 5"},
    {"JPGL", "Pegasus Lossless Motion JPEG"}, {"KMVC", "Karl Morton Video Codec"}, {"LEAD", "LEAD Video"},
    {"Ljpg", "LEAD Motion JPEG"}, {"M263", "Microsoft H.263"}, {"M261", "Microsoft H.261"},
    {"MC12", "ATI Motion Compensation Format"}, {"MCAM", ""}, {"mJPG", "IBM Motion JPEG"},
    {"MJPG", "Motion JPEG"}, {"MP42", "Microsoft MPEG-4 V2"}, {"MP43", "Microsoft MPEG-4 V3"},
    {"MP4S", "Microsoft MPEG-4"}, {"MPEG", "MPEG"}, {"MPG4", "Microsoft MPEG-4 V1"},
    {"MPGI", "Sigma Designs MPEG"}, {"MRCA", "FAST Multimedia Mrcodec"}, {"MRLE", "Microsoft RLE"},
    {"RLE ", "Run Length Encoding"},
    {"MTX1", "Matrox"}, {"MTX2", ""}, {"MTX3", ""}, {"MTX4", ""}, {"MTX5", ""}, {"MTX6", ""},
    {"MTX7", ""}, {"MTX8", ""}, {"MTX9", ""},
    {"MWV1", "Aware Motion Wavelets"}, {"nAVI", "nAVI"}, {"NTN1", "Nogatech Video Compression 1"},
    {"NVS0", "NVidia texture format"}, {"NVS1", ""}, {"NVS2", ""}, {"NVS3", ""}, {"NVS4", ""}, {"NVS5", ""},
    {"NVT0", ""}, {"NVT1", ""}, {"NVT2", ""}, {"NVT3", ""}, {"NVT4", ""}, {"NVT5", ""},
    {"PDVC", "I-O Data DV"}, {"PGVV", "Radius Video Vision"},
    {"PIM1", "Pegasus Imaging"}, {"PIM2", ""}, {"PIMJ", "Pegasus Lossless JPEG"},
    {"PVEZ", "Horizons Technology PowerEZ"}, {"PVMM", "PacketVideo MPEG-4"}, {"PVW2", "Pegasus Wavelet"},
    {"qpeq", "Q-Team QPEG 1.1"}, {"QPEG", "Q-Team QPEG 1.0"}, {"RGBT", "Computer Concepts 32-bit RGB"},
    {"RT21", "Intel Indeo 2.1"}, {"rv20", "RealVideo G2"}, {"rv30", "RealVideo 8"}, {"RVX ", "Intel RDX"},
    {"s422", "Tekram VideoCap C210"}, {"SDCC", "Sun Digital Camera"}, {"SFMC", "Crystal Net SFM"},
    {"SMSC", "Radius"}, {"SMSD", ""}, {"smsv", "WorldConnect Wavelet"}, {"SPIG", "Radius Spigot"},
    {"SQZ2", "Microsoft VXTreme Video V2"}, {"SV10", "Sorenson Video R1"},
    {"STVA", "ST CMOS Imager Data"}, {"STVB", ""}, {"STVC", ""}, {"STVX", ""}, {"STVY", ""},
    {"SVQ1", "Sorenson Video"}, {"TLMS", "TeraLogic Motion Intraframe"}, {"TLST", ""}, {"TMIC", ""},
    {"TM20", "Duck TrueMotion 2.0"}, {"TM2X", "Duck TrueMotion 2X"}, {"TMOT", "Horizons TrueMotion S"},
    {"TR20", "Duck TrueMotion RT 2.0"}, {"TSCC", "TechSmith Screen Capture"}, {"TV10", "Tecomac Low-Bit Rate"},
    {"TVJP", "Pinnacle Targa 2000"}, {"TVMJ", ""}, {"TY2C", "Trident Decompression"}, {"TY2N", ""},
    {"TY0N", ""}, {"UCOD", "eMajix ClearVideo"}, {"ULTI", "IBM Ultimotion"}, {"V261", "Lucent VX2000S"},
    {"VCR1", "ATI Video Codec 1"}, {"VCR2", "ATI Video Codec 2"}, {"VDOM", "VDOnet VDOWave"},
    {"VDOW", "VDOnet VDOLive"}, {"VDTZ", "Darim Vision VideoTizer YUV"}, {"VGPX", "VGPixel"},
    {"VIDS", "Vitec Multimedia YUV 4:2:2"}, {"VIVO", "Vivo H.263"}, {"VIXL", "Miro Video XL"},
    {"VLV1", "VideoLogic"}, {"VP30", "On2 VP3"}, {"VP31", "On2 VP3.1"}, {"VX1K", "Lucent VX1000S"},
    {"VX2K", "Lucent VX2000S"}, {"VXSP", "Lucent VX1000SP"}, {"VYU9", "ATI YUV"}, {"VYUY", ""},
    {"WBVC", "Winbond W9960"}, {"WINX", "Winnov Videum"}, {"WJPG", "Winbond Motion JPEG"},
    {"WNV1", "Winnov Hardware Compression"}, {"x263", "Xirlink H.263"}, {"XLV0", "NetXL Video Decoder"},
    {"XMPG", "Xing MPEG"}, {"Y41P", "Brooktree YUV 4:1:1"}, {"Y8  ", "Grayscale"}, {"YC12", "Intel YUV12"},
    {"YUV8", "Winnov Caviar YUV8"}, {"YUY2", "Raw YUV 4:2:2"}, {"YUYV", "Canopus YUV"}, {"ZLIB", "zlib"},
    {"ZPEG", "Metheus Video Zipper"}, {"XVID", "XviD MPEG-4"},
}};

// Tags are kept as signed 16-bit numbers, the type AudiCodecFromFormat takes, so the two highest
// unsigned tags stand here as negatives: 65534 (0xFFFE) is -2 and 65535 (0xFFFF) is -1. A new tag
// above 32767 has to be entered as its value less 65536. The array's size is written out by hand:
// more rows than it states do not compile, while fewer leave trailing rows with tag 0 and a null
// name. Unlike the codec table, each row carries its own name, and nothing is inherited from the
// row before.
constexpr std::array<std::pair<int16_t, const char*>, 138> Audio_Formats{{
    {0, "Unknown Microsoft format"}, {1, "Microsoft PCM"}, {2, "Microsoft ADPCM"}, {3, "Microsoft IEEE float"},
    {4, "Compaq VSELP"}, {5, "IBM CVSD"}, {6, "Microsoft A-Law"}, {7, "Microsoft mu-Law"},
    {8, "Microsoft DTS"}, {9, "Microsoft DRM"},
    {16, "OKI ADPCM"}, {17, "Intel IMA ADPCM"}, {18, "Videologic MediaSpace ADPCM"}, {19, "Sierra ADPCM"},
    {20, "Antex G.723 ADPCM"}, {21, "DSP Solutions DigiSTD"}, {22, "DSP Solutions DigiFIX"},
    {23, "Dialogic OKI ADPCM"}, {24, "MediaVision ADPCM"}, {25, "Hewlett-Packard CU"},
    {32, "Yamaha ADPCM"}, {33, "Speech Compression SONARC"}, {34, "DSP Group TrueSpeech"},
    {35, "Echo Speech EchoSC1"}, {36, "Audiofile AF36"}, {37, "APTX"}, {38, "Audiofile AF10"},
    {39, "Prosody 1612"}, {40, "Merging Technologies LRC"},
    {48, "Dolby AC2"}, {49, "Microsoft GSM 6.10"}, {50, "MSN Audio"}, {51, "Antex ADPCME"},
    {52, "Control Resources VQLPC"}, {53, "DSP Solutions DigiREAL"}, {54, "DSP Solutions DigiADPCM"},
    {55, "Control Resources CR10"}, {56, "Natural MicroSystems VBXADPCM"}, {57, "Roland RDAC"},
    {58, "Echo Speech EchoSC3"}, {59, "Rockwell ADPCM"}, {60, "Rockwell DigiTalk"}, {61, "Xebec"},
    {64, "Antex G.721 ADPCM"}, {65, "Antex G.728 CELP"}, {66, "Microsoft MSG723"},
    {80, "MPEG Layer-1/2"}, {82, "Voxware RT24"}, {83, "Softsound PAC"}, {85, "MPEG Layer-3"},
    {89, "Lucent G.723"},
    {96, "Cirrus Logic"}, {97, "ESS Technology ESPCM"}, {98, "Voxware"}, {99, "Canopus Atrac"},
    {100, "APICOM G.726 ADPCM"}, {101, "APICOM G.722 ADPCM"}, {103, "Microsoft DSAT Display"},
    {105, "Voxware Byte Aligned"},
    {112, "Voxware AC8"}, {113, "Voxware AC10"}, {114, "Voxware AC16"}, {115, "Voxware AC20"},
    {116, "Voxware MetaVoice"}, {117, "Voxware MetaSound"}, {118, "Voxware RT29HW"}, {119, "Voxware VR12"},
    {120, "Voxware VR18"}, {121, "Voxware TQ40"},
    {128, "Softsound"}, {129, "Voxware TQ60"}, {130, "Microsoft MSRT24"}, {131, "AT&T G.729A"},
    {132, "Motion Pixels MVI MV12"}, {133, "DataFusion G.726"}, {134, "DataFusion GSM610"},
    {136, "Iterated Systems ISIAudio"}, {137, "Onlive"},
    {145, "Siemens SBC24"}, {146, "Sonic Foundry Dolby AC3 SPDIF"}, {147, "MediaSonic G.723"},
    {148, "Aculab Prosody 8KBPS"}, {151, "ZyXEL ADPCM"}, {152, "Philips LPCBB"},
    {153, "Studer Professional Audio Packed"}, {160, "Malden PhonyTalk"},
    {256, "Rhetorex ADPCM"}, {257, "BeCubed IRAT"}, {273, "Vivo G.723"}, {274, "Vivo Siren"},
    {291, "Digital G.723"}, {293, "Sanyo LD ADPCM"},
    {304, "Sipro Lab ACEPLNET"}, {305, "Sipro Lab ACELP4800"}, {306, "Sipro Lab ACELP8V3"},
    {307, "Sipro Lab G.729"}, {308, "Sipro Lab G.729A"}, {309, "Sipro Lab Kelvin"},
    {320, "Dictaphone G.726 ADPCM"}, {336, "Qualcomm PureVoice"}, {337, "Qualcomm HalfRate"},
    {341, "Ring Zero Systems TUBGSM"}, {352, "Windows Media Audio V1"}, {353, "Windows Media Audio V2"},
    {368, "Unisys NAP ADPCM"}, {369, "Unisys NAP u-Law"}, {370, "Unisys NAP A-Law"}, {371, "Unisys NAP 16K"},
    {512, "Creative Labs ADPCM"}, {514, "Creative Labs FastSpeech8"}, {515, "Creative Labs FastSpeech10"},
    {528, "UHER ADPCM"}, {544, "Quarterdeck"}, {560, "I-Link VC"}, {576, "Aureal Raw Sport"},
    {577, "ESST AC3"}, {592, "Interactive Products HSX"}, {593, "Interactive Products RPELP"},
    {608, "Consistent Software CS2"}, {624, "Sony SCX"}, {768, "Fujitsu FM Towns Snd"},
    {1024, "Brooktree Digital"}, {1025, "Intel Music Coder"}, {1026, "Ligos Indeo Audio"},
    {1104, "QDesign Music"}, {1664, "AT&T VME VMPCM"}, {1665, "AT&T TCP"},
    {4096, "Olivetti GSM"}, {4097, "Olivetti ADPCM"}, {4098, "Olivetti CELP"}, {4099, "Olivetti SBC"},
    {4100, "Olivetti OPR"}, {4352, "Lernout & Hauspie"}, {5120, "Norris Communications"},
    {5376, "AT&T Soundspace Musicompress"}, {8192, "FAST Multimedia DVM"},
    {-2, "Microsoft extensible"}, {-1, "Development stage codec"},
}};

// GetInfoName compares these codes with the whole tag text, letter case included, so each needs
// its exact four characters. The rows that matter beyond a nicer wording are those its fallbacks
// would serve badly: without its row, "INFO" would come out as "NFO", and "DISP", which does not
// begin with I, as a bare number. The stated size must equal the number of rows, because a row
// left over would hold a null code, and comparing a string with that is undefined.
constexpr std::array<std::pair<const char*, const char*>, 28> Info_Names{{
    {"INFO", "Info list"}, {"IARL", "Archival location"}, {"IART", "Artist"}, {"ICMS", "Commissioned"},
    {"ICMT", "Comments"}, {"ICOP", "Copyright"}, {"ICRD", "Creation date"}, {"ICRP", "Cropped"},
    {"IDIM", "Dimensions"}, {"IDPI", "Dots per inch"}, {"IENG", "Engineer"}, {"IGNR", "Genre"},
    {"IID3", "ID3 tag"}, {"IKEY", "Keywords"}, {"ILGT", "Lightness"}, {"ILYC", "Lyrics"},
    {"IMED", "Medium"}, {"IMP3", "MP3"}, {"INAM", "Name/Title"}, {"IPLT", "Palette setting"},
    {"IPRD", "Product"}, {"ISBJ", "Subject"}, {"ISFT", "Software"}, {"ISHP", "Sharpness"},
    {"ISRC", "Source"}, {"ISRF", "Source form"}, {"ITCH", "Technician"}, {"DISP", "Sound Scheme title"},
}};

}  // namespace

// Appends one row to the caller's table and resolves an empty name on the way. The result depends
// on what the table already holds, so rows must arrive in their intended order. `count` is the
// caller's own tally and is only raised here, never set from the table's size; it matches the size
// only if the caller started both from nothing, as MakeCodecList does.
void clsAVIInfo::AddCodec(std::vector<Codec_Row>& table, int32_t& count, const std::string& code,
                          const std::string& name) {
    // The first function supplies the text for a RuntimeError and the second does the work. The
    // second captures by reference, so the row and the count change in the caller's variables.
    boxed([](const RuntimeError&) { return std::string("Error an AddCodec"); },
          [&] {
              // The name is settled before the push, while the last row is still the predecessor.
              // That row's own name was resolved when it was added, so one look back is enough for
              // a run of any length: "DIB " takes "Uncompressed" from the row of four zero bytes,
              // "RGB " takes it from "DIB ", and "RAW " from "RGB ". In an empty table there is
              // nothing to inherit and an empty name stays empty. The text is copied, so growth of
              // the vector cannot disturb it.
              const std::string row_name = name.empty() && !table.empty() ? table.back().name : name;
              table.push_back({code, row_name});
              // Counted only after the row is in: if the push throws, the count still agrees with
              // the table.
              ++count;
          });
}

// Builds the codec table from the constant rows, replacing whatever was there, so it can be run
// again without doubling the rows. References to single rows taken from an earlier table do not
// survive the rebuild.
void clsAVIInfo::MakeCodecList() {
    boxed([](const RuntimeError&) { return std::string("Error in MakeCodecList"); },
          [&] {
              // The table and its count are reset together, since AddCodec only adds to both.
              codecs_.clear();
              codec_count_ = 0;
              // The length of 4 is given explicitly because the first code is four zero bytes,
              // which a conversion from a plain C string would turn into an empty text. Trailing
              // blanks, as in "Y8  ", stay part of the code, and letter case is kept: "mJPG" and
              // "MJPG" are different rows. Duplicates are not merged either: "IV32" is entered
              // first with the inherited "Ligos Indeo 3" and later with "Ligos Indeo 3.2", so a
              // search from the front meets the shorter name first.
              for (const auto& [code, name] : Codec_Rows) AddCodec(codecs_, codec_count_, std::string(code, 4), name);
          });
}

// Gives the table with every name filled in, building it on first use. The caller gets a reference
// to the member itself, which must not be used after this object is gone.
const std::vector<clsAVIInfo::Codec_Row>& clsAVIInfo::Codec_Table() {
    // An empty table is the sign that it has not been built; there is no separate flag. A build
    // that left no rows would therefore be tried again at the next call.
    if (codecs_.empty()) MakeCodecList();
    return codecs_;
}

// Searches the audio table from the front for an exact match. A tag read from a file as 0xFFFE
// arrives here as -2 and gives "Microsoft extensible"; 85 gives "MPEG Layer-3".
std::string clsAVIInfo::AudiCodecFromFormat(int16_t format_tag) {
    for (const auto& [tag, name] : Audio_Formats)
        if (tag == format_tag) return name;
    // Reached for the gaps in the table, such as 81 or 84. Tag 0 does not come here, as it has a
    // row of its own with a different text.
    return "Unknown audio format";
}

std::string clsAVIInfo::GetInfoName(int32_t tag) {
    return boxed([](const RuntimeError&) { return std::string("Error in GetInfoName"); },
                 [&] {
                     // In Latin-1 each character is one byte, so the first-character test and the
                     // cut below work on the tag's characters and not on parts of a UTF-8
                     // sequence.
                     const std::string code = Utf8_To_Latin1(LongToFourCC(tag));
                     // The name is made a std::string explicitly because the lambda's return type
                     // is deduced and all its returns must agree.
                     for (const auto& [info_code, name] : Info_Names)
                         if (code == info_code) return std::string(name);
                     if (code[0] == 'I') return Latin1_To_Utf8(code.substr(1));
                     // The decimal form keeps an unknown tag identifiable even when its bytes are
                     // not printable. The tag is signed, so one with its top bit set appears with
                     // a minus sign.
                     return std::to_string(tag);
                 });
}

}  // namespace kv
