#!/usr/bin/env bash
# Installs every Debian package Bramblet needs to build, run, test and make its content.
# This script owns the package list; the README's commands and CI call it.
# Safe to run again: apt skips what is already there.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache
  # the sanitizer build's compiler, and its fuzzing library (libFuzzer)
  clang libclang-rt-14-dev
  # window, input, drawing, text
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  # vector pictures
  librsvg2-dev libcairo2-dev
  # physics, sound
  libbox2d-dev libopenal-dev libvorbis-dev
  # instrument notes rendered at build time
  libfluidsynth-dev fluid-soundfont-gm
  # JSON, web client, loopback server for tests
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # fonts: letters children learn, and one with CJK glyphs
  fonts-sil-andika fonts-wqy-microhei fontconfig
  # the tracing book's spoken names, rendered at build time
  espeak-ng
  # looking at the window without a display
  xvfb xauth imagemagick
  # rendering SVG pictures (the contact sheets of docs/art, the colouring pictures' generator
  # and its check in tests/content); python for the content generators
  librsvg2-bin python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
