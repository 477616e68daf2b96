#!/usr/bin/env bash
# Builds the Debian package, validates its desktop metadata, installs it on this machine and runs
# the installed command line in a fresh home folder. Needs root (or sudo) for the install.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bash "$top/scripts/install-deps.sh"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
missing=()
for p in dpkg-dev appstream desktop-file-utils; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
build="$top/build-package"
# A compiler cache, where one is installed, makes a rebuild from a fresh clone quick.
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$top" -B "$build" "${launcher[@]}" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZAVERIN_TESTS=OFF \
      -DZAVERIN_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$(nproc)"
appstreamcli validate --no-net "$top/packaging/io.github.zaverin.Zaverin.metainfo.xml"
desktop-file-validate "$top/packaging/io.github.zaverin.Zaverin.desktop"
rm -f "$build"/zaverin_*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/zaverin_*.deb)
echo "Package: $deb"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb"

# The installed programs in a new user's home: the data come from the installed copy.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home"
HOME="$home" zaverin-cli --version
HOME="$home" zaverin --version
HOME="$home" zaverin-cli calc >"$home/calc.txt"
grep -q "^Lm" "$home/calc.txt"
HOME="$home" zaverin-cli check >"$home/check.txt"
grep -q . "$home/check.txt"
# plot through the helper in libexec, which is no command on the PATH.
HOME="$home" zaverin-cli plot -o "$home/plot.svg"
grep -q "<svg" "$home/plot.svg"
if command -v zaverin-plot >/dev/null; then echo "zaverin-plot is on the PATH" >&2; exit 1; fi
HOME="$home" ZAVERIN_LANG=en zaverin --help | grep -q "^Usage: zaverin"
# The data as shipped (no hidden file), its manifest, its history and the licence.
(cd /usr/share/zaverin/data && sha256sum --quiet -c ../data.sha256)
[ -z "$(find /usr/share/zaverin/data -name '.*')" ]
[ -z "$(grep -vxF -f /usr/share/zaverin/data-history.sha256 /usr/share/zaverin/data.sha256)" ]
[ -s /usr/share/doc/zaverin/copyright ]
# Design files are a type of the desktop's, opened with the program.
grep -q "^[0-9]*:application/x-zaverin-design:\*\.sav" /usr/share/mime/globs2
grep -q "^MimeType=application/x-zaverin-design;" /usr/share/applications/io.github.zaverin.Zaverin.desktop
# The installed window program driven with real key events: a core picked from the adviser, a turn
# pair from the findings and a waveform export, read back against the installed zaverin-cli, in
# both languages (skipped, status 77, where Xvfb, xdotool, xclip or ImageMagick is missing).
for lang in ru en; do
  status=0
  HOME="$home" bash "$top/tests/e2e/adviser_session.sh" /usr/bin/zaverin /usr/bin/zaverin-cli \
    /usr/share/zaverin/data "$lang" || status=$?
  [ "$status" -eq 0 ] || [ "$status" -eq 77 ] || exit "$status"
done
echo "Installed package works: calc, check and plot in a fresh home folder; data, licence and file type in place"
