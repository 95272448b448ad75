#!/usr/bin/env bash
# Installs what is missing, builds the workstation, makes the sample recording (a canoe final
# crossing the goal line) when it is not there yet, and starts the program on it.
#
#   scripts/run.sh                  # the sample heat
#   scripts/run.sh path/to/heat.qd2 # another recording
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target kelvaron kv_make_recording

recording=${1:-}
if [ -z "$recording" ]; then
  sample_dir="${XDG_DATA_HOME:-$HOME/.local/share}/kelvaron-sample"
  recording="$sample_dir/sample_heat.qd2"
  if [ ! -f "$recording" ]; then
    mkdir -p "$sample_dir"
    build/tools/kv_make_recording --sample "$recording"
  fi
fi

exec build/app/kelvaron "$recording"
