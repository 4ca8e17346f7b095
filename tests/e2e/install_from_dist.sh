#!/bin/sh
# The distribution made by the build, installed as a user would: ./install
# from build/dist with a fresh home directory at 80x25, through the welcome,
# the target dialog (a refused nine-character name, the drive line following
# the letter, the question about an existing directory) and the copy; then
# the installed tarvopg starts from the target with the sample printer
# definitions the installer gave it, and asks for them once they are gone.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

dist="$build/dist"
[ -x "$dist/install" ] && [ -f "$dist/INSTALL.INI" ] || cmake --build "$build" --target dist >/dev/null
[ -x "$dist/install" ] || fail "no distribution in $dist"
home="$demo/home"
mkdir -p "$home/TARVO"

# Runs a command in a new tmux server; its exit code lands in $demo/exit.code.
run_in_tmux() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  e2e_starts=$((e2e_starts + 1))
  sock="$e2e_sock_base-$e2e_starts"
  rm -f "$demo/exit.code"
  tmux -L "$sock" new-session -d -s e2e -x 80 -y 25 \
    "cd '$1' && HOME='$home' $2; echo \$? > '$demo/exit.code'; echo DONE; sleep 60"
}
# Replaces the text of the focused input line.
retype() {
  i=0
  while [ $i -lt 30 ]; do send BSpace; i=$((i + 1)); done
  send -l "$1"
  sleep 0.3
}

run_in_tmux "$dist" ./install
wait_for "Tarvo Gewerbesteuer 2.03 - Installation"
wait_for "Willkommen"
screen | grep -qF "Alle Rechte vorbehalten." || fail "no rights line"
keys Enter

wait_for "Zielverzeichnis:   C:\\TARVO"
wait_for "Verfügbar auf C:"
retype 'C:\PROGRAMME'
keys Enter
wait_for "Verzeichnispfad ungültig!"
keys Enter
wait_gone "Verzeichnispfad ungültig!"
wait_for "C:\\PROGRAMME"

# The drive line follows the first letter at once.
retype 'A:\TARVO'
wait_for "Verfügbar auf A:"
retype 'C:\TARVO'
wait_for "Verfügbar auf C:"
keys Enter
wait_for "Das Zielverzeichnis \"C:\\TARVO\" existiert"
keys j
wait_for "Die Installation konnte erfolgreich"
keys Enter
wait_for DONE
[ "$(cat "$demo/exit.code")" = 0 ] || fail "install ended with $(cat "$demo/exit.code")"

for f in tarvopg tarvocalc tarvoimport TARVOPG.RES HINT.RES README BEISPIEL/TARVODR.DRV; do
  [ -f "$home/TARVO/$f" ] || fail "not installed: $f"
  cmp -s "$dist/$f" "$home/TARVO/$f" || fail "installed $f differs from the distribution"
done
# The sample printer definitions are the demo ones, as the program writes them.
mkdir "$demo/made" && "$build/bin/make_demo_data" "$demo/made" || fail "make_demo_data failed"
cmp -s "$demo/made/TARVODR.DRV" "$home/TARVO/BEISPIEL/TARVODR.DRV" ||
  fail "the sample TARVODR.DRV is not the program's demo driver file"
[ -x "$home/TARVO/tarvopg" ] || fail "tarvopg lost its executable bit"
[ ! -e "$home/TARVO/HEBESATZ.DAT" ] || fail "a data file came with the distribution"
ls "$home/TARVO" | grep -qF '$$$' && fail "temporary file left behind"
# A new installation gets the samples as its printer definitions.
cmp -s "$dist/BEISPIEL/TARVODR.DRV" "$home/TARVO/TARVODR.DRV" ||
  fail "the new installation has not the sample printer definitions"

# So the program starts straight into its About box, without a word about
# missing printer definitions.
run_in_tmux "$home/TARVO" ./tarvopg
wait_for "Datei  Stammdaten  Eingabe  Listen  Sonstiges"
wait_for "Gewerbesteuer-Berechnung"
screen | grep -qF "Drucker-Datei nicht gefunden!" && fail "printer message in a new installation"
keys Escape
keys M-F4
wait_for DONE
[ "$(cat "$demo/exit.code")" = 0 ] || fail "tarvopg ended with $(cat "$demo/exit.code")"

# A program directory without printer definitions is still told so.
rm "$home/TARVO/TARVODR.DRV"
run_in_tmux "$home/TARVO" ./tarvopg
wait_for "Drucker-Datei nicht gefunden!"
keys Enter
wait_gone "Drucker-Datei nicht gefunden!"
wait_for "F3 Öffnen  F10 Menü  Alt+F4 Ende │ "
keys M-F4
wait_for DONE
[ "$(cat "$demo/exit.code")" = 0 ] || fail "tarvopg ended with $(cat "$demo/exit.code")"
echo "PASS"
