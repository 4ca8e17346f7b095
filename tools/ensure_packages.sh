#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing,
# through sudo when not run as root.
set -e
need=""
# The pdf: ports: cairo's PDF surface, fontconfig and the font the pages are
# set in; pdftotext and pdftoppm for their tests.
for pkg in cmake g++ make pkg-config libgtest-dev libncurses-dev tmux \
    libcairo2-dev libfontconfig-dev fonts-dejavu-core poppler-utils; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || need="$need $pkg"
done
# The print service test's private scheduler, its lp client and the socket
# backend; without their recommendations (no discovery daemons).
print_need=""
for pkg in cups cups-client; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || print_need="$print_need $pkg"
done
[ -z "$need$print_need" ] && exit 0
echo "Installing:$need$print_need"
if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
[ -z "$need" ] || $SUDO apt-get install -y -q $need
[ -z "$print_need" ] || $SUDO apt-get install -y -q --no-install-recommends $print_need
