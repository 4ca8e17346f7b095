#!/bin/sh
# At start tarvopg removes what a killed writer left behind (the packed copy
# of the multiplier file, the temporary files of settings, desktop and
# company files) and nothing else. A program directory whose name holds an
# escape sequence reaches the console as plain text in the lock message.
set -eu
. "$(dirname "$0")/e2e_lib.sh"

make_demo
mkdir -p "$demo/ALT.MAN"
for f in HEBESATZ.\$\$\$ TARVODR.\$\$\$ TARVOPG.CFG.k3Lm9Q TARVOPG.DSK.00aaZZ \
  ALT.MAN/TARVOPG.DAT.Qw3rTy ALT.MAN/FISTAMM.GST.abc123; do
  echo stale > "$demo/$f"
done
echo mine > "$demo/NOTIZ.\$\$\$"
echo mine > "$demo/ALT.MAN/BRIEF.TXT"

start
for f in HEBESATZ.\$\$\$ TARVODR.\$\$\$ TARVOPG.CFG.k3Lm9Q TARVOPG.DSK.00aaZZ \
  ALT.MAN/TARVOPG.DAT.Qw3rTy ALT.MAN/FISTAMM.GST.abc123; do
  [ ! -e "$demo/$f" ] || fail "$f left at start"
done
[ -f "$demo/NOTIZ.\$\$\$" ] || fail "a file of the user's was removed"
[ -f "$demo/ALT.MAN/BRIEF.TXT" ] || fail "a file in a company directory was removed"
dismiss_about
quit

# The lock message names the directory; its ESC, BEL and the 8-bit CSI
# (0x9B) become "?".
esc_dir="$demo/$(printf 'Daten\033]0;owned\007\033[2J\2332J')"
mkdir "$esc_dir"
cp "$demo/tarvopg" "$esc_dir/"
set +e
flock "$esc_dir" "$esc_dir/tarvopg" < /dev/null > "$demo/second.out" 2>&1
rc=$?
set -e
[ "$rc" = 1 ] || fail "second start on a locked directory: exit code $rc"
if od -An -c "$demo/second.out" | grep -qF '033'; then fail "raw ESC on the console"; fi
if od -An -c "$demo/second.out" | grep -qF '\a'; then fail "raw BEL on the console"; fi
if od -An -c "$demo/second.out" | grep -qF '233'; then fail "raw CSI on the console"; fi
grep -qF "Daten?]0;owned??[2J?2J/)" "$demo/second.out" || fail "lock message: $(cat -v "$demo/second.out")"

# tarvoimport names the table it cannot read the same way.
set +e
"$demo/tarvoimport" "$demo" "$esc_dir/HEBESATZ.CSV" > "$demo/import.out" 2>&1
set -e
if od -An -c "$demo/import.out" | grep -qE '033|233|\\a'; then
  fail "raw control bytes from tarvoimport: $(cat -v "$demo/import.out")"
fi
grep -qF "Daten?]0;owned??[2J?2J/HEBESATZ.CSV" "$demo/import.out" ||
  fail "import message: $(cat -v "$demo/import.out")"
echo "PASS"
