#!/bin/sh
# LPT1 bound to the system's print service (command:lp -d QUEUE -o raw): a
# private scheduler of the test's own, unprivileged, with its configuration,
# spool and socket in a temporary directory, has one raw queue whose device
# sends to a listener on 127.0.0.1. The tax report printed from tarvopg must
# arrive there byte for byte. Without a scheduler that starts, the test says
# why and is skipped (exit 77).
set -eu
. "$(dirname "$0")/e2e_lib.sh"
. "$(dirname "$0")/spooler_steps.inc"

skip() {
  echo "SKIPPED: $1"
  exit 77
}
for tool in cupsd lpadmin lp perl; do
  command -v "$tool" > /dev/null 2>&1 || skip "$tool is not installed (tools/ensure_packages.sh installs it)"
done
[ -x /usr/lib/cups/backend/socket ] || skip "the print service's socket backend is missing"

cups="$(mktemp -d)"
cupsd_pid=""
listener_pid=""
cleanup() {
  for pid in $cupsd_pid $listener_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$cups" 2>/dev/null || true
  e2e_cleanup
}
trap cleanup EXIT

# The scheduler runs as the user of the test, or as nobody for root.
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv > /dev/null 2>&1 || skip "setpriv is missing: no way to run the scheduler unprivileged"
  run_as="setpriv --reuid=nobody --regid=nogroup --clear-groups"
  user=nobody
  group=nogroup
else
  run_as=""
  user="$(id -un)"
  group="$(id -gn)"
fi
mkdir -p "$cups/spool/temp" "$cups/log" "$cups/cache" "$cups/state"
sock="$cups/cups.sock"
cat > "$cups/cupsd.conf" << END
Listen $sock
Browsing Off
WebInterface No
DefaultAuthType None
LogLevel info
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
END
cat > "$cups/cups-files.conf" << END
User $user
Group $group
SystemGroup $group
ServerRoot $cups
StateDir $cups/state
CacheDir $cups/cache
RequestRoot $cups/spool
TempDir $cups/spool/temp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
Sandboxing Off
FileDevice No
END
[ "$(id -u)" -eq 0 ] && chown -R "$user:$group" "$cups"
$run_as cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" > "$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
i=0
while [ ! -S "$sock" ]; do
  if ! kill -0 "$cupsd_pid" 2>/dev/null; then
    skip "the private scheduler did not start: $(tail -n 3 "$cups/log/error_log" "$cups/log/cupsd.out" 2>/dev/null | tr '\n' ' ')"
  fi
  i=$((i + 1))
  [ $i -lt 100 ] || skip "the private scheduler made no socket within 10 s"
  sleep 0.1
done
# The scheduler answers before the queue is made.
i=0
until lpstat -h "$sock" -r > /dev/null 2>&1; do
  i=$((i + 1))
  [ $i -lt 50 ] || skip "the private scheduler does not answer on $sock"
  sleep 0.1
done

# The printer: a listener that keeps the first connection's bytes.
perl -MIO::Socket::INET -e '
  my $s = IO::Socket::INET->new(LocalAddr => "127.0.0.1", LocalPort => 0, Listen => 1) or die "listen: $!";
  open(my $p, ">", "$ARGV[0].tmp") or die; print $p $s->sockport, "\n"; close $p;
  rename "$ARGV[0].tmp", $ARGV[0];
  my $c = $s->accept or die "accept: $!";
  open(my $o, ">", "$ARGV[1].tmp") or die; binmode $o; binmode $c;
  my $buf; while (my $n = sysread($c, $buf, 65536)) { print $o $buf; }
  close $o; rename "$ARGV[1].tmp", $ARGV[1];
' "$cups/port" "$cups/received" &
listener_pid=$!
i=0
while [ ! -s "$cups/port" ]; do
  i=$((i + 1))
  [ $i -lt 50 ] || fail "the listener did not start"
  sleep 0.1
done
lpadmin -h "$sock" -p TARVOQ -E -v "socket://127.0.0.1:$(cat "$cups/port")" ||
  fail "the raw queue could not be made"

make_demo
printf 'LPT1=command:lp -d TARVOQ -o raw\n' > "$demo/PORTS.INI"
# tarvopg and every lp it starts find the private scheduler.
export CUPS_SERVER="$sock"
start
dismiss_about
print_tax_report "NUR TEXT"
i=0
while [ ! -e "$cups/received" ] && [ $i -lt 300 ]; do
  sleep 0.1
  i=$((i + 1))
done
[ -e "$cups/received" ] || fail "nothing arrived at the printer: $(tail -n 5 "$cups/log/error_log" | tr '\n' ' ')"
quit
expected_print '\r' '' > "$demo/expected.prn"
cmp "$cups/received" "$demo/expected.prn" || fail "the printer got other bytes than the report"
