#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the workstation needs.
# Skips what is already there; refreshes the package lists only when something is missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  libpugixml-dev
  # The printers' queues are asked through CUPS's library: whether a queue takes jobs, and
  # whether it took the job Qt's print engine handed it.
  libcups2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation
  poppler-utils
  # The desktop's own check and launch of the desktop entry the file association writes.
  desktop-file-utils libglib2.0-bin
)
# scripts/fuzz.sh builds with clang and links libFuzzer: only when fuzzing is asked for.
if [ "${KV_FUZZ_DEPS:-0}" = 1 ]; then
  packages+=(clang-16 libclang-rt-16-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
