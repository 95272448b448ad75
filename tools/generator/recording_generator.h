#pragma once
// The recording generator: DV frames with distinct fields, capture records, camera metadata
// packs, XML header texts, qd recordings and DV in AVI files, for tests, benchmarks and the sample recording.
#include "generator/avi_file.h"
#include "generator/capture_record.h"
#include "generator/dv_codec.h"
#include "generator/dv_metadata.h"
#include "generator/header_xml.h"
#include "generator/qd_file.h"
#include "generator/recording_builder.h"
#include "generator/sample_heat.h"
#include "generator/test_pattern.h"
#include "generator/video_system.h"
#include "generator/yuv_picture.h"
