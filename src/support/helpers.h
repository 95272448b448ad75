#pragma once
// All the general helpers in one include.
#include "support/byte_helpers.h"
#include "support/file_helpers.h"
#include "support/key_helpers.h"
#include "support/text_helpers.h"
#include "support/time_helpers.h"
#include "support/waiting.h"
#include "support/window_helpers.h"
