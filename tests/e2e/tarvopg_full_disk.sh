#!/bin/sh
# tarvopg on a full disk: a new municipality and a new printer definition
# that cannot be written are named at once with the file and the reason and
# are not listed; once space is free the same entry is stored. At the end,
# with the disk full again, the desktop, the settings and the packed copies
# of both stores each say that they could not be written, the tax data that
# nobody changed is not written at all, and every file is still whole. The program directory is a small tmpfs in a
# mount namespace of the script's own; where none may be made the script
# is skipped.
set -eu
if [ -z "${TARVO_FULL_DISK_NS:-}" ]; then
  TARVO_FULL_DISK_NS=1
  export TARVO_FULL_DISK_NS
  if unshare -m true 2>/dev/null; then exec unshare -m sh "$0" "$@"; fi
  if unshare -rm true 2>/dev/null; then exec unshare -rm sh "$0" "$@"; fi
  echo "SKIP: no mount namespace may be made here"
  exit 77
fi
. "$(dirname "$0")/e2e_lib.sh"

# Room for the programs the demo directory gets (a sanitizer build's are
# large) and a few megabytes for the data.
size_kb=$(($(cd "$build/bin" && du -skc tarvopg tarvocalc tarvoimport | tail -1 | cut -f1) + 8192))
if ! mount --make-rprivate / 2>/dev/null ||
  ! mount -t tmpfs -o "size=${size_kb}k" tarvo-full-disk "$demo" 2>/dev/null; then
  echo "SKIP: no tmpfs may be mounted here"
  exit 77
fi
# Unmounted before the library removes the directory.
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; sleep 0.3; umount -l "$demo"; e2e_cleanup' EXIT

make_demo
tax_before="$TMUX_TMPDIR/TARVOPG.DAT.before"
cp "$demo/MUSTER.MAN/TARVOPG.DAT" "$tax_before"
# Empty stores: their first write needs a block of its own, which a full
# disk does not have.
rm "$demo/HEBESATZ.DAT"
: > "$demo/TARVODR.DRV"
# Kept outside the small disk; the library removes it with its own files.
cfg_before="$TMUX_TMPDIR/TARVOPG.CFG.before"
cp "$demo/TARVOPG.CFG" "$cfg_before"

fill() {
  dd if=/dev/zero of="$demo/FILL.4K" bs=4k 2>/dev/null || true
  dd if=/dev/zero of="$demo/FILL.1" bs=1 2>/dev/null || true
}
free() { rm -f "$demo/FILL.4K" "$demo/FILL.1"; }
# The box naming the file and the full disk; confirmed.
told() {
  wait_for "Die Datei $1 kann nicht"
  screen | grep -qF "geschrieben werden: Datenträger voll." || fail "no reason given for $1"
  keys Enter
  wait_gone "Die Datei $1 kann nicht"
}

start
dismiss_about

fill
keys M-s
keys h
wait_for "Gemeinden"
keys M-n
wait_for "Letzte"
keys B o n n Tab 4 1 0 Enter
told HEBESATZ.DAT
screen | grep -qF " BONN" && fail "the list shows an entry its file does not hold"
free
keys M-n
wait_for "Letzte"
keys B o n n Tab 4 1 0 Enter
wait_for " BONN"
keys Escape
wait_gone "Gemeinden"

fill
keys M-s
keys d
wait_for "1. Drucker"
keys Down
wait_for "Druckerbezeichnung"
keys M-n
wait_for "Drucker-Definitionen"
send -l "Laser"
sleep 0.3
keys M-o
told TARVODR.DRV
screen | grep -qF " LASER" && fail "the driver list shows a definition its file does not hold"
free
keys M-n
wait_for "Drucker-Definitionen"
send -l "Laser"
sleep 0.3
keys M-o
wait_for " LASER"
keys Escape
wait_gone "Druckerbezeichnung"
keys Escape
wait_gone "1. Drucker"

fill
keys M-F4
told TARVOPG.DSK
told TARVOPG.CFG
wait_for "Die Datei HEBESATZ.DAT kann nicht"
screen | grep -qF "TARVOPG.DAT" && fail "unchanged tax data was written at the end"
told HEBESATZ.DAT
wait_for "Die Datei TARVODR.DRV kann nicht"
free
keys Enter
expect_exit 0

# Each store holds the entry stored after the space was freed; the settings
# are those of before; nothing half-written is left.
grep -qF "BONN" "$demo/HEBESATZ.DAT" || fail "BONN is not in HEBESATZ.DAT"
grep -qF "LASER" "$demo/TARVODR.DRV" || fail "LASER is not in TARVODR.DRV"
cmp -s "$demo/TARVOPG.CFG" "$cfg_before" || fail "TARVOPG.CFG changed"
cmp -s "$demo/MUSTER.MAN/TARVOPG.DAT" "$tax_before" || fail "TARVOPG.DAT changed"
left=$(cd "$demo" && ls | grep -E '\$\$\$$|^TARVOPG\.(CFG|DSK)\.[A-Za-z0-9]{6}$' || true)
[ -z "$left" ] || fail "temporary files left: $left"
echo "PASS"
