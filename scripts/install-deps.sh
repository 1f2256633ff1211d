#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and `make run` need,
# and only those that are missing, so a second run installs nothing.
set -euo pipefail

packages=(
  cmake ninja-build g++
  qt6-base-dev qt6-svg-dev
  # qvl build --import reads a MkDocs project's mkdocs.yml
  libyaml-cpp-dev
  # the print device asks the spooler whether a queue takes jobs, and
  # whether it took the one just sent
  libcups2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation2 poppler-utils xvfb xauth valgrind
  # the real window under a window manager: placed, read back and driven
  openbox x11-utils xdotool
  # keys for characters beyond Latin-1, mapped before the real window starts
  x11-xserver-utils
  # ... and read back as a screen reader reads it: a private D-Bus session
  # with the accessibility bus, and the AT-SPI bindings of Debian's Python
  dbus-daemon dbus-bin at-spi2-core gir1.2-atspi-2.0 python3-gi
  # the text box's spelling check: hunspell and the dictionaries of the
  # three languages the tests check with
  libhunspell-dev hunspell-en-us hunspell-de-de hunspell-fr
  # the checksum that tells whether another program changed a document
  libxxhash-dev pkgconf
  # the Debian package: icons rendered from the SVG, the dependencies
  # computed from the binaries, and the tools its test checks it with
  librsvg2-bin dpkg-dev file python3
  desktop-file-utils shared-mime-info libglib2.0-bin lintian man-db appstream
  # which package holds the faces the layouts are drawn in (fc-match)
  fontconfig
  # the HTML export is checked in a real browser
  chromium
  # qvl publish --to qthelp: qhelpgenerator compiles the collection, and the
  # test opens it with Qt's help engine
  qt6-tools-dev qt6-tools-dev-tools libqt6help6
  # printing through a real spooler: the tests start a private cupsd with a
  # CUPS-PDF queue and read its PDFs back with poppler (pdfinfo)
  cups printer-driver-cups-pdf
  # saving is tested on a small tmpfs that fills up (mount) and as another
  # user (setpriv)
  mount util-linux
  # the interface's translations: lupdate and lrelease for the build and the
  # translations' test, and Qt's own catalogues for its dialogs
  qt6-l10n-tools qt6-translations-l10n
  # the format check and the clang-tidy run of .ci/run
  clang-format clang-tidy
  # the search's case folding is checked against Unicode's own table
  unicode-data
  # the faces a printout falls back to for CJK, which the print face lacks
  # (DejaVu, which fontconfig brings, holds the symbols and the emoticons)
  fonts-noto-cjk
)

# make fuzz: clang and its libFuzzer runtime, only for the fuzz build.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

# In a container or chroot, where no init system runs services, the packages'
# scripts would start the system's cupsd (or fail the install trying): deny
# them for the length of the install with a policy-rc.d, Debian's way for
# such places. The tests start a cupsd of their own when they need one.
policy=/usr/sbin/policy-rc.d
if [ ! -d /run/systemd/system ] && [ "$(cat /proc/1/comm 2>/dev/null)" != init ] && [ ! -e "$policy" ]; then
  printf '#!/bin/sh\nexit 101\n' | $sudo tee "$policy" >/dev/null
  $sudo chmod 755 "$policy"
  trap '$sudo rm -f "$policy"' EXIT
fi
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
